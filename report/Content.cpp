#include "report/Content.h"

#include "calc/NumberText.h"
#include "calc/OptimalSpan.h"
#include "calc/SpanComparison.h"
#include "report/VibrationTexts.h"

#include <algorithm>

namespace report {

namespace {

const std::string kNoCurve =
    "у варианта нет кривой jшп по a (нужны a, j1, j2 больше 0, b не меньше 0, d1 шире do), оптимума нет";
const std::string kNoDependence = "при b = 0 jшп не зависит от a, оптимума нет";
const std::string kOutOfRange = "оптимальное расстояние вне диапазона чисел";

// The first row with the largest value, as the results table picks its maximum:
// a later row wins only when strictly greater.
int MaximumRow(const ResultsTable& table)
{
    int maximum = 0;
    for (int row = 1; row <= table.RowCounter(); ++row)
        if (maximum == 0 || table.Values(maximum)->value < table.Values(row)->value)
            maximum = row;
    return maximum;
}

// The vibration lines of `p` (data row `row`) and, where the page draws one,
// what its picture needs.
void AddVibration(Content& content, int row, const SpindleParameters& p,
                  std::optional<long double> stiffestSpan, const VibrationFields& fields, char separator)
{
    const vibration::VibrationSettings& settings = fields.settings;
    auto shortText = [separator](double value) { return VibrationShortText(value, separator); };
    content.vibrationLines.push_back(
        "Колебания, вариант " + std::to_string(row) +
        " (текущая строка таблицы), как на странице «Колебания» " +
        (fields.fromWindow ? "открытого окна графика" : "окна графика с её начальными значениями") +
        ": ρ = " + shortText(settings.mass.density) + " кг/м³, m = " + shortText(settings.mass.noseMass) +
        " кг, Jd = " + shortText(settings.mass.noseInertia) + " кг·м², ζ = " + shortText(settings.damping) +
        ", Kc = " + shortText(settings.cuttingForce) + " кгс/мм², " +
        (fields.speedLimit ? "n_max = " + shortText(*fields.speedLimit) + " об/мин"
                           : std::string("n_max не задана")) +
        "; длины в мм, силы в кгс, время в с.");
    const vibration::VibrationResult result = vibration::AnalyseVibration(p, settings, true);
    const VibrationTexts texts =
        VibrationTextsOf(result, settings.cuttingForce, fields.speedLimit, separator);
    for (const std::string* line : {&texts.frequencies, &texts.criticalSpeed, &texts.statics, &texts.chatter})
        if (!line->empty())
            content.vibrationLines.push_back(*line + '.');
    if (result.fault || !result.receptance)
        content.vibrationLines.back() += " Рисунка колебаний нет.";
    else
        content.vibration = Vibration{p, stiffestSpan, fields};
}

} // namespace

VibrationFields VibrationDefaults()
{
    VibrationFields fields;
    fields.settings.cuttingForce = kVibrationDefaultCuttingForce;
    fields.speedLimit = kVibrationDefaultSpeedLimit;
    return fields;
}

OptimumOrReason OptimumOfVariant(const SpindleParameters& p)
{
    const VariantOptimum optimum = OptimumOf(p);
    switch (optimum.missing) {
    case MissingOptimum::None: return {Point{optimum.optimum->a, optimum.optimum->S}, {}};
    case MissingOptimum::NoCurve: return {std::nullopt, kNoCurve};
    case MissingOptimum::NoOverhang: return {std::nullopt, kNoDependence};
    case MissingOptimum::OutOfRange: return {std::nullopt, kOutOfRange};
    case MissingOptimum::FormulaFault: break;
    }
    return {std::nullopt, "jшп при оптимальном расстоянии не вычисляется: " + optimum.fault};
}

Content MakeContent(const ResultsTable& table, int currentRow, char separator,
                    const std::optional<Time>& when, const VibrationFields& vibration)
{
    auto text = [separator](long double value) { return FormatNumberText(value, separator); };
    Content content;
    content.programName = "Велтарон";
    content.stamp = when ? StampText(*when) : std::string();
    content.heading = "Сравнение вариантов шпиндельного узла — отчёт от " + content.stamp;
    content.documentName = "Отчёт Велтарон от " + (when ? FileStampText(*when) : std::string());
    content.header.push_back("№");
    for (int col = 0; col < ResultsTable::ColCount; ++col)
        content.header.emplace_back(col < kParameterColumns ? kParameterNames[col] : kResultName);
    content.header.push_back("a опт");
    content.header.push_back("jшп опт");

    const int rowCount = table.RowCounter();
    const int maximum = MaximumRow(table);
    std::vector<std::string> reasons; // each footnote once, numbered in order of first use
    auto mark = [&reasons](const std::string& reason) {
        auto found = std::find(reasons.begin(), reasons.end(), reason);
        if (found == reasons.end())
            found = reasons.insert(reasons.end(), reason);
        return "(" + std::to_string(found - reasons.begin() + 1) + ")";
    };

    content.rows.reserve(static_cast<std::size_t>(rowCount));
    for (int row = 1; row <= rowCount; ++row) {
        Row line;
        line.maximum = row == maximum;
        line.cells.reserve(kColumns);
        line.cells.push_back(std::to_string(row) + (line.maximum ? "*" : ""));
        for (int col = 0; col < ResultsTable::ColCount; ++col)
            line.cells.emplace_back(table.Cell(col, row));
        const OptimumOrReason optimum = OptimumOfVariant(table.Values(row)->parameters);
        if (optimum.point) {
            line.cells.push_back(text(optimum.point->a));
            line.cells.push_back(text(optimum.point->S));
        } else {
            line.cells.push_back(mark(optimum.reason));
            line.cells.emplace_back();
        }
        content.rows.push_back(std::move(line));
    }

    if (rowCount == 0) {
        content.summary = "В таблице нет вариантов.";
    } else {
        content.summary = "Вариантов: " + std::to_string(rowCount) + ". Наибольшее значение jшп: " +
                          std::string(table.Cell(ResultsTable::ResultColumn, maximum)) + " (вариант " +
                          std::to_string(maximum) + ").";
        content.notes.push_back("* — вариант с наибольшим значением jшп.");
        content.notes.push_back("a опт — оптимальное расстояние между опорами, при котором jшп "
                                "наименьшее; jшп опт — значение jшп при нём.");
        for (std::size_t i = 0; i < reasons.size(); ++i)
            content.notes.push_back("(" + std::to_string(i + 1) + ") — " + reasons[i] + ".");
    }

    if (const ResultsTable::RowValues* values = table.Values(currentRow)) {
        const SpindleParameters& p = values->parameters;
        const std::string variant = "вариант " + std::to_string(currentRow) + " (текущая строка таблицы)";
        std::optional<long double> stiffestSpan;
        if (HasSpanCurve(p.a, p.b, p.j1, p.j2, p.d1, p.do_)) {
            const OptimumOrReason optimum = OptimumOfVariant(p);
            if (optimum.point) // as the plot window gives it to its page
                stiffestSpan = optimum.point->a;
            content.plot = Plot{currentRow, p, values->value, optimum.point};
            content.plotCaption =
                "jшп по a, " + variant + ": a = " + text(p.a) + ", jшп = " + text(values->value);
            if (optimum.point)
                content.plotCaption += "; оптимальное расстояние a = " + text(optimum.point->a) +
                                       ", jшп = " + text(optimum.point->S);
            else
                content.plotCaption += "; " + optimum.reason;
            content.plotCaption += '.';
        } else {
            content.plotCaption = "Графика jшп по a нет: " + variant + " — " + kNoCurve + ".";
        }
        AddVibration(content, currentRow, p, stiffestSpan, vibration, separator);
    } else if (rowCount > 0) {
        content.plotCaption = "Текущая строка таблицы не выбрана: графика jшп по a нет.";
    }
    return content;
}

} // namespace report
