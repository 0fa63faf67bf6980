#pragma once
// The plot of several variants' jшп over the span a on one pair of axes, laid
// out below the windows (chart/ComparisonLayout.h: a curve, colour, line and
// mark shape per variant, told apart in grey print too, the legend by the
// table's row number, each variant's own span as an open mark and its optimum
// as a filled one) and painted here. Vector drawing only: one paint routine
// for the screen, PNG and SVG.

#include "calc/SpanComparison.h"
#include "chart/ComparisonLayout.h"

#include "ui/plots/PlotWidget.h"

#include <QColor>
#include <QList>

#include <vector>

class ComparisonPlot : public PlotWidget {
    Q_OBJECT

public:
    // The curves that have a look of their own; the window shows no more.
    static constexpr int kStyles = chart::kComparisonStyles;

    using MarkShape = chart::MarkShape;
    struct CurveStyle {
        QColor colour;
        qreal width;
        QList<qreal> dashes; // in pen widths; empty: solid
        MarkShape shape;
    };
    // The look of the curve at `index` (0 the first), repeating after kStyles.
    static const CurveStyle& StyleOf(std::size_t index);
    // The legend's text for a table row.
    static QString LegendText(int row);

    explicit ComparisonPlot(QWidget* parent = nullptr);

    // What the plot shows: the curves, sampled over `range`.
    void SetCurves(std::vector<ComparisonCurve> curves, SpanRange range);

    const std::vector<ComparisonCurve>& Curves() const { return curves_; }
    SpanRange Range() const { return range_; }

    void Paint(QPainter& painter, const QRectF& area) const override;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

private:
    std::vector<ComparisonCurve> curves_;
    SpanRange range_{1, 2};
};
