#pragma once
// Records and closes the modal boxes a command shows. A modal box runs its own
// event loop, so the command only returns once the box is closed: the catcher
// looks from a timer inside that loop.

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QMessageBox>
#include <QTimer>
#include <QWidget>

#include "platform/Application.h"

#include <functional>

struct CaughtBox {
    QString className;
    QString objectName;
    QString caption;
    QString text; // message boxes only
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QStringList buttons;            // message boxes only
    bool mainWindowVisible = false; // of Application->MainForm(), when shown
};

class ModalBoxCatcher : public QObject {
public:
    // close: how each box is closed; by default the message box's OK, or reject().
    explicit ModalBoxCatcher(std::function<void(QDialog*)> close = {}) : close_(std::move(close))
    {
        connect(&timer_, &QTimer::timeout, this, &ModalBoxCatcher::Look);
        timer_.start(5);
    }

    QList<CaughtBox> boxes;

private:
    void Look()
    {
        auto* box = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (!box || !box->isVisible())
            return;
        CaughtBox caught;
        caught.className = box->metaObject()->className();
        caught.objectName = box->objectName();
        caught.caption = box->windowTitle();
        if (auto* message = qobject_cast<QMessageBox*>(box)) {
            caught.text = message->text();
            caught.icon = message->icon();
            for (QAbstractButton* button : message->buttons())
                caught.buttons << button->text().remove('&');
        }
        if (QWidget* main = Application->MainForm())
            caught.mainWindowVisible = main->isVisible();
        boxes << caught;
        if (close_)
            close_(box);
        else if (auto* message = qobject_cast<QMessageBox*>(box); message && message->button(QMessageBox::Ok))
            message->button(QMessageBox::Ok)->click();
        else
            box->reject();
    }

    std::function<void(QDialog*)> close_;
    QTimer timer_;
};
