#pragma once
// The report's content (report/Content.h) in Qt's texts, as the layout and the
// painter take it.

#include "report/Content.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

using ReportVibrationFields = report::VibrationFields;
inline ReportVibrationFields ReportVibrationDefaults() { return report::VibrationDefaults(); }

inline constexpr int kReportColumns = report::kColumns;

struct ReportContent {
    struct Row {
        QStringList cells; // kReportColumns texts
        bool maximum = false;
    };
    using Point = report::Point;
    using Plot = report::Plot;
    using Vibration = report::Vibration;

    QString programName;
    QString stamp;        // the date and time of the report
    QString heading;      // what the report is, with its date and time
    QString documentName; // the printed document's, with no "." in it
    QString summary;      // the number of variants and the maximum
    QStringList header;   // kReportColumns titles
    std::vector<Row> rows;
    QStringList notes; // under the table: the marks' meanings, the empty cells' reasons
    std::optional<Plot> plot;
    QString plotCaption;                // also when there is no plot: why not
    std::optional<Vibration> vibration; // only where the page has a picture to draw
    QStringList vibrationLines;         // the values used, then the results or why there are none
};

// The same content with its UTF-8 texts as QStrings.
ReportContent ReportContentOf(const report::Content& content);

// report::MakeContent dated `when` in its own time (an invalid one: no date).
ReportContent MakeReportContent(const ResultsTable& table, int currentRow, char separator,
                                const QDateTime& when,
                                const ReportVibrationFields& vibration = ReportVibrationDefaults());
