#include "ui/report/ReportContent.h"

namespace {

QString Text(const std::string& text) { return QString::fromStdString(text); }

QStringList Texts(const std::vector<std::string>& texts)
{
    QStringList list;
    list.reserve(static_cast<qsizetype>(texts.size()));
    for (const std::string& text : texts)
        list << Text(text);
    return list;
}

} // namespace

ReportContent ReportContentOf(const report::Content& content)
{
    ReportContent qt;
    qt.programName = Text(content.programName);
    qt.stamp = Text(content.stamp);
    qt.heading = Text(content.heading);
    qt.documentName = Text(content.documentName);
    qt.summary = Text(content.summary);
    qt.header = Texts(content.header);
    qt.rows.reserve(content.rows.size());
    for (const report::Row& row : content.rows)
        qt.rows.push_back({Texts(row.cells), row.maximum});
    qt.notes = Texts(content.notes);
    qt.plot = content.plot;
    qt.plotCaption = Text(content.plotCaption);
    qt.vibration = content.vibration;
    qt.vibrationLines = Texts(content.vibrationLines);
    return qt;
}

ReportContent MakeReportContent(const ResultsTable& table, int currentRow, char separator,
                                const QDateTime& when, const ReportVibrationFields& vibration)
{
    std::optional<report::Time> time;
    if (when.isValid()) {
        const QDate date = when.date();
        const QTime clock = when.time();
        time = report::Time{date.year(), date.month(), date.day(), clock.hour(), clock.minute()};
    }
    return ReportContentOf(report::MakeContent(table, currentRow, separator, time, vibration));
}
