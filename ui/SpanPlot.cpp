#include "ui/SpanPlot.h"

#include "calc/LogTicks.h"
#include "calc/NumberText.h"
#include "calc/RoundTicks.h"
#include "platform/DecimalSeparator.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionFocusRect>

#include <algorithm>
#include <cfloat>
#include <cmath>

namespace {

constexpr qreal kPad = 10;    // around everything
constexpr qreal kTick = 4;    // tick mark length
constexpr qreal kGap = 3;     // between a tick and its text
constexpr qreal kSample = 30; // a legend entry's line sample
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
    QPen pen(style.colour, style.width, Qt::SolidLine, Qt::FlatCap, Qt::BevelJoin);
    if (!style.dashes.isEmpty())
        pen.setDashPattern(style.dashes);
    return pen;
}

QString NumberText(long double value)
{
    return QString::fromStdString(FormatNumberText(value, DecimalSeparator()));
}

struct TickLabel {
    long double value;
    QString text;
};

std::vector<TickLabel> Ticks(long double low, long double high, int wanted = kTicksWanted,
                             AxisScale scale = AxisScale::Linear)
{
    std::vector<TickLabel> labels;
    // A range a few units in the last place wide holds no round value worth a
    // tick: its two ends are the ticks, and no tick search runs at all.
    const long double widest = std::max(std::fabs(low), std::fabs(high));
    if (std::isfinite(widest) && high - low <= 16 * (std::nextafter(widest, LDBL_MAX) - widest)) {
        for (long double value : {low, high})
            labels.push_back({value, NumberText(value)});
        return labels;
    }
    for (long double value :
         scale == AxisScale::Logarithmic ? LogTicks(low, high, wanted) : RoundTicks(low, high, wanted))
        labels.push_back({value, NumberText(value)});
    return labels;
}

// The horizontal axis's ticks, fewer where their texts would not fit side by side.
std::vector<TickLabel> ParameterTicks(long double low, long double high, AxisScale scale, qreal length,
                                      const QFontMetricsF& metrics)
{
    for (int wanted = kTicksWanted;; --wanted) {
        std::vector<TickLabel> labels = Ticks(low, high, wanted, scale);
        qreal widest = 0;
        for (const TickLabel& tick : labels)
            widest = std::max(widest, metrics.horizontalAdvance(tick.text));
        if (wanted == 1 || static_cast<qreal>(labels.size()) * (widest + 2 * kPad) <= length)
            return labels;
    }
}

// Where a value falls between two ends of a linear axis, as a fraction;
// computed in the numbers' own format, which holds values far beyond a
// double's range (in halves for ends of both signs, whose distance may overflow).
qreal LinearFraction(long double value, long double low, long double high)
{
    if (low >= 0 || high <= 0)
        return static_cast<qreal>((value - low) / (high - low));
    return static_cast<qreal>((value / 2 - low / 2) / (high / 2 - low / 2));
}

// A long curve thinned to what the device can show: of the points that fall
// into one column `column` wide, the first, the lowest, the highest and the
// last, in their order. Peaks stay; thousands of points per pixel go.
QPolygonF Thinned(const QPolygonF& line, qreal column)
{
    if (line.size() <= 2)
        return line;
    QPolygonF kept;
    kept.reserve(line.size());
    qsizetype start = 0;
    while (start < line.size()) {
        const qreal edge = std::floor(line[start].x() / column) * column + column;
        qsizetype end = start, low = start, high = start;
        while (end < line.size() && line[end].x() < edge) {
            if (line[end].y() < line[low].y())
                low = end;
            if (line[end].y() > line[high].y())
                high = end;
            ++end;
        }
        if (end == start) // a point that is not a number: keep it and go on
            end = start + 1;
        qsizetype picks[] = {start, std::min(low, high), std::max(low, high), end - 1};
        for (qsizetype i = 0; i < 4; ++i)
            if (i == 0 || picks[i] != picks[i - 1])
                kept << line[picks[i]];
        start = end;
    }
    return kept;
}

// A long polyline drawn in short pieces: the rasterizer's cost grows with the
// square of the cells an outline covers on one scan line, and a flat stretch of
// S covers hundreds. Each piece's dashes go on where the last one's ended.
void DrawLongPolyline(QPainter& painter, QPen pen, const QPolygonF& line)
{
    constexpr qsizetype kPiece = 24;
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

} // namespace

SpanPlot::SpanPlot(QWidget* parent) : QWidget(parent)
{
    setFocusPolicy(Qt::StrongFocus); // so Ctrl+C can come from the plot itself
    setAttribute(Qt::WA_OpaquePaintEvent);
}

QSize SpanPlot::sizeHint() const { return {640, 400}; }

QSize SpanPlot::minimumSizeHint() const { return {360, 220}; }

qreal SpanPlot::Fraction(long double x) const
{
    if (scale_ == AxisScale::Logarithmic) {
        const long double low = std::log2(range_.from);
        return static_cast<qreal>((std::log2(x) - low) / (std::log2(range_.to) - low));
    }
    return LinearFraction(x, range_.from, range_.to);
}

void SpanPlot::SetCurve(std::vector<CurvePoint> points, CurveRange range, AxisScale scale, QString axisName,
                        Mark variant, std::optional<Mark> optimum, QString note)
{
    points_ = std::move(points);
    range_ = range;
    scale_ = scale;
    axisName_ = std::move(axisName);
    variant_ = variant;
    optimum_ = optimum;
    note_ = std::move(note);

    // Every part is positive, so S is the largest curve and the axis starts at
    // 0; it ends at a round value with some room above S (a flat S, as for
    // b = 0, would otherwise run along the plot's upper edge).
    long double highest = 0;
    for (const CurvePoint& point : points_)
        highest = std::max(highest, point.terms.S);
    top_ = 1;
    if (std::isfinite(highest) && highest > 0) {
        const long double room = highest * 1.05L;
        // A multiple of the step that the ticks of [0, top] will use, so the
        // axis ends at a labelled tick; two or three rounds settle it.
        long double top = room;
        for (int round = 0; round < 4; ++round) {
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

void SpanPlot::paintEvent(QPaintEvent*)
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

void SpanPlot::focusInEvent(QFocusEvent* event)
{
    QWidget::focusInEvent(event);
    update();
}

void SpanPlot::focusOutEvent(QFocusEvent* event)
{
    QWidget::focusOutEvent(event);
    update();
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

    const std::vector<TickLabel> sTicks = Ticks(0, top_);
    qreal sTextWidth = 0;
    for (const TickLabel& tick : sTicks)
        sTextWidth = std::max(sTextWidth, metrics.horizontalAdvance(tick.text));
    const std::vector<TickLabel> aTicks =
        ParameterTicks(range_.from, range_.to, scale_, area.width() - 3 * kPad - sTextWidth, metrics);
    const QString& aName = axisName_;
    const QString sName = QStringLiteral("jшп");
    const qreal lastAHalf = aTicks.empty() ? 0 : metrics.horizontalAdvance(aTicks.back().text) / 2;

    QRectF plot;
    plot.setLeft(area.left() + kPad + sTextWidth + kGap + kTick);
    // The S axis's name above the axis, clear of the top tick's text.
    plot.setTop(legendBottom + kPad + lineHeight * 1.5 + kGap);
    plot.setRight(area.right() - kPad - std::max(lastAHalf, metrics.horizontalAdvance(aName) + 2 * kGap));
    plot.setBottom(area.bottom() - kPad - lineHeight - kGap - kTick);
    if (plot.width() < 10 || plot.height() < 10) {
        painter.restore();
        return;
    }
    auto X = [&](long double x) { return plot.left() + Fraction(x) * plot.width(); };
    auto Y = [&](long double s) { return plot.bottom() - LinearFraction(s, 0, top_) * plot.height(); };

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

    // The curves, S last so it lies on top of its parts.
    painter.save();
    painter.setClipRect(plot.adjusted(-3, -3, 3, 3));
    const qreal deviceRatio = painter.device() ? painter.device()->devicePixelRatioF() : 1;
    QPolygonF line;
    line.reserve(static_cast<qsizetype>(points_.size()));
    for (auto style = std::rbegin(kCurves); style != std::rend(kCurves); ++style) {
        line.clear();
        for (const CurvePoint& point : points_)
            line << QPointF(X(point.x), Y(point.terms.*style->term));
        DrawLongPolyline(painter, CurvePen(*style), Thinned(line, 1 / deviceRatio));
    }

    // The variant as an open ring, the optimum as a filled dot, each with a
    // guide down to the a axis.
    auto mark = [&](const Mark& at, bool filled) {
        if (at.x < range_.from || at.x > range_.to || !(at.S >= 0 && at.S <= top_))
            return;
        const QPointF centre(X(at.x), Y(at.S));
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

    // The note across the middle of the plot, on the base colour so that no
    // curve runs through its words.
    if (!note_.isEmpty()) {
        const QRectF room = plot.adjusted(2 * kPad, 2 * kPad, -2 * kPad, -2 * kPad);
        const int flags = Qt::AlignCenter | Qt::TextWordWrap;
        const QRectF box = metrics.boundingRect(room, flags, note_).adjusted(-kPad, -kGap, kPad, kGap);
        painter.fillRect(box, palette().color(QPalette::Base));
        painter.setPen(text);
        painter.drawText(room, flags, note_);
    }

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
