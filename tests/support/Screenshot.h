#pragma once
// A window's picture kept for a look at it: saved as NAME-scaleN.png into
// VELTARON_SCREENSHOT_DIR when that is set, else nothing.

#include <QDir>
#include <QPixmap>
#include <QString>
#include <QWidget>

inline void SaveScreenshot(QWidget* window, const QString& name)
{
    const QString folder = qEnvironmentVariable("VELTARON_SCREENSHOT_DIR");
    if (folder.isEmpty())
        return;
    QDir().mkpath(folder);
    const QString scale = QString::number(window->devicePixelRatioF());
    window->grab().save(QDir(folder).filePath(QStringLiteral("%1-scale%2.png").arg(name, scale)));
}
