#pragma once
// A picture stretched to the widget's whole size, pixel by pixel: pixel art
// stays sharp at any size and on any screen scale.

#include <QPixmap>
#include <QWidget>

class StretchedImage : public QWidget {
    Q_OBJECT

public:
    explicit StretchedImage(QWidget* parent = nullptr);

    void SetPicture(const QPixmap& picture);
    const QPixmap& Picture() const { return picture_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QPixmap picture_;
};
