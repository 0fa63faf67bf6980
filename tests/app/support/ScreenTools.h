#pragma once
// What a test of the real program looks at and does on its X server, through
// the X tools: finding a window by its title, a screenshot, a click, a key.
// Each run is bounded; a failed run leaves its reason in the server's
// LastToolFailure, which a wait that found nothing reports.

#include "XServer.h"

#include <QImage>
#include <QPoint>
#include <QRect>
#include <QString>

struct ScreenWindow {
    QString id;   // empty when there is no such window on the screen (yet)
    QRect client; // as X sees it: below the frame, menu bar included
};

// The window of that title once it is on the screen and has settled; none yet
// (an empty id) before.
ScreenWindow FindWindow(XServer& server, const QString& title);
// Whether a window of that title is on the screen (mapped), settled or not.
bool WindowOnScreen(XServer& server, const QString& title);
// The whole screen, also kept at `path` for a look; null when it failed.
QImage Screenshot(XServer& server, const QString& path);
// How many windows of that class are on the screen (mapped); -1 when the tool failed.
int VisibleWindows(XServer& server, const QString& windowClass);
bool ClickAt(XServer& server, QPoint at);
bool PressKey(XServer& server, const QString& key);
// Types the text into the focused window, key by key.
bool TypeText(XServer& server, const QString& text);
