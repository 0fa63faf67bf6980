#include "ui/PlotWindows.h"

#include "platform/Exceptions.h"

#include <QCoreApplication>
#include <QLibrary>
#include <QString>

#ifndef VELTARON_PLOTS_MODULE
#error "VELTARON_PLOTS_MODULE is set by the build: the module's path relative to the program's folder"
#endif

namespace {
const PlotWindows* linkedWindows = nullptr;
const PlotWindows* moduleWindows = nullptr;

QString& ChosenModuleFile()
{
    static QString file;
    return file;
}
} // namespace

void UseLinkedPlotWindows(const PlotWindows& windows) { linkedWindows = &windows; }

void UsePlotWindowsModuleFile(const QString& file) { ChosenModuleFile() = file; }

QString PlotWindowsModuleFile()
{
    if (!ChosenModuleFile().isEmpty())
        return ChosenModuleFile();
    return QCoreApplication::applicationDirPath() + QStringLiteral("/" VELTARON_PLOTS_MODULE);
}

const PlotWindows& LoadedPlotWindows()
{
    if (linkedWindows)
        return *linkedWindows;
    if (moduleWindows)
        return *moduleWindows;
    // Never unloaded: the windows made from it live until the program ends.
    QLibrary module(PlotWindowsModuleFile());
    if (!module.load())
        throw Exception(
            QStringLiteral("Окна графиков не загружены: %1").arg(module.errorString()).toStdString());
    using Entry = const PlotWindows* (*)();
    const auto entry = reinterpret_cast<Entry>(module.resolve("veltaron_plot_windows"));
    if (!entry)
        throw Exception(QStringLiteral("Окна графиков не загружены: в «%1» нет их точки входа")
                            .arg(module.fileName())
                            .toStdString());
    moduleWindows = entry();
    return *moduleWindows;
}
