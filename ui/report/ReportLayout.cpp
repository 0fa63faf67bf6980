#include "ui/report/ReportLayout.h"

#include <algorithm>

using namespace report_layout;
using report::ColumnFit;
using report::FitColumns;
using report::Pager;
using report::PlaceNotes;
using report::PlaceTable;

namespace {

// How many characters of `word` from `pos` on fit in `width`: at least one.
qsizetype LongestFitting(const QString& word, qsizetype pos, qreal width,
                         const std::function<qreal(const QString&)>& measure)
{
    const qsizetype left = word.size() - pos;
    qsizetype fits = 1, step = 1;
    while (fits < left) { // widths grow with the length: double, then halve
        const qsizetype next = std::min(left, fits + step);
        if (measure(word.mid(pos, next)) > width)
            break;
        fits = next;
        step *= 2;
    }
    for (step /= 2; step > 0; step /= 2) {
        const qsizetype next = std::min(left, fits + step);
        if (next > fits && measure(word.mid(pos, next)) <= width)
            fits = next;
    }
    return fits;
}

// The widest text a number cell holds: a sign, 15 digits, the separator and
// the largest exponent.
const QString kWidestNumber = QStringLiteral("-1,00000000000000E-4932");

// A text cut at most this long is wrapped to find its first lines: a cell's
// few lines hold far fewer characters.
constexpr qsizetype kWrappedStart = 4000;

// A cell's lines in `width`: at most kMaxCellLines, the last ending in "…"
// when the text is longer; `cut` tells which.
QStringList CellLines(const QString& text, qreal width, const std::function<qreal(const QString&)>& measure,
                      bool& cut)
{
    QStringList lines = WrapText(text.left(kWrappedStart), width, measure);
    cut = lines.size() > kMaxCellLines || text.size() > kWrappedStart;
    if (!cut)
        return lines;
    lines = lines.mid(0, kMaxCellLines);
    QString& last = lines.back();
    while (!last.isEmpty() && measure(last + u'…') > width)
        last.chop(last.size() >= 2 && last.at(last.size() - 1).isLowSurrogate() ? 2 : 1);
    last += u'…';
    return lines;
}

} // namespace

QStringList WrapText(const QString& text, qreal width, const std::function<qreal(const QString&)>& measure)
{
    if (measure(text) <= width)
        return {text};
    QStringList lines;
    QString line;
    auto flushWord = [&](const QString& word) {
        const QString joined = line.isEmpty() ? word : line + u' ' + word;
        if (measure(joined) <= width) {
            line = joined;
            return;
        }
        if (!line.isEmpty())
            lines << line;
        // A word wider than the line is broken between characters, each piece
        // the longest that fits (found by halving: a word may be megabytes).
        qsizetype pos = 0;
        for (;;) {
            const qsizetype fit = LongestFitting(word, pos, width, measure);
            if (pos + fit >= word.size()) {
                line = word.mid(pos);
                return;
            }
            lines << word.mid(pos, fit);
            pos += fit;
        }
    };
    for (const QString& word : text.split(u' ', Qt::SkipEmptyParts))
        flushWord(word);
    if (!line.isEmpty() || lines.isEmpty())
        lines << line;
    return lines;
}

ReportLayout LayOutReport(const ReportContent& report, QSizeF area, const ReportMeasure& measure)
{
    ReportLayout layout;
    layout.area = area;
    layout.bodyHeight = std::max<qreal>(area.height() - kHeadBand, 1);
    const qreal width = area.width();

    // Columns: as wide as their widest text, stretched to the page's width; a
    // table too wide gets smaller type, and then wraps its widest cells.
    const std::size_t columns = static_cast<std::size_t>(kReportColumns);
    // A cell wider than the widest number wraps rather than widen its column
    // on every page; one that cannot fit in a few lines even then does not
    // count at all (it is cut, and given whole in a note).
    std::vector<qreal> natural(columns, 0);
    const qreal widestCell = measure.width(kWidestNumber, ReportFont::TableBold) + 2 * kCellPadX;
    auto widen = [&](const QStringList& cells, ReportFont font, bool header) {
        for (std::size_t col = 0; col < columns && col < static_cast<std::size_t>(cells.size()); ++col) {
            const qreal text = measure.width(cells[static_cast<qsizetype>(col)], font);
            if (header)
                natural[col] = std::max(natural[col], text + 2 * kCellPadX);
            else if (text * kMinTableScale <= kMaxCellLines * (widestCell - 2 * kCellPadX))
                natural[col] = std::max(natural[col], std::min(text + 2 * kCellPadX, widestCell));
        }
    };
    widen(report.header, ReportFont::TableBold, true);
    for (const ReportContent::Row& row : report.rows)
        widen(row.cells, row.maximum ? ReportFont::TableBold : ReportFont::Table, false);
    ColumnFit fit = FitColumns(std::move(natural), width);
    layout.columnWidths = std::move(fit.widths);
    layout.tableScale = fit.scale;
    const qreal scale = layout.tableScale;
    const qreal tableLine = measure.lineHeight(ReportFont::Table) * scale;
    QStringList cutCells; // the whole texts of the cells cut, for the notes
    auto tableRow = [&](const QStringList& cells, ReportFont font, int number) {
        ReportTableRow row;
        qsizetype lines = 1;
        for (std::size_t col = 0; col < columns; ++col) {
            const QString text = cells.value(static_cast<qsizetype>(col));
            bool cut = false;
            row.cells.push_back(CellLines(
                text, layout.columnWidths[col] - 2 * kCellPadX,
                [&](const QString& t) { return measure.width(t, font) * scale; }, cut));
            if (cut)
                cutCells << QStringLiteral("Вариант %1, %2 полностью: %3")
                                .arg(number)
                                .arg(report.header.value(static_cast<qsizetype>(col)), text);
            lines = std::max(lines, row.cells.back().size());
        }
        row.height = static_cast<qreal>(lines) * tableLine + 2 * kCellPadY;
        return row;
    };
    layout.header = tableRow(report.header, ReportFont::TableBold, 0);
    layout.rows.reserve(report.rows.size());
    for (const ReportContent::Row& row : report.rows)
        layout.rows.push_back(tableRow(row.cells, row.maximum ? ReportFont::TableBold : ReportFont::Table,
                                       static_cast<int>(layout.rows.size()) + 1));

    auto wrapped = [&](const QStringList& texts, ReportFont font) {
        QStringList lines;
        for (const QString& text : texts)
            lines << WrapText(text, width, [&](const QString& t) { return measure.width(t, font); });
        return lines;
    };
    layout.titleLines = wrapped({report.programName}, ReportFont::Title);
    layout.headingLines = wrapped({report.heading, report.summary}, ReportFont::Text);
    layout.noteLines = wrapped(report.notes + cutCells, ReportFont::Small);
    if (!report.plotCaption.isEmpty())
        layout.captionLines = wrapped({report.plotCaption}, ReportFont::Text);
    if (report.plot)
        layout.plotHeight = width * kPlotAspect;
    layout.vibrationLines = wrapped(report.vibrationLines, ReportFont::Text);
    if (report.vibration)
        layout.vibrationHeight = width * kVibrationAspect;

    layout.pages.emplace_back();
    Pager pager{layout.pages, layout.bodyHeight};
    pager.Place(ReportBlock::Title,
                static_cast<qreal>(layout.titleLines.size()) * measure.lineHeight(ReportFont::Title) +
                    static_cast<qreal>(layout.headingLines.size()) * measure.lineHeight(ReportFont::Text));

    // The table, its header on every page it reaches; the notes after it.
    std::vector<qreal> rowHeights;
    rowHeights.reserve(layout.rows.size());
    for (const ReportTableRow& row : layout.rows)
        rowHeights.push_back(row.height);
    PlaceTable(pager, layout.header.height, rowHeights);
    PlaceNotes(pager, static_cast<int>(layout.noteLines.size()), measure.lineHeight(ReportFont::Small));
    if (!layout.captionLines.isEmpty())
        pager.Place(ReportBlock::Plot,
                    static_cast<qreal>(layout.captionLines.size()) * measure.lineHeight(ReportFont::Text) +
                        (layout.plotHeight > 0 ? kGap / 2 + layout.plotHeight : 0));
    // After the plot, on its page where it fits whole.
    if (!layout.vibrationLines.isEmpty())
        pager.Place(ReportBlock::Vibration,
                    static_cast<qreal>(layout.vibrationLines.size()) * measure.lineHeight(ReportFont::Text) +
                        (layout.vibrationHeight > 0 ? kGap / 2 + layout.vibrationHeight : 0));
    return layout;
}
