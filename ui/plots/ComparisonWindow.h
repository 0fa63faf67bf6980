#pragma once
// The window that compares several variants of the results table: their jшп
// over a on one plot, the range fields "от" and "до", "Сохранить как…", a line
// per variant with its span, its optimum and their values, and a word on the
// rows it leaves out. Not modal; the main window creates it at the first
// comparison and shows the next one in the same window.

#include "calc/SpanComparison.h"
#include "ui/plots/ComparisonPlot.h"

#include "platform/Edit.h"

#include <QLabel>
#include <QPushButton>
#include <QWidget>

#include <functional>
#include <memory>
#include <vector>

namespace Ui {
class TComparisonWindow;
}

class TComparisonWindow : public QWidget {
    Q_OBJECT

public:
    // The window's components, as its form (ComparisonWindow.ui) names and makes them.
    ComparisonPlot* Plot;
    QLabel *FromLb, *ToLb, *VariantsLb, *NotesLb;
    TEdit *FromEd, *ToEd;
    QPushButton* SaveBtn;

    // Points of each plotted (and copied) curve.
    static constexpr int kCurvePoints = 201;
    // Variants on one plot, each in a look of its own; of more, the first ones.
    static constexpr int kMaxVariants = ComparisonPlot::kStyles;

    explicit TComparisonWindow(QWidget* parent = nullptr);
    ~TComparisonWindow() override;

    // Shows the variants (the selected rows, in order) over the common range
    // and brings the window up; when it was not open, it opens beside the
    // main window or where it hides least of `table` (in screen coordinates).
    // Those without a curve are left out with a word; throws EConvertError,
    // changing nothing, when none has one.
    void ShowVariants(const std::vector<ComparedVariant>& variants, const QRect& table = {});

    // The common spans as tab-separated rows of number texts, one jшп column
    // per variant (empty where the formula faults), under a header line.
    QString GridText() const;

    // Asks for the picture's file name; empty when the user cancels. The
    // standard save dialog unless replaced.
    std::function<QString(QWidget* parent)> AskSaveFileName;

    // Event handlers.
    void RangeEdReturnPressed(QObject* Sender); // Enter in "от" or "до"
    void SaveBtnClick(QObject* Sender);
    void CopyClick(QObject* Sender); // Ctrl+C: a range field's selected text, else the grid

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::unique_ptr<Ui::TComparisonWindow> ui_;
    void PlotRange(SpanRange range);

    std::vector<ComparisonCurve> curves_; // not yet sampled
};

// The window's own file dialog: PNG or SVG, the suffix added when left out.
QString AskComparisonFileName(QWidget* parent);
