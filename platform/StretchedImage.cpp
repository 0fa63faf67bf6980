#include "platform/StretchedImage.h"

#include <QPainter>

StretchedImage::StretchedImage(QWidget* parent) : QWidget(parent) {}

void StretchedImage::SetPicture(const QPixmap& picture)
{
    picture_ = picture;
    update();
}

void StretchedImage::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false); // nearest pixel
    painter.drawPixmap(rect(), picture_);
}
