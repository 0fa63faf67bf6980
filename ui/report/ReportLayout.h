#pragma once
// Where everything of a report goes: the table's column widths, each cell's
// lines, and the blocks of every page (title, table with its header, notes,
// plot). A plain description in points, from text widths the caller measures,
// so it is the same for any paint device and can be checked without painting;
// the arithmetic of columns and pages is report/Pages.h.

#include "report/Pages.h"
#include "ui/report/ReportContent.h"

#include <QSizeF>
#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

// In this order: ReportMeasureOn keeps one metrics object per font, by index.
enum class ReportFont { Title, Text, Table, TableBold, Small };

// Text sizes in points, in a font at its normal size.
struct ReportMeasure {
    std::function<qreal(const QString& text, ReportFont font)> width;
    std::function<qreal(ReportFont font)> lineHeight;
};

// The measures of report/Pages.h, by their names here.
namespace report_layout {
using report::kCellPadX;
using report::kCellPadY;
using report::kGap;
using report::kHeadBand;
using report::kMaxCellLines;
using report::kMinTableScale;
using report::kPlotAspect;
using report::kVibrationAspect;
} // namespace report_layout

struct ReportTableRow {
    std::vector<QStringList> cells; // the lines of each cell
    qreal height = 0;
};

using ReportBlock = report::Block;
using ReportPage = report::Page;

struct ReportLayout {
    QSizeF area;          // the page's printable area
    qreal bodyHeight = 0; // below the running head
    std::vector<qreal> columnWidths;
    qreal tableScale = 1; // the table's fonts at this fraction of their normal size
    ReportTableRow header;
    std::vector<ReportTableRow> rows;
    QStringList titleLines;     // Title font: the program's name; then Text lines
    QStringList headingLines;   // Text font: heading and summary
    QStringList noteLines;      // Small font: the content's notes, then the whole text of each cut cell
    QStringList captionLines;   // Text font
    qreal plotHeight = 0;       // 0: no plot
    QStringList vibrationLines; // Text font
    qreal vibrationHeight = 0;  // of its picture; 0: none
    std::vector<ReportPage> pages;
};

// Lays out `report` on pages whose printable area is `area` points.
ReportLayout LayOutReport(const ReportContent& report, QSizeF area, const ReportMeasure& measure);

// `text` broken into lines no wider than `width`: at spaces where it can, inside
// a word where the word alone is wider. Never drops a character but the spaces
// where it breaks.
QStringList WrapText(const QString& text, qreal width, const std::function<qreal(const QString&)>& measure);
