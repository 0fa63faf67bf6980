// What a report of the results table says, text for text. The expected texts
// are written out here: the stiffness of the worked examples as the formula's
// own reference values give them, the optimal span as the positive root of
// (b / (60000 I)) a^3 - (2 / j1) a - 2 b (1 / j1 + 1 / j2) and jшп there, both
// found in 60-digit decimal arithmetic and rounded to 15 significant digits.

#include "report/Content.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

namespace {

using Cells = std::vector<std::string>;

// The seven field texts, in the table's column order.
FieldTexts Fields(const char* j1, const char* j2, const char* d1, const char* d2, const char* a,
                  const char* b, const char* do_)
{
    return {j1, j2, d1, d2, a, b, do_};
}

ResultsTable TableOf(std::initializer_list<FieldTexts> rows, char separator)
{
    ResultsTable table;
    table.Start();
    for (const FieldTexts& row : rows)
        table.Add(row, separator);
    return table;
}

const FieldTexts kFirst = Fields("100", "50", "100", "", "300", "100", "50");
const FieldTexts kSecond = Fields("200", "100", "80", "", "250", "80", "40");
const FieldTexts kNoOverhang = Fields("100", "50", "100", "", "300", "0", "50");
const FieldTexts kNoBore = Fields("100", "50", "100", "", "300", "100", "0");
const FieldTexts kNegativeOverhang = Fields("100", "50", "100", "", "300", "-10", "50");
// The largest jшп (T1 = 400² / (1E-200 · 300²)), its optimum so far out that
// jшп there overflows.
const FieldTexts kOptimumOverflows = Fields("1E-200", "50", "1E1200", "", "300", "100", "50");
// j1 = 500 N/µm, j2 = 250 N/µm in kgf/mm, typed with the comma.
const FieldTexts kWorkedComma = Fields("50985,81", "25492,9", "80", "70", "300", "100", "40");

const std::string kNoCurve =
    "у варианта нет кривой jшп по a (нужны a, j1, j2 больше 0, b не меньше 0, d1 шире do), оптимума нет";

TEST(ReportContent, EveryRowWithItsOptimumTheMaximumAndTheReasonsForEmptyCells)
{
    const ResultsTable table =
        TableOf({kFirst, kSecond, kNoOverhang, kNoBore, kNegativeOverhang, kOptimumOverflows}, '.');
    const report::Content content = report::MakeContent(table, 0, '.', std::nullopt);

    const std::vector<Cells> expected{
        {"1", "100", "50", "100", "", "300", "100", "50", "0.0200144866365979", "7576.92642327914",
         "0.0105472169698778"},
        {"2", "200", "100", "80", "", "250", "80", "40", "0.00975467417998945", "3874.64068204785",
         "0.00543665216898569"},
        {"3", "100", "50", "100", "", "300", "0", "50", "0.01", "(1)", ""},
        {"4", "100", "50", "100", "", "300", "100", "0", "0.0200135812218105", "7820.76834895656",
         "0.010529568441329"},
        {"5", "100", "50", "100", "", "300", "-10", "50", "0.009366771694782", "(2)", ""},
        {"6*", "1E-200", "50", "1E1200", "", "300", "100", "50", "1.77777777777778E200", "(3)", ""},
    };
    ASSERT_EQ(content.rows.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(content.rows[i].cells, expected[i]) << "row " << i + 1;
        EXPECT_EQ(content.rows[i].maximum, i == 5) << "row " << i + 1;
    }
    EXPECT_EQ(content.header,
              (Cells{"№", "j1", "j2", "d1", "d2", "a", "b", "do", "jшп", "a опт", "jшп опт"}));
    EXPECT_EQ(content.summary, "Вариантов: 6. Наибольшее значение jшп: 1.77777777777778E200 (вариант 6).");
    EXPECT_EQ(content.notes,
              (Cells{"* — вариант с наибольшим значением jшп.",
                     "a опт — оптимальное расстояние между опорами, при котором jшп наименьшее; jшп опт — "
                     "значение jшп при нём.",
                     "(1) — при b = 0 jшп не зависит от a, оптимума нет.", "(2) — " + kNoCurve + ".",
                     "(3) — jшп при оптимальном расстоянии не вычисляется: Floating point overflow."}));
    EXPECT_EQ(content.plotCaption, "Текущая строка таблицы не выбрана: графика jшп по a нет.");
    EXPECT_FALSE(content.plot);
    EXPECT_TRUE(content.vibrationLines.empty());
}

// The maximum as the table picks it: the first of equal largest values. A
// reason used twice is one note.
TEST(ReportContent, TheFirstOfEqualMaximaIsMarkedAndAReasonIsNotedOnce)
{
    const ResultsTable table = TableOf({kNoOverhang, kFirst, kFirst, kNoOverhang}, '.');
    const report::Content content = report::MakeContent(table, 0, '.', std::nullopt);
    ASSERT_EQ(content.rows.size(), 4u);
    Cells numbers, optimum;
    for (const report::Row& row : content.rows) {
        numbers.push_back(row.cells[0]);
        optimum.push_back(row.cells[9] + "|" + row.cells[10]);
    }
    EXPECT_EQ(numbers, (Cells{"1", "2*", "3", "4"}));
    EXPECT_EQ(optimum, (Cells{"(1)|", "7576.92642327914|0.0105472169698778",
                              "7576.92642327914|0.0105472169698778", "(1)|"}));
    EXPECT_EQ(content.notes.size(), 3u);
    EXPECT_EQ(content.notes.back(), "(1) — при b = 0 jшп не зависит от a, оптимума нет.");
    EXPECT_EQ(content.summary, "Вариантов: 4. Наибольшее значение jшп: 0.0200144866365979 (вариант 2).");
}

// The optimum and the plot's numbers are written with the separator asked
// for; the table's own cells stay as they were typed and written.
TEST(ReportContent, NumbersTakeTheSeparatorAskedFor)
{
    const ResultsTable table = TableOf({kWorkedComma}, ',');
    const Cells typed{"50985,81", "25492,9", "80", "70", "300", "100", "40", "7,45943664856173E-5"};
    struct Case {
        char separator;
        std::string value;
        Cells optimum;
    };
    for (const Case& c : {Case{',', "7,45943664856173E-5", {"298,297890379414", "7,45932997316508E-5"}},
                          Case{'.', "7.45943664856173E-5", {"298.297890379414", "7.45932997316508E-5"}}}) {
        const report::Content content = report::MakeContent(table, 1, c.separator, std::nullopt);
        ASSERT_EQ(content.rows.size(), 1u);
        Cells cells{"1*"};
        cells.insert(cells.end(), typed.begin(), typed.end());
        cells.insert(cells.end(), c.optimum.begin(), c.optimum.end());
        EXPECT_EQ(content.rows[0].cells, cells) << c.separator;
        EXPECT_EQ(content.plotCaption,
                  "jшп по a, вариант 1 (текущая строка таблицы): a = 300, jшп = " + c.value +
                      "; оптимальное расстояние a = " + c.optimum[0] + ", jшп = " + c.optimum[1] + ".")
            << c.separator;
    }
}

// A cell holds its whole text however long: the layout cuts it, not the content.
TEST(ReportContent, ALongCellKeepsItsWholeText)
{
    const std::string longD2(5000, '7');
    const std::string longA = "300." + std::string(400, '0') + "1";
    FieldTexts first = kFirst;
    first.d2 = longD2;
    first.a = longA;
    const report::Content content = report::MakeContent(TableOf({first}, '.'), 0, '.', std::nullopt);
    ASSERT_EQ(content.rows.size(), 1u);
    // The span does not move the optimum, and the value there is the one of a = 300.
    EXPECT_EQ(content.rows[0].cells, (Cells{"1*", "100", "50", "100", longD2, longA, "100", "50",
                                            "0.0200144866365979", "7576.92642327914", "0.0105472169698778"}));
}

TEST(ReportContent, TheCurrentRowIsThePlotsVariant)
{
    const ResultsTable table = TableOf({kFirst, kNoOverhang, kNegativeOverhang}, '.');
    struct Case {
        int row;
        bool plot, optimum;
        std::string caption;
    };
    for (const Case& c : {
             Case{1, true, true,
                  "jшп по a, вариант 1 (текущая строка таблицы): a = 300, jшп = 0.0200144866365979; "
                  "оптимальное "
                  "расстояние a = 7576.92642327914, jшп = 0.0105472169698778."},
             Case{2, true, false,
                  "jшп по a, вариант 2 (текущая строка таблицы): a = 300, jшп = 0.01; при b = 0 jшп не "
                  "зависит от "
                  "a, оптимума нет."},
             Case{3, false, false,
                  "Графика jшп по a нет: вариант 3 (текущая строка таблицы) — " + kNoCurve + "."},
             Case{0, false, false, "Текущая строка таблицы не выбрана: графика jшп по a нет."},
             Case{4, false, false, "Текущая строка таблицы не выбрана: графика jшп по a нет."},
         }) {
        const report::Content content = report::MakeContent(table, c.row, '.', std::nullopt);
        EXPECT_EQ(content.plotCaption, c.caption) << c.row;
        ASSERT_EQ(content.plot.has_value(), c.plot) << c.row;
        if (c.plot) {
            EXPECT_EQ(content.plot->row, c.row);
            EXPECT_EQ(content.plot->value, table.Values(c.row)->value);
            EXPECT_EQ(content.plot->optimum.has_value(), c.optimum);
        }
        EXPECT_EQ(content.vibrationLines.empty(), c.row < 1 || c.row > 3) << c.row;
    }
}

TEST(ReportContent, TheDateInTheHeadingAndTheDocumentsName)
{
    ResultsTable table;
    table.Start();
    const report::Content dated = report::MakeContent(table, 1, '.', report::Time{2026, 3, 9, 14, 5});
    EXPECT_EQ(dated.programName, "Велтарон");
    EXPECT_EQ(dated.stamp, "09.03.2026, 14:05");
    EXPECT_EQ(dated.heading, "Сравнение вариантов шпиндельного узла — отчёт от 09.03.2026, 14:05");
    EXPECT_EQ(dated.documentName, "Отчёт Велтарон от 2026-03-09 14-05");
    EXPECT_EQ(dated.summary, "В таблице нет вариантов.");
    EXPECT_TRUE(dated.rows.empty());
    EXPECT_TRUE(dated.notes.empty());
    EXPECT_EQ(dated.plotCaption, "");
    EXPECT_EQ(dated.header.size(), std::size_t(report::kColumns));

    const report::Content late = report::MakeContent(table, 0, '.', report::Time{1999, 12, 31, 23, 59});
    EXPECT_EQ(late.stamp, "31.12.1999, 23:59");
    EXPECT_EQ(late.documentName, "Отчёт Велтарон от 1999-12-31 23-59");

    const report::Content undated = report::MakeContent(table, 0, '.', std::nullopt);
    EXPECT_EQ(undated.stamp, "");
    EXPECT_EQ(undated.heading, "Сравнение вариантов шпиндельного узла — отчёт от ");
    EXPECT_EQ(undated.documentName, "Отчёт Велтарон от ");
}

// The values the vibration is computed with, then its results: f1 of the
// worked example with a 5 kg tool of Jd = 0.01 kg·m² is 682.572 Hz (the
// vibration model's reference), 60·f1 = 40954.3 rpm.
TEST(ReportContent, TheVibrationOfThePlotsVariant)
{
    const ResultsTable table = TableOf({kWorkedComma}, ',');

    const report::Content starting = report::MakeContent(table, 1, ',', std::nullopt);
    ASSERT_GE(starting.vibrationLines.size(), 2u);
    EXPECT_EQ(
        starting.vibrationLines[0],
        "Колебания, вариант 1 (текущая строка таблицы), как на странице «Колебания» окна графика с её "
        "начальными значениями: ρ = 7850 кг/м³, m = 0 кг, Jd = 0 кг·м², ζ = 0,02, Kc = 200 кгс/мм², n_max = "
        "10000 об/мин; длины в мм, силы в кгс, время в с.");
    EXPECT_EQ(starting.vibrationLines[1].rfind("Собственные частоты: f1 = ", 0), 0u);

    report::VibrationFields fields = report::VibrationDefaults();
    fields.settings.mass.noseMass = 5;
    fields.settings.mass.noseInertia = 0.01;
    fields.settings.damping = 0.05;
    fields.speedLimit.reset();
    fields.fromWindow = true;
    const report::Content window = report::MakeContent(table, 1, ',', std::nullopt, fields);
    ASSERT_EQ(window.vibrationLines.size(), 5u);
    EXPECT_EQ(
        window.vibrationLines[0],
        "Колебания, вариант 1 (текущая строка таблицы), как на странице «Колебания» открытого окна графика: "
        "ρ = 7850 кг/м³, m = 5 кг, Jd = 0,01 кг·м², ζ = 0,05, Kc = 200 кгс/мм², n_max не задана; длины в "
        "мм, силы в кгс, время в с.");
    EXPECT_EQ(window.vibrationLines[1].rfind("Собственные частоты: f1 = 682,572 Гц, f2 = ", 0), 0u);
    EXPECT_EQ(window.vibrationLines[2], "Критическая частота вращения 60·f1 = 40954,3 об/мин.");
    EXPECT_EQ(window.vibrationLines[3].rfind("G(0) = jшп = 7,45944E-5 мм/кгс; жесткость носка 1/jшп = ", 0),
              0u);
    EXPECT_EQ(window.vibrationLines[4].rfind("min Re G = ", 0), 0u);
    ASSERT_TRUE(window.vibration);
    EXPECT_EQ(window.vibration->fields.settings.mass.noseMass, 5);
    // The optimum the plot window hands to its page.
    ASSERT_TRUE(window.vibration->stiffestSpan);
    EXPECT_EQ(window.vibration->stiffestSpan, window.plot->optimum->a);
}

} // namespace
