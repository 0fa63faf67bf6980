#include "platform/DialogKeys.h"

#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

DialogKeys::DialogKeys(QWidget* window, QAbstractButton* defaultButton, QAbstractButton* cancelButton)
    : QObject(window), window_(window), defaultButton_(defaultButton), cancelButton_(cancelButton)
{
    // A key goes to the focused control, not to the window, so the keys are
    // watched application-wide and taken only for this window's controls.
    qApp->installEventFilter(this);
}

bool DialogKeys::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::KeyPress)
        return false;
    auto* receiver = qobject_cast<QWidget*>(watched);
    if (!receiver || receiver->window() != window_)
        return false;
    auto* key = static_cast<QKeyEvent*>(event);
    if (key->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier))
        return false;

    QAbstractButton* target = nullptr;
    switch (key->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter: {
        auto* focusedButton = qobject_cast<QAbstractButton*>(QApplication::focusWidget());
        target = focusedButton && focusedButton->window() == window_ ? focusedButton : defaultButton_;
        break;
    }
    case Qt::Key_Escape: target = cancelButton_; break;
    default: return false;
    }
    if (target)
        target->click();
    return true;
}
