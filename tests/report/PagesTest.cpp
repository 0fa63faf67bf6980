// The arithmetic of the report's pages: columns fitted to the width, blocks
// placed page after page, with heights made up here and the results worked
// out by hand in the comments.

#include "report/Pages.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using report::Block;

struct Expected {
    Block::Kind kind;
    double top, height;
    int firstRow, rowCount;
};

void ExpectPages(const std::vector<report::Page>& pages, const std::vector<std::vector<Expected>>& expected)
{
    ASSERT_EQ(pages.size(), expected.size());
    for (std::size_t p = 0; p < pages.size(); ++p) {
        ASSERT_EQ(pages[p].blocks.size(), expected[p].size()) << "page " << p + 1;
        for (std::size_t b = 0; b < expected[p].size(); ++b) {
            const Block& block = pages[p].blocks[b];
            const Expected& e = expected[p][b];
            EXPECT_EQ(block.kind, e.kind) << "page " << p + 1 << " block " << b;
            EXPECT_DOUBLE_EQ(block.top, e.top) << "page " << p + 1 << " block " << b;
            EXPECT_DOUBLE_EQ(block.height, e.height) << "page " << p + 1 << " block " << b;
            EXPECT_EQ(block.firstRow, e.firstRow) << "page " << p + 1 << " block " << b;
            EXPECT_EQ(block.rowCount, e.rowCount) << "page " << p + 1 << " block " << b;
        }
    }
}

TEST(FitColumns, NarrowColumnsAreStretchedToTheWidth)
{
    const report::ColumnFit fit = report::FitColumns({10, 20, 30}, 120);
    EXPECT_EQ(fit.scale, 1);
    ASSERT_EQ(fit.widths.size(), 3u);
    EXPECT_DOUBLE_EQ(fit.widths[0], 20);
    EXPECT_DOUBLE_EQ(fit.widths[1], 40);
    EXPECT_DOUBLE_EQ(fit.widths[2], 60);
}

TEST(FitColumns, AWideTableGetsSmallerTypeWithItsPadsKept)
{
    // Texts 10, 20, 100 wide with 6 of pads each: 148 in 100. The texts take
    // (100 - 18) / 130 of their widths and the pads stay.
    const report::ColumnFit fit = report::FitColumns({16, 26, 106}, 100);
    const double scale = 82.0 / 130;
    EXPECT_DOUBLE_EQ(fit.scale, scale);
    ASSERT_EQ(fit.widths.size(), 3u);
    EXPECT_DOUBLE_EQ(fit.widths[0], 10 * scale + 6);
    EXPECT_DOUBLE_EQ(fit.widths[1], 20 * scale + 6);
    EXPECT_DOUBLE_EQ(fit.widths[2], 100 * scale + 6);
}

TEST(FitColumns, TooWideEvenInTheSmallestTypeTheWideColumnsShareWhatIsLeft)
{
    // At 0.6: 12, 18, 246 and 240 - the two narrow ones keep theirs, the two
    // wide ones get (100 - 30) / 2 each.
    const report::ColumnFit fit = report::FitColumns({16, 406, 26, 396}, 100);
    EXPECT_DOUBLE_EQ(fit.scale, report::kMinTableScale);
    ASSERT_EQ(fit.widths.size(), 4u);
    EXPECT_DOUBLE_EQ(fit.widths[0], 12);
    EXPECT_DOUBLE_EQ(fit.widths[1], 35);
    EXPECT_DOUBLE_EQ(fit.widths[2], 18);
    EXPECT_DOUBLE_EQ(fit.widths[3], 35);
}

// Pages 100 high, blocks 8 apart.
struct PagerTest : ::testing::Test {
    std::vector<report::Page> pages{1};
    report::Pager pager{pages, 100};
};

TEST_F(PagerTest, TheTableGoesOnWithItsHeaderOnEveryPageThenTheNotes)
{
    pager.Place(Block::Title, 30);
    // Header 10, eight rows of 20: after the title (38) two rows fit, a full
    // page holds four, the last two go on a third page; the notes after them.
    report::PlaceTable(pager, 10, std::vector<double>(8, 20));
    report::PlaceNotes(pager, 3, 10);
    ExpectPages(pages, {{{Block::Title, 0, 30, 0, 0}, {Block::Table, 38, 50, 0, 2}},
                        {{Block::Table, 0, 90, 2, 4}},
                        {{Block::Table, 0, 50, 6, 2}, {Block::Notes, 58, 30, 0, 3}}});
}

TEST_F(PagerTest, ARowTallerThanAPageStillGoesOnOne)
{
    report::PlaceTable(pager, 10, {150, 20});
    ExpectPages(pages, {{{Block::Table, 0, 160, 0, 1}}, {{Block::Table, 0, 30, 1, 1}}});
}

TEST_F(PagerTest, AnEmptyTableIsItsHeader)
{
    pager.Place(Block::Title, 30);
    report::PlaceTable(pager, 10, {});
    report::PlaceNotes(pager, 0, 10);
    ExpectPages(pages, {{{Block::Title, 0, 30, 0, 0}, {Block::Table, 38, 10, 0, 0}}});
}

TEST_F(PagerTest, NotesLongerThanAPageGoOnFromWhereTheyStart)
{
    pager.Place(Block::Title, 30);
    // 25 lines of 10: six after the title (38 to 98), then ten a page.
    report::PlaceNotes(pager, 25, 10);
    ExpectPages(pages, {{{Block::Title, 0, 30, 0, 0}, {Block::Notes, 38, 60, 0, 6}},
                        {{Block::Notes, 0, 100, 6, 10}},
                        {{Block::Notes, 0, 90, 16, 9}}});
}

TEST_F(PagerTest, ABlockThatDoesNotFitStartsANewPage)
{
    pager.Place(Block::Title, 30);
    pager.Place(Block::Plot, 62);     // 38 + 62 = 100: fits exactly
    pager.Place(Block::Vibration, 1); // below the page's end
    ExpectPages(pages, {{{Block::Title, 0, 30, 0, 0}, {Block::Plot, 38, 62, 0, 0}},
                        {{Block::Vibration, 0, 1, 0, 0}}});
}

} // namespace
