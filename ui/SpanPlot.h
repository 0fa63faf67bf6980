#pragma once
// The plot of a variant's S over the span a: S as the main curve, its three
// parts T1, T2, T3 as thinner ones, with a legend, axes with round tick values
// in number texts, the variant's span and the optimal span marked on the curve.
// Vector drawing only, so it is as sharp at any scale and in an SVG file.

#include "calc/SpanCurve.h"

#include <QWidget>

#include <optional>
#include <vector>

class SpanPlot : public QWidget {
    Q_OBJECT

public:
    // A marked span and the value of S there.
    struct Mark {
        long double a, S;
    };

    explicit SpanPlot(QWidget* parent = nullptr);

    // What the plot shows: the points over `range` (evenly spaced, as sampled),
    // the variant's mark and, when there is one, the optimum's.
    void SetCurve(std::vector<SpanCurvePoint> points, SpanRange range, Mark variant,
                  std::optional<Mark> optimum);

    const std::vector<SpanCurvePoint>& Points() const { return points_; }
    SpanRange Range() const { return range_; }

    // Draws the whole plot into `area` of any paint device: the widget, an
    // image, an SVG file.
    void Paint(QPainter& painter, const QRectF& area) const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    std::vector<SpanCurvePoint> points_;
    SpanRange range_{1, 2};
    Mark variant_{0, 0};
    std::optional<Mark> optimum_;
    long double top_ = 1; // the S axis runs from 0 to a round value above the curve
};
