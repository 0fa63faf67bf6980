#pragma once
// The window with the plot of one variant's jшп over the span a: the plot, the
// range fields "от" and "до", "Сохранить как…", and two lines with the
// variant's and the optimal span's values. Not modal; the main window creates
// it at the first plot and shows the next row in the same window.

#include "calc/SpanCurve.h"
#include "ui/SpanPlot.h"
#include "ui_SpanPlotWindow.h"

#include <QWidget>

#include <functional>
#include <optional>

class TSpanPlotWindow : public QWidget, public Ui_TSpanPlotWindow {
    Q_OBJECT

public:
    // Points of the plotted (and copied) curve.
    static constexpr int kCurvePoints = 201;

    explicit TSpanPlotWindow(QWidget* parent = nullptr);

    // Shows the variant with its value S over the starting range, and brings
    // the window up. Computes everything first: a failure (the formula's fault
    // at the optimal span) changes nothing.
    void ShowVariant(const SpindleParameters& variant, long double value);

    // The plotted curve as tab-separated rows of number texts under the header
    // "a, jшп, T1, T2, T3".
    QString CurveText() const;

    // Asks for the picture's file name; empty when the user cancels. The
    // standard save dialog unless replaced.
    std::function<QString(QWidget* parent)> AskSaveFileName;

    // Event handlers.
    void RangeEdReturnPressed(QObject* Sender); // Enter in "от" or "до"
    void SaveBtnClick(QObject* Sender);
    void CopyClick(QObject* Sender); // Ctrl+C: a range field's selected text, else the curve

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void PlotRange(SpanRange range);

    SpindleParameters variant_{};
    long double value_ = 0;
    std::optional<SpanPlot::Mark> optimum_; // the optimal span and S there
};

// The window's own file dialog: PNG or SVG, the suffix added when left out.
QString AskPlotFileName(QWidget* parent);
