#include "platform/BitBtn.h"

#include <QKeyEvent>

TBitBtn::TBitBtn(QWidget* parent) : QPushButton(parent)
{
    // Enter belongs to the window's dialog keys, never to the button itself.
    setAutoDefault(false);
}

void TBitBtn::SetGlyph(const QIcon& glyph, QSize size)
{
    setIcon(glyph);
    setIconSize(size);
}

void TBitBtn::keyPressEvent(QKeyEvent* event)
{
    if (!(event->modifiers() & (Qt::AltModifier | Qt::ControlModifier))) {
        switch (event->key()) {
        case Qt::Key_Right:
        case Qt::Key_Down: MoveFocus(true); return;
        case Qt::Key_Left:
        case Qt::Key_Up: MoveFocus(false); return;
        default: break;
        }
    }
    QPushButton::keyPressEvent(event);
}

void TBitBtn::MoveFocus(bool forward)
{
    // Qt's own arrow moves go to tab stops only; these go to any control of
    // the window that can take the focus at all.
    QWidget* candidate = this;
    for (;;) {
        candidate = forward ? candidate->nextInFocusChain() : candidate->previousInFocusChain();
        if (!candidate || candidate == this)
            return;
        if (candidate->window() == window() && candidate->focusPolicy() != Qt::NoFocus &&
            !candidate->focusProxy() && candidate->isEnabled() && candidate->isVisibleTo(window()))
            break;
    }
    candidate->setFocus(forward ? Qt::TabFocusReason : Qt::BacktabFocusReason);
}
