#include "report/Pages.h"

#include <algorithm>
#include <numeric>

namespace report {

namespace {

// Natural widths shrunk to `width` in total: narrow columns keep theirs, the
// wide ones share what is left equally.
std::vector<double> SharedWidths(std::vector<double> widths, double width)
{
    std::vector<std::size_t> order(widths.size());
    std::iota(order.begin(), order.end(), 0);
    std::sort(order.begin(), order.end(),
              [&](std::size_t l, std::size_t r) { return widths[l] < widths[r]; });
    double left = width;
    for (std::size_t i = 0; i < order.size(); ++i) {
        const double fair = left / static_cast<double>(order.size() - i);
        if (widths[order[i]] > fair) {
            for (std::size_t j = i; j < order.size(); ++j)
                widths[order[j]] = fair;
            break;
        }
        left -= widths[order[i]];
    }
    return widths;
}

} // namespace

ColumnFit FitColumns(std::vector<double> natural, double width)
{
    ColumnFit fit;
    const double total = std::accumulate(natural.begin(), natural.end(), 0.0);
    if (total <= width) {
        for (double& w : natural)
            w *= width / total;
        fit.widths = std::move(natural);
        return fit;
    }
    // The pads keep their size; only the texts shrink.
    const double pads = 2 * kCellPadX * static_cast<double>(natural.size());
    fit.scale = std::max(kMinTableScale, (width - pads) / (total - pads));
    for (double& w : natural)
        w = (w - 2 * kCellPadX) * fit.scale + 2 * kCellPadX;
    fit.widths = SharedWidths(std::move(natural), width);
    return fit;
}

void Pager::NewPage()
{
    pages.emplace_back();
    y = 0;
}

Block& Pager::Place(Block::Kind kind, double height)
{
    if (!Fits(height))
        NewPage();
    Block& block = pages.back().blocks.emplace_back(Block{kind, y, height});
    y += height + kGap;
    return block;
}

void PlaceTable(Pager& pager, double headerHeight, const std::vector<double>& rowHeights)
{
    const int rowCount = static_cast<int>(rowHeights.size());
    int next = 0;
    do {
        const double first = next < rowCount ? rowHeights[static_cast<std::size_t>(next)] : 0;
        if (!pager.Fits(headerHeight + first))
            pager.NewPage();
        Block& block = pager.Place(Block::Table, headerHeight);
        block.firstRow = next;
        double bottom = block.top + block.height;
        while (next < rowCount) {
            const double height = rowHeights[static_cast<std::size_t>(next)];
            if (block.rowCount > 0 && bottom + height > pager.bodyHeight)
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
}

void PlaceNotes(Pager& pager, int count, double lineHeight)
{
    if (count > 0 && count * lineHeight <= pager.bodyHeight) {
        pager.Place(Block::Notes, count * lineHeight).rowCount = count;
        return;
    }
    for (int line = 0; line < count;) {
        if (!pager.Fits(lineHeight))
            pager.NewPage();
        const int room = std::max(1, static_cast<int>((pager.bodyHeight - pager.y) / lineHeight));
        const int lines = std::min(room, count - line);
        Block& block = pager.Place(Block::Notes, lines * lineHeight);
        block.firstRow = line;
        block.rowCount = lines;
        line += lines;
    }
}

} // namespace report
