#pragma once
// The module's side of PlotWindows: the windows it holds.

#include "ui/PlotWindows.h"

const PlotWindows& ModulePlotWindows();
