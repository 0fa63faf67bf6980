#pragma once
// The arithmetic of a report's pages, in points, apart from any text: the
// table's columns fitted to the page's width, and the blocks placed page after
// page (the table with its header on every page it reaches, the notes on from
// it). The window measures the texts and gives their widths and heights.

#include <vector>

namespace report {

inline constexpr double kHeadBand = 20; // the running head and the rule under it
inline constexpr double kCellPadX = 3;  // between a cell's edge and its text
inline constexpr double kCellPadY = 2;
inline constexpr double kGap = 8;               // between blocks
inline constexpr double kMinTableScale = 0.6;   // the table's font shrinks at most to this
inline constexpr double kPlotAspect = 0.6;      // the plot's height to its width
inline constexpr double kVibrationAspect = 0.8; // the vibration picture's, as the page's is
// A cell wraps into at most this many lines; a longer text is cut there with
// "…", and a note under the table gives it whole.
inline constexpr int kMaxCellLines = 3;

struct Block {
    enum Kind { Title, Table, Notes, Plot, Vibration };
    Kind kind;
    double top = 0, height = 0;     // below the running head
    int firstRow = 0, rowCount = 0; // Table: the rows it holds, after the header; Notes: its lines
};

struct Page {
    std::vector<Block> blocks;
};

struct ColumnFit {
    std::vector<double> widths; // of the columns, with their pads
    double scale = 1;           // the table's fonts at this fraction of their normal size
};
// Columns of `natural` widths (each its widest text and the pads) in `width`:
// stretched when they fit, else with smaller type (down to kMinTableScale; the
// pads keep their size) and then the widest ones narrowed alike.
ColumnFit FitColumns(std::vector<double> natural, double width);

// Vertical placing on pages: a block goes on the current page when it fits,
// else on a new one (a page's first block always goes in, however tall).
struct Pager {
    std::vector<Page>& pages; // with at least one page
    double bodyHeight;
    double y = 0;

    bool Fits(double height) const { return pages.back().blocks.empty() || y + height <= bodyHeight; }
    void NewPage();
    Block& Place(Block::Kind kind, double height);
};

// The table: rows of `rowHeights` after a header `headerHeight` high, the
// header again on every page the rows go on to.
void PlaceTable(Pager& pager, double headerHeight, const std::vector<double>& rowHeights);
// `count` lines `lineHeight` high: whole where they fit on a page, else on
// from the rows, page after page.
void PlaceNotes(Pager& pager, int count, double lineHeight);

} // namespace report
