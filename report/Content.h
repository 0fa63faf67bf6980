#pragma once
// What a report of the results table says, before anything is laid out or
// painted: the texts of every row with its optimum, the marks, the notes under
// the table, the variant of the plot and its vibration. Taken from the table at
// the moment of the command, so a preview repainted later shows the same
// report. Every text is UTF-8.

#include "calc/ResultsTable.h"
#include "calc/Stiffness.h"
#include "calc/vibration/VibrationAnalysis.h"
#include "report/Stamp.h"

#include <optional>
#include <string>
#include <vector>

namespace report {

// The values the vibration is computed with: those of the plot window's page
// "Колебания" when it is open for the variant, else the page's starting ones.
struct VibrationFields {
    vibration::VibrationSettings settings; // ρ, m, Jd, ζ, Kc
    std::optional<double> speedLimit;      // n_max, rpm; none when the field is empty
    bool logarithmic = true;               // the picture's axes
    bool fromWindow = false;
};
// The page's fields as they start.
VibrationFields VibrationDefaults();

// The report table's columns: the row number, the results table's eight, the
// optimal span and jшп there.
inline constexpr int kColumns = ResultsTable::ColCount + 3;

// A span and jшп there.
struct Point {
    long double a, S;
};

struct Row {
    std::vector<std::string> cells; // kColumns texts
    bool maximum = false;
};

struct Plot {
    int row; // data row of the results table
    SpindleParameters parameters;
    long double value;
    std::optional<Point> optimum;
};

// The vibration of the plot's variant as the plot window's page "Колебания"
// computes it.
struct Vibration {
    SpindleParameters parameters;
    std::optional<long double> stiffestSpan; // as the plot window gives it to the page
    VibrationFields fields;
};

struct Content {
    std::string programName;
    std::string stamp;   // the date and time of the report
    std::string heading; // what the report is, with its date and time
    // The name of the printed document, which a print dialog offers as the PDF
    // file's name: with no "." in it, which the dialog would take for the start
    // of an extension.
    std::string documentName;
    std::string summary;             // the number of variants and the maximum
    std::vector<std::string> header; // kColumns titles
    std::vector<Row> rows;
    std::vector<std::string> notes; // under the table: the marks' meanings, the empty cells' reasons
    std::optional<Plot> plot;
    std::string plotCaption;                 // also when there is no plot: why not
    std::optional<Vibration> vibration;      // only where the page has a picture to draw
    std::vector<std::string> vibrationLines; // the values used, then the results or why there are none
};

// The report of `table` with `currentRow` (a data row, or 0 for none) as the
// plot's variant, its vibration computed with `vibration`, number texts with
// `separator`, dated `when` (with no date, its date texts are empty). Never
// throws for a formula fault: a row whose optimum cannot be computed gets
// empty optimum cells with a note saying why.
Content MakeContent(const ResultsTable& table, int currentRow, char separator,
                    const std::optional<Time>& when, const VibrationFields& vibration = VibrationDefaults());

// The optimal span of a variant and jшп there, or why there is none.
struct OptimumOrReason {
    std::optional<Point> point;
    std::string reason; // empty when there is a point
};
OptimumOrReason OptimumOfVariant(const SpindleParameters& p);

} // namespace report
