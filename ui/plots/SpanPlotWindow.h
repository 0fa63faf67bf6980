#pragma once
// The window with the plot of one variant's jшп over one of its parameters
// (the span a first): the plot, the choice of the parameter and of a
// logarithmic axis, the range fields "от" and "до", the lines with the
// variant's value and the optimal span (or which way jшп goes), the variant
// under a force P with its limits, the parts' shares and the levers, and
// "Сохранить как…". Not modal; the main window creates it at the first plot
// and shows the next row in the same window.

#include "calc/ParameterCurve.h"
#include "calc/SpindleLoad.h"
#include "chart/SpanPlotView.h"
#include "ui/plots/SpanPlot.h"

#include "platform/Edit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

class QLabel;
class TVibrationPage;

namespace Ui {
class TSpanPlotWindow;
}

class TSpanPlotWindow : public QWidget {
    Q_OBJECT

public:
    // The window's components, as its form (SpanPlotWindow.ui) names and makes them.
    SpanPlot* Plot;
    QLabel *ParameterLb, *FromLb, *ToLb, *VariantLb, *OptimumLb, *CurveNoteLb, *PLb, *YLimitLb, *ThetaLimitLb,
        *SharesLb, *ElasticitiesLb;
    QComboBox* ParameterCb;
    QCheckBox* LogAxisCb;
    TEdit *FromEd, *ToEd, *PEd, *YLimitEd, *ThetaLimitEd;
    QGroupBox *LoadBox, *LeversBox;
    QPushButton* SaveBtn;
    QGridLayout* LoadValuesLayout;
    // The pages: jшп (all of the above) and "Колебания".
    QTabWidget* PagesTw;
    TVibrationPage* VibrationPage;

    // Points of the plotted (and copied) curve.
    static constexpr int kCurvePoints = chart::SpanPlotView::kCurvePoints;

    explicit TSpanPlotWindow(QWidget* parent = nullptr);
    ~TSpanPlotWindow() override;

    // Shows the variant with its value S, over the chosen parameter's
    // starting range, and brings the window up; when it was not open, it
    // opens beside the main window or where it hides least of `table` (in
    // screen coordinates). Never fails: what cannot be computed (the optimum,
    // a tilt) says so in its place, and everything shown is this variant's.
    void ShowVariant(const SpindleParameters& variant, long double value, const QRect& table = {});

    // The plotted curve as tab-separated rows of number texts under the header
    // "<parameter>, jшп, T1, T2, T3".
    QString CurveText() const;

    SpindleParameter Parameter() const;

    // The value cells of the load: y, θ₁, θ (rows) at the variant and at the
    // optimal span (columns).
    QLabel* LoadValue(int row, int column) const { return loadValues_[row][column]; }

    // Asks for the picture's file name; empty when the user cancels. The
    // standard save dialog unless replaced.
    std::function<QString(QWidget* parent, const QString& suggested)> AskSaveFileName;

    // Event handlers.
    void RangeEdReturnPressed(QObject* Sender); // Enter in "от" or "до"
    void LoadEdReturnPressed(QObject* Sender);  // Enter in P, [y] or [θ]
    void ParameterCbChange(QObject* Sender);
    void LogAxisCbClick(QObject* Sender);
    void SaveBtnClick(QObject* Sender);
    void CopyClick(QObject* Sender); // Ctrl+C: a number field's selected text, else the page's numbers

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::unique_ptr<Ui::TSpanPlotWindow> ui_;
    struct LoadInput {
        long double P;
        std::optional<long double> yLimit, thetaLimit;
    };

    AxisScale Scale() const;
    // What the window shows, its numbers in the separator of the moment.
    chart::SpanPlotView& View() const;
    void ShowRange();
    void ShowPlot();
    void ShowLines();
    void ShowLoad();
    void ShowLevers();

    // The variant, its optimum, the parameter, scale and range, the curve and
    // the texts about them; mutable only for the separator, set at each use.
    mutable chart::SpanPlotView view_;
    std::optional<LoadInput> load_;
    QLabel* loadValues_[3][2] = {};
    QLabel* loadHeaders_[2] = {};
};

// The window's own file dialog: PNG or SVG, the suffix added when left out.
QString AskPlotFileName(QWidget* parent, const QString& suggested);
