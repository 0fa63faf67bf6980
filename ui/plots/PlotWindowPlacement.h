#pragma once
// Where the plot window opens: beside the main window where the screen has
// room, otherwise where it covers the least of the results table (then of the
// main window), always wholly on the screen.

#include <QRect>
#include <QSize>

// screen: the available area; mainFrame: the main window with its frame;
// table: the results table, in screen coordinates; frameSize: the plot
// window's wanted size with its frame. The frame rectangle to give the plot
// window, no larger than the screen.
QRect PlotWindowFrame(const QRect& screen, const QRect& mainFrame, const QRect& table, QSize frameSize);

class QWidget;
// Places a plot window that is not yet shown beside its parent, the main
// window, by PlotWindowFrame; `table` in screen coordinates, or the main
// window itself when invalid.
void PlaceBesideMainWindow(QWidget& window, const QRect& table);
