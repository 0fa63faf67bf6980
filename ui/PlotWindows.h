#pragma once
// The windows that the first window does not need - the plot of jшп over a and
// whatever links Qt Svg - live in the module veltaron-plots. The program loads
// it at the first use, so that a start loads neither their code nor Qt Svg.
// The main window knows them only through this interface.

#include "calc/Stiffness.h"

#include <functional>

class QObject;
class QString;
class QWidget;
class TSpanPlotWindow;

class PlotWindows {
public:
    using KeyPress = std::function<void(QObject* Sender, char32_t& Key)>;

    virtual ~PlotWindows() = default;

    // The plot of jшп over a, owned by `parent`; its range fields "от" and "до"
    // filter their keystrokes through `rangeKeyPress`.
    virtual TSpanPlotWindow* NewSpanPlotWindow(QWidget* parent, KeyPress rangeKeyPress) const = 0;
    // TSpanPlotWindow::ShowVariant.
    virtual void ShowSpanVariant(TSpanPlotWindow& window, const SpindleParameters& variant,
                                 long double value) const = 0;
};

// The windows: those linked into the program when there are (tests, benchmarks),
// else the module's, loaded at the first call and kept. Throws Exception with
// the module's file and the reason when it cannot be loaded.
const PlotWindows& LoadedPlotWindows();

// The program's own copy of the windows' code: no module is loaded.
void UseLinkedPlotWindows(const PlotWindows& windows);

// The module's file: beside the program as installed (relative to its folder),
// unless a test names another.
QString PlotWindowsModuleFile();
void UsePlotWindowsModuleFile(const QString& file);
