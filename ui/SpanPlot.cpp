#include "ui/SpanPlot.h"

#include "calc/NumberText.h"
#include "calc/RoundTicks.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

namespace {

constexpr qreal kPad = 10;        // around everything
constexpr qreal kTick = 4;        // tick mark length
constexpr qreal kGap = 3;         // between a tick and its text
constexpr qreal kSample = 30;     // a legend entry's line sample
constexpr qreal kMarkRadius = 5;
constexpr int kTicksWanted = 6;

// One curve: its legend text, colour and line. Dark, saturated colours that
// read on a light base and stay apart for most kinds of colour blindness; the
// three parts also differ by their dashes.
struct CurveStyle {
    const char* legend;
    QColor colour;
    qreal width;
    QList<qreal> dashes; // empty: solid
    long double StiffnessTerms::*term;
};

const CurveStyle kCurves[] = {
    {"jшп", QColor(0x1f, 0x4e, 0x9e), 2.5, {}, &StiffnessTerms::S},
    {"передняя опора", QColor(0xc0, 0x50, 0x00), 1.5, {5, 3}, &StiffnessTerms::T1},
    {"задняя опора", QColor(0x1b, 0x7a, 0x3e), 1.5, {1.5, 2.5}, &StiffnessTerms::T2},
    {"изгиб шпинделя", QColor(0x8a, 0x2b, 0x8e), 1.5, {8, 2.5, 2, 2.5}, &StiffnessTerms::T3},
};

QPen CurvePen(const CurveStyle& style)
{
    QPen pen(style.colour, style.width, Qt::SolidLine, Qt::FlatCap, Qt::RoundJoin);
    if (!style.dashes.isEmpty())
        pen.setDashPattern(style.dashes);
    return pen;
}

QString NumberText(long double value) { return QString::fromStdString(FormatNumberText(value)); }

struct TickLabel {
    long double value;
    QString text;
};

std::vector<TickLabel> Ticks(long double low, long double high)
{
    std::vector<TickLabel> labels;
    for (long double value : RoundTicks(low, high, kTicksWanted))
        labels.push_back({value, NumberText(value)});
    return labels;
}

// Where a value falls between two ends of an axis, as a fraction; computed in
// the numbers' own format, which holds values far beyond a double's range.
qreal Fraction(long double value, long double low, long double high)
{
    return static_cast<qreal>((value - low) / (high - low));
}

} // namespace

SpanPlot::SpanPlot(QWidget* parent) : QWidget(parent)
{
    setFocusPolicy(Qt::StrongFocus); // so Ctrl+C can come from the plot itself
    setAttribute(Qt::WA_OpaquePaintEvent);
}

QSize SpanPlot::sizeHint() const { return {640, 400}; }

QSize SpanPlot::minimumSizeHint() const { return {360, 220}; }

void SpanPlot::SetCurve(std::vector<SpanCurvePoint> points, SpanRange range, Mark variant,
                        std::optional<Mark> optimum)
{
    points_ = std::move(points);
    range_ = range;
    variant_ = variant;
    optimum_ = optimum;

    // Every part is positive, so S is the largest curve and the axis starts at 0.
    long double highest = 0;
    for (const SpanCurvePoint& point : points_)
        highest = std::max(highest, point.terms.S);
    top_ = 1;
    if (std::isfinite(highest) && highest > 0) {
        const long double step = RoundTickStep(0, highest, kTicksWanted);
        top_ = std::ceil(highest / step) * step;
        if (!std::isfinite(top_) || top_ < highest)
            top_ = highest;
    }
    update();
}

void SpanPlot::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    Paint(painter, rect());
}

void SpanPlot::Paint(QPainter& painter, const QRectF& area) const
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setFont(font());
    const QFontMetricsF metrics(font());
    const qreal lineHeight = metrics.height();
    const QColor text = palette().color(QPalette::Text);
    painter.fillRect(area, palette().color(QPalette::Base));

    // The legend: one row of entries above the plot, wrapped when narrow.
    struct Entry {
        const CurveStyle* style;
        QPointF at;
    };
    std::vector<Entry> legend;
    qreal x = area.left() + kPad, y = area.top() + kPad;
    for (const CurveStyle& style : kCurves) {
        const qreal width = kSample + kGap * 2 + metrics.horizontalAdvance(QString::fromUtf8(style.legend));
        if (x > area.left() + kPad && x + width > area.right() - kPad) {
            x = area.left() + kPad;
            y += lineHeight + 2;
        }
        legend.push_back({&style, {x, y}});
        x += width + 3 * kPad;
    }
    const qreal legendBottom = y + lineHeight;

    const std::vector<TickLabel> aTicks = Ticks(range_.from, range_.to);
    const std::vector<TickLabel> sTicks = Ticks(0, top_);
    qreal sTextWidth = 0;
    for (const TickLabel& tick : sTicks)
        sTextWidth = std::max(sTextWidth, metrics.horizontalAdvance(tick.text));
    const QString aName = QStringLiteral("a");
    const QString sName = QStringLiteral("jшп");
    const qreal lastAHalf = aTicks.empty() ? 0 : metrics.horizontalAdvance(aTicks.back().text) / 2;

    QRectF plot;
    plot.setLeft(area.left() + kPad + sTextWidth + kGap + kTick);
    plot.setTop(legendBottom + kPad + lineHeight + kGap);
    plot.setRight(area.right() - kPad - std::max(lastAHalf, metrics.horizontalAdvance(aName) + 2 * kGap));
    plot.setBottom(area.bottom() - kPad - lineHeight - kGap - kTick);
    if (plot.width() < 10 || plot.height() < 10) {
        painter.restore();
        return;
    }
    auto X = [&](long double a) { return plot.left() + Fraction(a, range_.from, range_.to) * plot.width(); };
    auto Y = [&](long double s) { return plot.bottom() - Fraction(s, 0, top_) * plot.height(); };

    // The grid, the axes, their ticks and names.
    QColor gridColour = text;
    gridColour.setAlphaF(0.12f);
    painter.setPen(QPen(gridColour, 1));
    for (const TickLabel& tick : aTicks)
        painter.drawLine(QPointF(X(tick.value), plot.top()), QPointF(X(tick.value), plot.bottom()));
    for (const TickLabel& tick : sTicks)
        painter.drawLine(QPointF(plot.left(), Y(tick.value)), QPointF(plot.right(), Y(tick.value)));

    painter.setPen(QPen(text, 1));
    painter.drawLine(plot.bottomLeft(), plot.bottomRight());
    painter.drawLine(plot.bottomLeft(), plot.topLeft());
    for (const TickLabel& tick : aTicks) {
        const qreal at = X(tick.value);
        painter.drawLine(QPointF(at, plot.bottom()), QPointF(at, plot.bottom() + kTick));
        const qreal width = metrics.horizontalAdvance(tick.text);
        painter.drawText(QRectF(at - width / 2, plot.bottom() + kTick + kGap, width, lineHeight),
                         Qt::AlignCenter, tick.text);
    }
    for (const TickLabel& tick : sTicks) {
        const qreal at = Y(tick.value);
        painter.drawLine(QPointF(plot.left() - kTick, at), QPointF(plot.left(), at));
        painter.drawText(QRectF(area.left() + kPad, at - lineHeight / 2, sTextWidth, lineHeight),
                         Qt::AlignRight | Qt::AlignVCenter, tick.text);
    }
    painter.drawText(QRectF(plot.right() + 2 * kGap, plot.bottom() - lineHeight, area.right(), lineHeight),
                     Qt::AlignLeft | Qt::AlignVCenter, aName);
    painter.drawText(QRectF(plot.left(), plot.top() - kGap - lineHeight, area.right(), lineHeight),
                     Qt::AlignLeft | Qt::AlignVCenter, sName);

    // The curves, S last so it lies on top of its parts.
    painter.save();
    painter.setClipRect(plot.adjusted(-3, -3, 3, 3));
    QPolygonF line;
    line.reserve(static_cast<qsizetype>(points_.size()));
    for (auto style = std::rbegin(kCurves); style != std::rend(kCurves); ++style) {
        line.clear();
        for (const SpanCurvePoint& point : points_)
            line << QPointF(X(point.a), Y(point.terms.*style->term));
        painter.setPen(CurvePen(*style));
        painter.drawPolyline(line);
    }

    // The variant as an open ring, the optimum as a filled dot, each with a
    // guide down to the a axis.
    auto mark = [&](const Mark& at, bool filled) {
        if (at.a < range_.from || at.a > range_.to || !(at.S >= 0 && at.S <= top_))
            return;
        const QPointF centre(X(at.a), Y(at.S));
        QPen guide(text, 1, Qt::DashLine);
        guide.setColor(QColor(text.red(), text.green(), text.blue(), 110));
        painter.setPen(guide);
        painter.drawLine(centre + QPointF(0, kMarkRadius), QPointF(centre.x(), plot.bottom()));
        painter.setPen(QPen(kCurves[0].colour, 2));
        painter.setBrush(filled ? QBrush(kCurves[0].colour) : palette().brush(QPalette::Base));
        painter.drawEllipse(centre, kMarkRadius, kMarkRadius);
    };
    mark(variant_, false);
    if (optimum_)
        mark(*optimum_, true);
    painter.restore();

    // The legend last, in its own band above the plot.
    for (const Entry& entry : legend) {
        const qreal middle = entry.at.y() + lineHeight / 2;
        painter.setPen(CurvePen(*entry.style));
        painter.drawLine(QPointF(entry.at.x(), middle), QPointF(entry.at.x() + kSample, middle));
        painter.setPen(text);
        painter.drawText(QRectF(entry.at.x() + kSample + 2 * kGap, entry.at.y(), area.right(), lineHeight),
                         Qt::AlignLeft | Qt::AlignVCenter, QString::fromUtf8(entry.style->legend));
    }
    painter.restore();
}
