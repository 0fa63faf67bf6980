#include "platform/ModalShowing.h"

#include <QApplication>
#include <QDialog>
#include <QPointer>
#include <QWidget>

int ShowModal(QDialog& dialog)
{
    if (QWidget* grabber = QWidget::mouseGrabber())
        grabber->releaseMouse();

    const QPointer<QWidget> previousWindow = QApplication::activeWindow();
    const QPointer<QWidget> previousFocus = QApplication::focusWidget();

    dialog.setWindowModality(Qt::ApplicationModal);
    const int result = dialog.exec();

    if (previousWindow && previousWindow->isVisible()) {
        previousWindow->activateWindow();
        // The focus comes back for the window's re-activation, not from the
        // keyboard, so an edit field does not select its text again.
        if (previousFocus && previousFocus->window() == previousWindow)
            previousFocus->setFocus(Qt::ActiveWindowFocusReason);
    }
    return result;
}
