#pragma once
// What a test says when a wait for the active window or the focus fails: which
// window is active and which control has the focus instead.

#include <QApplication>
#include <QString>
#include <QWidget>

inline QString NameOf(const QWidget* widget)
{
    if (!widget)
        return QStringLiteral("none");
    return widget->objectName().isEmpty() ? QString::fromLatin1(widget->metaObject()->className())
                                          : widget->objectName();
}

inline QString ActiveWindowName() { return NameOf(QApplication::activeWindow()); }

inline QString WindowState()
{
    return QStringLiteral("active window: %1, focus: %2, modal box: %3")
        .arg(ActiveWindowName(), NameOf(QApplication::focusWidget()),
             NameOf(QApplication::activeModalWidget()));
}
