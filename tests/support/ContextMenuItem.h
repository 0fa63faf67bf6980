#pragma once
// One item of a context menu a test brings up: the menu runs its own event
// loop, so a timer looks at it while it is up, notes the item (found by its
// objectName) and chooses it with Return, or closes the menu with Escape.

#include <QApplication>
#include <QMenu>
#include <QString>
#include <QTest>
#include <QTimer>

#include <functional>

struct MenuItemSeen {
    bool shown = false;   // a menu came up
    bool enabled = false; // the item was there and enabled
    QString text;         // the item's text, when it was there
};

// Calls `open`, which brings the menu up, and looks at the item `itemName` in
// it; chooses it when it is enabled and `choose`. Waits two seconds at most for
// the menu.
inline MenuItemSeen LookAtMenuItem(const QString& itemName, bool choose, const std::function<void()>& open)
{
    MenuItemSeen seen;
    QTimer look;
    int tries = 0;
    QObject::connect(&look, &QTimer::timeout, [&] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!menu || !menu->isVisible()) {
            if (++tries > 400) // two seconds: no menu came
                look.stop();
            return;
        }
        look.stop();
        seen.shown = true;
        QAction* item = nullptr;
        for (QAction* action : menu->actions())
            if (action->objectName() == itemName)
                item = action;
        if (item) {
            seen.text = item->text();
            seen.enabled = item->isEnabled();
        }
        if (item && item->isEnabled() && choose) {
            menu->setActiveAction(item);
            QTest::keyClick(menu, Qt::Key_Return);
        } else {
            QTest::keyClick(menu, Qt::Key_Escape);
        }
    });
    look.start(5);
    open();
    return seen;
}
