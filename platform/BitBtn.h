#pragma once
// A push button with a picture left of its caption, on which the arrow keys move
// the focus through the tab order - to every control that takes the focus,
// including those Tab passes over (the table, the read-only field).

#include <QPushButton>

class TBitBtn : public QPushButton {
    Q_OBJECT

public:
    explicit TBitBtn(QWidget* parent = nullptr);

    // The picture, drawn at its own size; its disabled image comes with the icon.
    void SetGlyph(const QIcon& glyph, QSize size);

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void MoveFocus(bool forward);
};
