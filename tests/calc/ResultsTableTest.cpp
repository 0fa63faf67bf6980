#include "calc/ResultsTable.h"

#include <gtest/gtest.h>

#include <string>

namespace {

class ResultsTableTest : public testing::Test {
protected:
    void SetUp() override { table.Start(); }

    // Adds with the separator of the moment, as the window does.
    std::string Add(const FieldTexts& fields) { return table.Add(fields, separator); }

    // The table's rows as "cell|cell|...", for compact comparisons.
    std::string Row(int row) const
    {
        std::string s;
        for (int col = 0; col < ResultsTable::ColCount; ++col)
            (s += col ? "|" : "") += table.Cell(col, row);
        return s;
    }

    ResultsTable table;
    char separator = ',';
};

const FieldTexts kFirst{"100", "50", "100", "90", "300", "100", "50"};
const FieldTexts kSecond{"200", "100", "80", "", "250", "80", "40"};
const FieldTexts kThird{"50", "50", "100", "", "300", "100", "50"};

TEST_F(ResultsTableTest, StartsWithHeaderAndOneEmptyRow)
{
    EXPECT_EQ(Row(0), "j1|j2|d1|d2|a|b|do|jшп");
    EXPECT_EQ(Row(1), "|||||||");
    EXPECT_EQ(table.RowCounter(), 0);
    EXPECT_EQ(table.RowCount(), 2);
}

TEST_F(ResultsTableTest, ThreeAddsFromStart)
{
    EXPECT_EQ(Add(kFirst), "0,0200144866365979");
    EXPECT_EQ(table.RowCounter(), 1);
    EXPECT_EQ(table.RowCount(), 2);
    EXPECT_EQ(Row(1), "100|50|100|90|300|100|50|0,0200144866365979");

    EXPECT_EQ(Add(kSecond), "0,0200144866365979");
    EXPECT_EQ(table.RowCounter(), 2);
    EXPECT_EQ(table.RowCount(), 3);
    EXPECT_EQ(Row(2), "200|100|80||250|80|40|0,00975467417998945");

    EXPECT_EQ(Add(kThird), "0,0377922644143757");
    EXPECT_EQ(table.RowCounter(), 3);
    EXPECT_EQ(table.RowCount(), 4);
    EXPECT_EQ(Row(3), "50|50|100||300|100|50|0,0377922644143757");
    EXPECT_EQ(Row(1), "100|50|100|90|300|100|50|0,0200144866365979");
}

TEST_F(ResultsTableTest, FieldTextsAreCopiedAsTyped)
{
    Add({"007", "50,", "100", "any text", "300", "100", "50"});
    EXPECT_EQ(Row(1).substr(0, 25), "007|50,|100|any text|300|");
}

TEST_F(ResultsTableTest, EqualAndNegativeValues)
{
    // do wider than d1 makes the value smaller; the maximum is the largest one.
    const FieldTexts hollow{"100", "50", "100", "", "300", "100", "150"};
    const std::string negativeish = Add(hollow);
    EXPECT_EQ(Add(hollow), negativeish);
    EXPECT_EQ(Add(kFirst), "0,0200144866365979");
    EXPECT_EQ(Add(hollow), "0,0200144866365979");
}

TEST_F(ResultsTableTest, AllNegativeValuesPickTheOneNearestZero)
{
    // A bore wider than the spindle makes I negative; d1 = 1 with do = 1,5 gives
    // about -334, with do = 2 about -90.6.
    const FieldTexts worse{"100", "50", "1", "", "300", "100", "1,5"};
    const FieldTexts lessBad{"100", "50", "1", "", "300", "100", "2"};
    Add(worse);
    const std::string nearest = Add(lessBad);
    ASSERT_EQ(nearest.substr(0, 4), "-90,");
    EXPECT_EQ(nearest, table.Cell(7, 2));
    EXPECT_EQ(Add(worse), nearest);
}

struct FailingAdd {
    const char* name;
    FieldTexts fields;
    const char* message;
};

class ResultsTableFailure : public ResultsTableTest, public testing::WithParamInterface<FailingAdd> {};

TEST_P(ResultsTableFailure, ChangesNothing)
{
    Add(kFirst);
    const std::string before = Row(1);
    try {
        Add(GetParam().fields);
        FAIL() << "no failure";
    } catch (const Exception& e) {
        EXPECT_STREQ(e.what(), GetParam().message);
    }
    EXPECT_EQ(table.RowCounter(), 1);
    EXPECT_EQ(table.RowCount(), 2);
    EXPECT_EQ(Row(1), before);
    EXPECT_EQ(Row(2), "|||||||");
}

INSTANTIATE_TEST_SUITE_P(
    Failures, ResultsTableFailure,
    testing::Values(FailingAdd{"empty_span",
                               {"100", "50", "100", "90", "", "100", "50"},
                               "'' is not a valid floating point value"},
                    FailingAdd{"spaced_overhang",
                               {"100", "50", "100", "90", "300", " 1 2", "50"},
                               "' 1 2' is not a valid floating point value"},
                    FailingAdd{"full_stop",
                               {"1.5", "50", "100", "90", "300", "100", "50"},
                               "'1.5' is not a valid floating point value"},
                    // The first failing text in conversion order a, b, j1, j2, d1, do is quoted.
                    FailingAdd{"order",
                               {"x1", "x2", "x3", "x4", "300", "x6", "x7"},
                               "'x6' is not a valid floating point value"},
                    FailingAdd{"separator_alone",
                               {",", "50", "100", "90", "300", "100", "50"},
                               "Floating point division by zero"},
                    FailingAdd{"bore_equals_diameter",
                               {"100", "50", "100", "", "300", "100", "100"},
                               "Floating point division by zero"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ResultsTableTest, DiameterUnderRearSupportIsNeverConverted)
{
    EXPECT_EQ(Add({"100", "50", "100", "not a number", "300", "100", "50"}), "0,0200144866365979");
}

TEST_F(ResultsTableTest, ClearKeepsNothingOfTheOldRows)
{
    for (int i = 0; i < 4; ++i)
        Add(kThird); // the largest of the three variants
    Add(kFirst);
    table.Clear();
    EXPECT_EQ(table.RowCounter(), 0);
    EXPECT_EQ(table.RowCount(), 2);
    EXPECT_EQ(Row(1), "|||||||");
    EXPECT_EQ(Row(0), "j1|j2|d1|d2|a|b|do|jшп");

    // The next value becomes the maximum, whatever was there before.
    EXPECT_EQ(Add(kSecond), "0,00975467417998945");
    Add(kSecond);
    EXPECT_EQ(Add(kFirst), "0,0200144866365979");
    EXPECT_EQ(table.RowCount(), 4);
    for (int row = 4; row <= 6; ++row)
        EXPECT_EQ(Row(row), "|||||||") << row;
}

// Rows are kept in blocks of 1,024: every row, on either side of a block's
// edge, keeps its own texts and values, and the largest is found among them all.
TEST_F(ResultsTableTest, RowsBeyondManyBlocksKeepTheirTexts)
{
    const int rows = 3 * 1024 + 5;
    for (int row = 1; row <= rows; ++row) {
        FieldTexts fields = row == 2049 ? kThird : kFirst; // 2049: the first row of the third block
        fields.d2 = std::to_string(row);                   // copied as typed, never converted
        Add(fields);
    }
    ASSERT_EQ(table.RowCounter(), rows);
    for (int row = 1; row <= rows; ++row) {
        ASSERT_EQ(table.Cell(3, row), std::to_string(row)) << row;
        ASSERT_EQ(table.Cell(ResultsTable::ResultColumn, row),
                  row == 2049 ? "0,0377922644143757" : "0,0200144866365979")
            << row;
    }
    EXPECT_EQ(table.MaximumText(separator), "0,0377922644143757");
    EXPECT_EQ(table.Values(2049)->parameters.a, 300);
    EXPECT_EQ(table.Values(rows + 1), nullptr);

    table.Clear();
    EXPECT_EQ(Add(kSecond), "0,00975467417998945");
    EXPECT_EQ(Row(1), "200|100|80||250|80|40|0,00975467417998945");
    EXPECT_EQ(Row(2), "|||||||");
}

TEST_F(ResultsTableTest, SeparatorChangeBetweenAddsKeepsTheMaximumRight)
{
    Add(kFirst); // written as 0,0200144866365979
    separator = '.';
    // Texts typed with the new separator; the old row's text no longer converts,
    // but the maximum comes from the exact values.
    EXPECT_EQ(Add(kSecond), "0.0200144866365979");
    EXPECT_EQ(table.RowCounter(), 2);
    EXPECT_EQ(Add(kThird), "0.0377922644143757");
    EXPECT_EQ(table.Cell(7, 1), "0,0200144866365979"); // texts stay as written
    EXPECT_EQ(table.Cell(7, 3), "0.0377922644143757");
}

TEST_F(ResultsTableTest, TwoStepAddChangesNothingUntilAppended)
{
    const auto variant = ResultsTable::Compute(kFirst, separator);
    EXPECT_EQ(table.RowCounter(), 0);
    EXPECT_EQ(Row(1), "|||||||");
    EXPECT_EQ(table.Append(variant, separator), "0,0200144866365979");
    EXPECT_EQ(table.RowCounter(), 1);
}

// Rows read in bulk leave the maximum's text for the end: it is the largest
// row's all the same, whatever the separator the rows were written with.
TEST_F(ResultsTableTest, RowsAppendedInBulkKeepTheMaximum)
{
    table.AppendRow(ResultsTable::Compute(kFirst, separator), separator);
    table.AppendRow(ResultsTable::Compute(kThird, separator), separator);
    separator = '.';
    table.AppendRow(ResultsTable::Compute(kSecond, separator), separator);
    EXPECT_EQ(table.RowCounter(), 3);
    EXPECT_EQ(table.Cell(7, 3), "0.00975467417998945");
    EXPECT_EQ(table.MaximumText(','), "0,0377922644143757");
}

TEST_F(ResultsTableTest, CellsOutsideTheTableReadEmpty)
{
    Add(kFirst);
    EXPECT_EQ(table.Cell(8, 1), "");
    EXPECT_EQ(table.Cell(-1, 1), "");
    EXPECT_EQ(table.Cell(0, 2), "");
    EXPECT_EQ(table.Cell(0, -1), "");
}

} // namespace

namespace {

TEST_F(ResultsTableTest, RowsKeepTheValuesTheirAddConverted)
{
    Add({"100", "50", "100", "90", "300,5", "1E2", "50"});
    Add(kSecond);
    const ResultsTable::RowValues* first = table.Values(1);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->parameters.a, 300.5L);
    EXPECT_EQ(first->parameters.b, 100);
    EXPECT_EQ(first->parameters.j1, 100);
    EXPECT_EQ(first->parameters.j2, 50);
    EXPECT_EQ(first->parameters.d1, 100);
    EXPECT_EQ(first->parameters.do_, 50);
    EXPECT_EQ(first->value, SpindleStiffness(300.5L, 100, 100, 50, 100, 50));
    EXPECT_EQ(table.Values(2)->parameters.j1, 200);

    // Nothing for the header, the rows past the last one, or a cleared table.
    EXPECT_EQ(table.Values(0), nullptr);
    EXPECT_EQ(table.Values(3), nullptr);
    table.Clear();
    EXPECT_EQ(table.Values(1), nullptr);
}

} // namespace
