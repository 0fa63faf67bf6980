#pragma once
// For the start-up benchmark: once the window picked by `isWindow` has been
// painted for the first time, writes "painted" to stdout and ends the event
// loop. Installed before any window exists, so no paint is missed.

#include <QApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>

#include <cstdio>
#include <functional>

class FirstPaintProbe : public QObject {
public:
    explicit FirstPaintProbe(std::function<bool(QObject*)> isWindow) : isWindow_(std::move(isWindow))
    {
        qApp->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (!done_ && event->type() == QEvent::Paint && isWindow_(watched)) {
            done_ = true;
            // Report after the paint has gone to the screen, not before it.
            QTimer::singleShot(0, [] {
                std::fputs("painted\n", stdout);
                std::fflush(stdout);
                QCoreApplication::exit(0);
            });
        }
        return false;
    }

private:
    std::function<bool(QObject*)> isWindow_;
    bool done_ = false;
};
