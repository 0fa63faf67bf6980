#include "platform/FormStyle.h"

#include <QApplication>
#include <QIconEngine>
#include <QPainter>
#include <QPixmapCache>
#include <QPointer>
#include <QProxyStyle>
#include <QStyleFactory>
#include <QStyleOption>

namespace {

// A standard icon of `style`, asked of it the first time anything about the
// icon is wanted.
class StandardIconWhenUsed final : public QIconEngine {
public:
    StandardIconWhenUsed(QStyle* style, QStyle::StandardPixmap which) : style_(style), which_(which) {}

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override
    {
        Icon().paint(painter, rect, Qt::AlignCenter, mode, state);
    }
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override
    {
        return Icon().pixmap(size, mode, state);
    }
    QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state, qreal scale) override
    {
        return Icon().pixmap(size, scale, mode, state);
    }
    QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override
    {
        return Icon().actualSize(size, mode, state);
    }
    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override
    {
        return Icon().availableSizes(mode, state);
    }
    bool isNull() override { return Icon().isNull(); }
    QIconEngine* clone() const override
    {
        auto* copy = new StandardIconWhenUsed(style_, which_);
        copy->icon_ = icon_;
        copy->read_ = read_;
        return copy;
    }
    QString key() const override { return QStringLiteral("StandardIconWhenUsed"); }

private:
    const QIcon& Icon()
    {
        if (!read_) {
            read_ = true;
            QStyle* style = style_ ? style_.data() : QApplication::style();
            icon_ = style->standardIcon(which_);
        }
        return icon_;
    }

    QPointer<QStyle> style_;
    QStyle::StandardPixmap which_;
    QIcon icon_;
    bool read_ = false;
};

class FormStyle final : public QProxyStyle {
public:
    FormStyle() : QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion"))) {}

    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget) const override
    {
        if (element == PE_FrameLineEdit && DrawCachedFrame(option, painter, widget))
            return;
        QProxyStyle::drawPrimitive(element, option, painter, widget);
    }

    QIcon standardIcon(StandardPixmap which, const QStyleOption* option, const QWidget* widget) const override
    {
        if (which == SP_ToolBarHorizontalExtensionButton || which == SP_ToolBarVerticalExtensionButton)
            return QIcon(new StandardIconWhenUsed(baseStyle(), which));
        return QProxyStyle::standardIcon(which, option, widget);
    }

private:
    // A field's frame, drawn once for each size, state and palette and then
    // copied, as Fusion keeps its button panels: its rounded, antialiased
    // outline was half the cost of the main window's first paint after text.
    // False, having drawn nothing, where a copy would not be exact: a painter
    // that scales or rotates.
    bool DrawCachedFrame(const QStyleOption* option, QPainter* painter, const QWidget* widget) const
    {
        const auto* field = qstyleoption_cast<const QStyleOptionFrame*>(option);
        if (!field || painter->transform().type() > QTransform::TxTranslate || option->rect.isEmpty())
            return false;
        const qreal ratio = painter->device() ? painter->device()->devicePixelRatioF() : 1.0;
        const QString key = QStringLiteral("veltaron-field-frame-%1x%2-%3-%4-%5-%6-%7-%8-%9")
                                .arg(option->rect.width())
                                .arg(option->rect.height())
                                .arg(uint(option->state))
                                .arg(option->palette.cacheKey())
                                .arg(int(option->direction))
                                .arg(ratio)
                                .arg(field->lineWidth)
                                .arg(field->midLineWidth)
                                .arg(uint(field->features));
        QPixmap frame;
        if (!QPixmapCache::find(key, &frame)) {
            frame = QPixmap(option->rect.size() * ratio);
            frame.setDevicePixelRatio(ratio);
            frame.fill(Qt::transparent);
            QStyleOptionFrame atOrigin(*field);
            atOrigin.rect.moveTo(0, 0);
            QPainter onFrame(&frame);
            QProxyStyle::drawPrimitive(PE_FrameLineEdit, &atOrigin, &onFrame, widget);
            onFrame.end();
            QPixmapCache::insert(key, frame);
        }
        painter->drawPixmap(option->rect.topLeft(), frame);
        return true;
    }
};

} // namespace

QStyle* CreateFormStyle() { return new FormStyle; }
