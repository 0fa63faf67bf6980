// Compiled into every program that links the plot windows' code itself (tests,
// benchmarks): the main window uses that code, and no module is loaded, so
// that there is one copy of each window class.

#include "ui/PlotWindowsModule.h"

namespace {
[[maybe_unused]] const bool linked = (UseLinkedPlotWindows(ModulePlotWindows()), true);
}
