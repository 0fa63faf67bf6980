#include "ui/PlotWindowsModule.h"

#include "ui/SpanPlotWindow.h"

namespace {
class TheWindows final : public PlotWindows {
public:
    TSpanPlotWindow* NewSpanPlotWindow(QWidget* parent, KeyPress rangeKeyPress) const override
    {
        auto* window = new TSpanPlotWindow(parent);
        for (TEdit* field : {window->FromEd, window->ToEd})
            field->OnKeyPress = rangeKeyPress;
        return window;
    }

    void ShowSpanVariant(TSpanPlotWindow& window, const SpindleParameters& variant,
                         long double value) const override
    {
        window.ShowVariant(variant, value);
    }
};
} // namespace

const PlotWindows& ModulePlotWindows()
{
    static const TheWindows windows;
    return windows;
}
