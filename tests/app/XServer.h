#pragma once
// For tests of the real program on an X server: running the X tools, finding
// a window by its title, taking a screenshot.

#include <QImage>
#include <QProcess>
#include <QRect>
#include <QRegularExpression>
#include <QString>
#include <QStringList>

// The standard output of a tool that succeeded, or the empty text.
inline QString RunTool(const QString& program, const QStringList& arguments)
{
    QProcess process;
    process.start(program, arguments);
    process.waitForFinished(10000);
    return process.exitCode() == 0 ? QString::fromUtf8(process.readAllStandardOutput()) : QString();
}

struct ScreenWindow {
    QString id;   // empty when there is no such window
    QRect client; // as X sees it: below the frame, menu bar included
};

inline ScreenWindow FindWindow(const QString& title)
{
    const QString info = RunTool("xwininfo", {"-name", title});
    auto field = [&](const char* name) {
        const QRegularExpression pattern(QStringLiteral("%1:\\s+(-?\\d+)").arg(QLatin1String(name)));
        const auto match = pattern.match(info);
        return match.hasMatch() ? match.captured(1).toInt() : -1;
    };
    const auto id = QRegularExpression(QStringLiteral("Window id: (0x[0-9a-f]+)")).match(info);
    return {id.captured(1), QRect(field("Absolute upper-left X"), field("Absolute upper-left Y"),
                                  field("Width"), field("Height"))};
}

// The whole screen, also kept at `path` for a look; null when it failed.
inline QImage Screenshot(const QString& path)
{
    QImage shot;
    if (QProcess::execute("import", {"-window", "root", path}) != 0 || !shot.load(path))
        return {};
    return shot.convertToFormat(QImage::Format_RGB32);
}

inline void ClickAt(QPoint at)
{
    QProcess::execute("xdotool", {"mousemove", QString::number(at.x()), QString::number(at.y()), "click", "1"});
}
