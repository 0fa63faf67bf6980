// The entry point of the module veltaron-plots, found by name by LoadedPlotWindows.

#include "ui/PlotWindowsModule.h"

#include <QtGlobal>

extern "C" Q_DECL_EXPORT const PlotWindows* veltaron_plot_windows() { return &ModulePlotWindows(); }
