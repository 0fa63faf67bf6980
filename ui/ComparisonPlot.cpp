#include "ui/ComparisonPlot.h"

#include "calc/NumberText.h"
#include "calc/RoundTicks.h"
#include "platform/DecimalSeparator.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <QStyle>
#include <QStyleOptionFocusRect>

#include <algorithm>
#include <cmath>

namespace {

constexpr qreal kPad = 10;    // around everything
constexpr qreal kTick = 4;    // tick mark length
constexpr qreal kGap = 3;     // between a tick and its text
constexpr qreal kSample = 34; // a legend entry's line sample
constexpr qreal kMarkRadius = 4.5;
constexpr int kTicksWanted = 6;

// Dark colours of different lightness, so that neighbours in the legend stay
// apart in grey print, and each with a dash pattern and mark of its own.
const ComparisonPlot::CurveStyle kStyleTable[ComparisonPlot::kStyles] = {
    {QColor(0x1f, 0x4e, 0x9e), 2.5, {}, ComparisonPlot::MarkShape::Circle},
    {QColor(0xc0, 0x50, 0x00), 2, {5, 2}, ComparisonPlot::MarkShape::Square},
    {QColor(0x1b, 0x7a, 0x3e), 2, {1, 1.5}, ComparisonPlot::MarkShape::Triangle},
    {QColor(0x8a, 0x2b, 0x8e), 2, {7, 2, 1.5, 2}, ComparisonPlot::MarkShape::Diamond},
    {QColor(0x20, 0x20, 0x20), 1.5, {10, 3}, ComparisonPlot::MarkShape::Circle},
    {QColor(0xd0, 0x1c, 0x5b), 2, {3, 3}, ComparisonPlot::MarkShape::Square},
    {QColor(0x00, 0x7c, 0x8a), 2.5, {7, 2, 1.5, 2, 1.5, 2}, ComparisonPlot::MarkShape::Triangle},
    {QColor(0x7a, 0x5c, 0x00), 2, {12, 2, 4, 2}, ComparisonPlot::MarkShape::Diamond},
    {QColor(0x5a, 0x3f, 0xc0), 1.5, {1, 3}, ComparisonPlot::MarkShape::Circle},
    {QColor(0x6b, 0x7a, 0x00), 2, {10, 2, 1.5, 2, 1.5, 2, 1.5, 2}, ComparisonPlot::MarkShape::Square},
    {QColor(0xa0, 0x30, 0x20), 2.5, {2.5, 1.5}, ComparisonPlot::MarkShape::Triangle},
    {QColor(0x50, 0x60, 0x70), 2, {14, 4}, ComparisonPlot::MarkShape::Diamond},
};

QPen CurvePen(const ComparisonPlot::CurveStyle& style)
{
    QPen pen(style.colour, style.width, Qt::SolidLine, Qt::FlatCap, Qt::BevelJoin);
    if (!style.dashes.isEmpty())
        pen.setDashPattern(style.dashes);
    return pen;
}

// A polyline drawn in short pieces: the rasterizer's cost grows with the
// square of the cells one outline covers on a scan line, and a flat stretch
// of a curve covers hundreds. Each piece's dashes go on where the last one's
// ended. (The plot of one variant draws its curves the same way.)
void DrawPolylineInPieces(QPainter& painter, QPen pen, const QPolygonF& line)
{
    constexpr qsizetype kPiece = 8;
    qreal length = 0;
    for (qsizetype start = 0; start + 1 < line.size(); start += kPiece) {
        const qsizetype count = std::min(kPiece + 1, line.size() - start);
        pen.setDashOffset(length / pen.widthF());
        painter.setPen(pen);
        painter.drawPolyline(line.constData() + start, static_cast<int>(count));
        if (pen.style() != Qt::SolidLine)
            for (qsizetype i = start + 1; i < start + count; ++i)
                length += QLineF(line[i - 1], line[i]).length();
    }
}

void DrawMark(QPainter& painter, QPointF centre, const ComparisonPlot::CurveStyle& style, bool filled,
              const QBrush& base)
{
    const qreal r = kMarkRadius;
    painter.setPen(QPen(style.colour, 1.8, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    painter.setBrush(filled ? QBrush(style.colour) : base);
    switch (style.shape) {
    case ComparisonPlot::MarkShape::Circle: painter.drawEllipse(centre, r, r); break;
    case ComparisonPlot::MarkShape::Square:
        painter.drawRect(QRectF(centre - QPointF(r * 0.9, r * 0.9), QSizeF(r * 1.8, r * 1.8)));
        break;
    case ComparisonPlot::MarkShape::Triangle: {
        const QPointF corners[] = {centre + QPointF(0, -r * 1.2), centre + QPointF(r * 1.1, r * 0.8),
                                   centre + QPointF(-r * 1.1, r * 0.8)};
        painter.drawPolygon(corners, 3);
        break;
    }
    case ComparisonPlot::MarkShape::Diamond: {
        const QPointF corners[] = {centre + QPointF(0, -r * 1.25), centre + QPointF(r * 1.05, 0),
                                   centre + QPointF(0, r * 1.25), centre + QPointF(-r * 1.05, 0)};
        painter.drawPolygon(corners, 4);
        break;
    }
    }
}

QString NumberText(long double value)
{
    return QString::fromStdString(FormatNumberText(value, DecimalSeparator()));
}

struct TickLabel {
    long double value;
    QString text;
};

std::vector<TickLabel> Ticks(long double low, long double high, int wanted)
{
    std::vector<TickLabel> labels;
    for (long double value : RoundTicks(low, high, wanted))
        labels.push_back({value, NumberText(value)});
    return labels;
}

// The a axis's ticks, fewer where their texts would not fit side by side.
std::vector<TickLabel> SpanTicks(long double low, long double high, qreal length,
                                 const QFontMetricsF& metrics)
{
    for (int wanted = kTicksWanted;; --wanted) {
        std::vector<TickLabel> labels = Ticks(low, high, wanted);
        qreal widest = 0;
        for (const TickLabel& tick : labels)
            widest = std::max(widest, metrics.horizontalAdvance(tick.text));
        if (wanted == 1 || static_cast<qreal>(labels.size()) * (widest + 2 * kPad) <= length)
            return labels;
    }
}

// Where a value falls between two ends of an axis, as a fraction, computed in
// the numbers' own format; kept near the plot, so that no coordinate handed to
// the painter is out of all proportion.
qreal Fraction(long double value, long double low, long double high)
{
    const long double fraction = (value - low) / (high - low);
    return static_cast<qreal>(std::clamp(fraction, -1.0L, 2.0L));
}

} // namespace

const ComparisonPlot::CurveStyle& ComparisonPlot::StyleOf(std::size_t index)
{
    return kStyleTable[index % kStyles];
}

QString ComparisonPlot::LegendText(int row) { return QStringLiteral("строка %1").arg(row); }

ComparisonPlot::ComparisonPlot(QWidget* parent) : QWidget(parent)
{
    setFocusPolicy(Qt::StrongFocus); // so Ctrl+C can come from the plot itself
    setAttribute(Qt::WA_OpaquePaintEvent);
}

QSize ComparisonPlot::sizeHint() const { return {720, 440}; }

QSize ComparisonPlot::minimumSizeHint() const { return {380, 240}; }

void ComparisonPlot::SetCurves(std::vector<ComparisonCurve> curves, SpanRange range)
{
    curves_ = std::move(curves);
    range_ = range;

    // Every value is positive, so the axis starts at 0 and ends at a round
    // value with some room above the highest curve.
    long double highest = 0;
    for (const ComparisonCurve& curve : curves_)
        for (const SpanCurvePoint& point : curve.points)
            highest = std::max(highest, point.terms.S);
    top_ = 1;
    if (std::isfinite(highest) && highest > 0) {
        const long double room = highest * 1.05L;
        // A multiple of the step that the ticks of [0, top] will use, so the
        // axis ends at a labelled tick; two or three rounds settle it.
        long double top = room;
        for (int round = 0; round < 4 && std::isfinite(top); ++round) {
            const long double step = RoundTickStep(0, top, kTicksWanted);
            const long double next = std::ceil(room / step) * step;
            if (!std::isfinite(next) || next == top)
                break;
            top = next;
        }
        top_ = std::isfinite(top) && top >= highest ? top : highest;
    }
    update();
}

void ComparisonPlot::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    Paint(painter, rect());
    if (hasFocus()) { // on the screen only, not in a saved picture
        QStyleOptionFocusRect frame;
        frame.initFrom(this);
        frame.rect = rect().adjusted(2, 2, -2, -2);
        frame.backgroundColor = palette().color(QPalette::Base);
        style()->drawPrimitive(QStyle::PE_FrameFocusRect, &frame, &painter, this);
    }
}

void ComparisonPlot::focusInEvent(QFocusEvent* event)
{
    QWidget::focusInEvent(event);
    update();
}

void ComparisonPlot::focusOutEvent(QFocusEvent* event)
{
    QWidget::focusOutEvent(event);
    update();
}

void ComparisonPlot::Paint(QPainter& painter, const QRectF& area) const
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setFont(font());
    const QFontMetricsF metrics(font());
    const qreal lineHeight = metrics.height();
    const QColor text = palette().color(QPalette::Text);
    painter.fillRect(area, palette().color(QPalette::Base));

    // The legend: rows of entries above the plot, in the table's order,
    // wrapped where the next would not fit.
    std::vector<QPointF> legend;
    qreal x = area.left() + kPad, y = area.top() + kPad;
    for (const ComparisonCurve& curve : curves_) {
        const qreal width = kSample + 2 * kGap + metrics.horizontalAdvance(LegendText(curve.row));
        if (x > area.left() + kPad && x + width > area.right() - kPad) {
            x = area.left() + kPad;
            y += lineHeight + 4;
        }
        legend.emplace_back(x, y);
        x += width + 2 * kPad;
    }
    const qreal legendBottom = curves_.empty() ? area.top() : y + lineHeight;

    const std::vector<TickLabel> sTicks = Ticks(0, top_, kTicksWanted);
    qreal sTextWidth = 0;
    for (const TickLabel& tick : sTicks)
        sTextWidth = std::max(sTextWidth, metrics.horizontalAdvance(tick.text));
    const std::vector<TickLabel> aTicks =
        SpanTicks(range_.from, range_.to, area.width() - 3 * kPad - sTextWidth, metrics);
    const QString aName = QStringLiteral("a");
    const QString sName = QStringLiteral("jшп");
    const qreal lastAHalf = aTicks.empty() ? 0 : metrics.horizontalAdvance(aTicks.back().text) / 2;

    QRectF plot;
    plot.setLeft(area.left() + kPad + sTextWidth + kGap + kTick);
    // The jшп axis's name above the axis, clear of the top tick's text.
    plot.setTop(legendBottom + kPad + lineHeight * 1.5 + kGap);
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
    painter.drawText(QRectF(plot.left(), plot.top() - kGap - lineHeight * 1.5, area.right(), lineHeight),
                     Qt::AlignLeft | Qt::AlignVCenter, sName);

    // The curves, the first on top; then every variant's marks above all curves.
    painter.save();
    painter.setClipRect(plot.adjusted(-kMarkRadius - 2, -kMarkRadius - 2, kMarkRadius + 2, kMarkRadius + 2));
    QPolygonF line;
    for (std::size_t i = curves_.size(); i-- > 0;) {
        line.clear();
        line.reserve(static_cast<qsizetype>(curves_[i].points.size()));
        for (const SpanCurvePoint& point : curves_[i].points)
            line << QPointF(X(point.a), Y(point.terms.S));
        painter.setBrush(Qt::NoBrush);
        DrawPolylineInPieces(painter, CurvePen(StyleOf(i)), line);
    }
    const QBrush base = palette().brush(QPalette::Base);
    auto mark = [&](const SpanPoint& at, std::size_t i, bool filled) {
        if (at.a >= range_.from && at.a <= range_.to && at.S >= 0 && at.S <= top_)
            DrawMark(painter, QPointF(X(at.a), Y(at.S)), StyleOf(i), filled, base);
    };
    for (std::size_t i = curves_.size(); i-- > 0;) {
        mark(curves_[i].variant, i, false);
        if (curves_[i].optimum.optimum)
            mark(*curves_[i].optimum.optimum, i, true);
    }
    painter.restore();

    // The legend last, in its own band above the plot: the line, the mark, the row.
    for (std::size_t i = 0; i < curves_.size(); ++i) {
        const QPointF at = legend[i];
        const qreal middle = at.y() + lineHeight / 2;
        painter.setPen(CurvePen(StyleOf(i)));
        painter.drawLine(QPointF(at.x(), middle), QPointF(at.x() + kSample, middle));
        DrawMark(painter, QPointF(at.x() + kSample / 2, middle), StyleOf(i), false, base);
        painter.setPen(text);
        painter.drawText(QRectF(at.x() + kSample + 2 * kGap, at.y(), area.right(), lineHeight),
                         Qt::AlignLeft | Qt::AlignVCenter, LegendText(curves_[i].row));
    }
    painter.restore();
}
