#pragma once
// The plot of a variant's S over one of its parameters, laid out below the
// windows (chart/SpanPlotLayout.h: S and its three parts, the legend, the
// axes, the variant's and the optimum's marks, the note) and painted here.
// Vector drawing only, so it is as sharp at any scale and in an SVG file.

#include "calc/ParameterCurve.h"
#include "chart/SpanPlotLayout.h"

#include "ui/plots/PlotWidget.h"

#include <optional>
#include <vector>

class SpanPlot : public PlotWidget {
    Q_OBJECT

public:
    // A marked value of the parameter and the value of S there.
    using Mark = chart::SpanMark;

    explicit SpanPlot(QWidget* parent = nullptr);

    // What the plot shows.
    void SetCurve(chart::SpanCurve curve);
    // The same from its parts: the points over `range` (as sampled on that
    // scale), the horizontal axis's name, the variant's mark and, when there
    // is one, the optimum's; `note` is written across the plot when not empty.
    void SetCurve(std::vector<CurvePoint> points, CurveRange range, AxisScale scale, QString axisName,
                  Mark variant, std::optional<Mark> optimum, QString note = {});

    const chart::SpanCurve& Curve() const { return curve_; }
    const std::vector<CurvePoint>& Points() const { return curve_.points; }
    CurveRange Range() const { return curve_.range; }
    AxisScale Scale() const { return curve_.scale; }
    const QString& AxisName() const { return axisName_; }
    const QString& Note() const { return note_; }

    void Paint(QPainter& painter, const QRectF& area) const override;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

private:
    chart::SpanCurve curve_;
    QString axisName_ = QStringLiteral("a"); // the curve's texts as the window shows them
    QString note_;
};
