#include "ui/ReportLayout.h"

#include <algorithm>
#include <numeric>

using namespace report_layout;

namespace {

// Natural widths shrunk to `width` in total: narrow columns keep theirs, the
// wide ones share what is left equally.
std::vector<qreal> SharedWidths(std::vector<qreal> widths, qreal width)
{
    std::vector<std::size_t> order(widths.size());
    std::iota(order.begin(), order.end(), 0);
    std::sort(order.begin(), order.end(),
              [&](std::size_t l, std::size_t r) { return widths[l] < widths[r]; });
    qreal left = width;
    for (std::size_t i = 0; i < order.size(); ++i) {
        const qreal fair = left / static_cast<qreal>(order.size() - i);
        if (widths[order[i]] > fair) {
            for (std::size_t j = i; j < order.size(); ++j)
                widths[order[j]] = fair;
            break;
        }
        left -= widths[order[i]];
    }
    return widths;
}

// Vertical placing on pages: a block goes on the current page when it fits,
// else on a new one (a page's first block always goes in, however tall).
struct Pager {
    std::vector<ReportPage>& pages;
    qreal bodyHeight;
    qreal y = 0;

    bool Fits(qreal height) const { return pages.back().blocks.empty() || y + height <= bodyHeight; }
    void NewPage()
    {
        pages.emplace_back();
        y = 0;
    }
    ReportBlock& Place(ReportBlock::Kind kind, qreal height)
    {
        if (!Fits(height))
            NewPage();
        ReportBlock& block = pages.back().blocks.emplace_back(ReportBlock{kind, y, height});
        y += height + kGap;
        return block;
    }
};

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
        line.clear();
        // A word wider than the line is broken between characters.
        for (QChar c : word) {
            if (!line.isEmpty() && measure(line + c) > width) {
                lines << line;
                line.clear();
            }
            line += c;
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
    std::vector<qreal> natural(columns, 0);
    auto widen = [&](const QStringList& cells, ReportFont font) {
        for (std::size_t col = 0; col < columns && col < static_cast<std::size_t>(cells.size()); ++col)
            natural[col] = std::max(natural[col],
                                    measure.width(cells[static_cast<qsizetype>(col)], font) + 2 * kCellPadX);
    };
    widen(report.header, ReportFont::TableBold);
    for (const ReportContent::Row& row : report.rows)
        widen(row.cells, row.maximum ? ReportFont::TableBold : ReportFont::Table);
    const qreal total = std::accumulate(natural.begin(), natural.end(), qreal(0));
    if (total <= width) {
        for (qreal& w : natural)
            w *= width / total;
        layout.columnWidths = natural;
    } else {
        // The pads keep their size; only the texts shrink.
        const qreal pads = 2 * kCellPadX * static_cast<qreal>(columns);
        layout.tableScale = std::max(kMinTableScale, (width - pads) / (total - pads));
        for (qreal& w : natural)
            w = (w - 2 * kCellPadX) * layout.tableScale + 2 * kCellPadX;
        layout.columnWidths = SharedWidths(natural, width);
    }
    const qreal scale = layout.tableScale;
    const qreal tableLine = measure.lineHeight(ReportFont::Table) * scale;
    auto tableRow = [&](const QStringList& cells, ReportFont font) {
        ReportTableRow row;
        qsizetype lines = 1;
        for (std::size_t col = 0; col < columns; ++col) {
            const QString text = cells.value(static_cast<qsizetype>(col));
            row.cells.push_back(WrapText(text, layout.columnWidths[col] - 2 * kCellPadX,
                                         [&](const QString& t) { return measure.width(t, font) * scale; }));
            lines = std::max(lines, row.cells.back().size());
        }
        row.height = static_cast<qreal>(lines) * tableLine + 2 * kCellPadY;
        return row;
    };
    layout.header = tableRow(report.header, ReportFont::TableBold);
    layout.rows.reserve(report.rows.size());
    for (const ReportContent::Row& row : report.rows)
        layout.rows.push_back(tableRow(row.cells, row.maximum ? ReportFont::TableBold : ReportFont::Table));

    auto wrapped = [&](const QStringList& texts, ReportFont font) {
        QStringList lines;
        for (const QString& text : texts)
            lines << WrapText(text, width, [&](const QString& t) { return measure.width(t, font); });
        return lines;
    };
    layout.titleLines = wrapped({report.programName}, ReportFont::Title);
    layout.headingLines = wrapped({report.heading, report.summary}, ReportFont::Text);
    layout.noteLines = wrapped(report.notes, ReportFont::Small);
    if (!report.plotCaption.isEmpty())
        layout.captionLines = wrapped({report.plotCaption}, ReportFont::Text);
    if (report.plot)
        layout.plotHeight = width * kPlotAspect;

    layout.pages.emplace_back();
    Pager pager{layout.pages, layout.bodyHeight};
    pager.Place(ReportBlock::Title,
                static_cast<qreal>(layout.titleLines.size()) * measure.lineHeight(ReportFont::Title) +
                    static_cast<qreal>(layout.headingLines.size()) * measure.lineHeight(ReportFont::Text));

    // The table, its header on every page it reaches.
    const int rowCount = static_cast<int>(layout.rows.size());
    int next = 0;
    do {
        const qreal first = next < rowCount ? layout.rows[static_cast<std::size_t>(next)].height : 0;
        if (!pager.Fits(layout.header.height + first))
            pager.NewPage();
        ReportBlock& block = pager.Place(ReportBlock::Table, layout.header.height);
        block.firstRow = next;
        qreal bottom = block.top + block.height;
        while (next < rowCount) {
            const qreal height = layout.rows[static_cast<std::size_t>(next)].height;
            if (block.rowCount > 0 && bottom + height > layout.bodyHeight)
                break;
            bottom += height;
            ++block.rowCount;
            ++next;
        }
        block.height = bottom - block.top;
        pager.y = bottom + kGap;
        if (next < rowCount)
            pager.NewPage();
    } while (next < rowCount);

    if (!layout.noteLines.isEmpty())
        pager.Place(ReportBlock::Notes,
                    static_cast<qreal>(layout.noteLines.size()) * measure.lineHeight(ReportFont::Small));
    if (!layout.captionLines.isEmpty())
        pager.Place(ReportBlock::Plot,
                    static_cast<qreal>(layout.captionLines.size()) * measure.lineHeight(ReportFont::Text) +
                        (layout.plotHeight > 0 ? kGap / 2 + layout.plotHeight : 0));
    return layout;
}
