#pragma once
// Giving a control the focus from the program: it becomes its window's focused
// control, and the window takes the keyboard if it did not have it.

#include <QWidget>

inline void FocusControl(QWidget* control)
{
    if (!control->window()->isActiveWindow())
        control->window()->activateWindow();
    control->setFocus(Qt::OtherFocusReason);
}
