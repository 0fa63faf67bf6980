#pragma once
// Enter and Esc in one window, as the window's dialog keys. Outside a QDialog Qt
// has no window-wide default and cancel buttons, and a focused default button
// would click even on Shift+Enter.
//
// Enter without Shift, Ctrl and Alt clicks the focused push button, or the
// default button when the focus is on anything else; Esc without them clicks
// the cancel button. With a modifier held neither is taken, and the key goes on
// to the focused control. The click has run when the key returns.

#include <QObject>

class QAbstractButton;
class QWidget;

class DialogKeys : public QObject {
    Q_OBJECT

public:
    DialogKeys(QWidget* window, QAbstractButton* defaultButton, QAbstractButton* cancelButton);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* window_;
    QAbstractButton* defaultButton_;
    QAbstractButton* cancelButton_;
};
