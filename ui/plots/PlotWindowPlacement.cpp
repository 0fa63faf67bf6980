#include "ui/plots/PlotWindowPlacement.h"

#include <QScreen>
#include <QWidget>

#include <algorithm>
#include <initializer_list>

namespace {

long long Area(const QRect& r) { return r.isEmpty() ? 0 : static_cast<long long>(r.width()) * r.height(); }

int Clamped(int value, int low, int high) { return std::max(low, std::min(value, high)); }

} // namespace

QRect PlotWindowFrame(const QRect& screen, const QRect& mainFrame, const QRect& table, QSize frameSize)
{
    const QSize size = frameSize.boundedTo(screen.size());
    const int w = size.width(), h = size.height();
    const int lastX = screen.right() - w + 1, lastY = screen.bottom() - h + 1;

    // In the order of preference, which decides between equals: right of the
    // main window, left of it, the screen's right and left edges; level with
    // it, then at the screen's top and bottom.
    QRect best;
    long long bestTable = -1, bestMain = -1;
    for (int x : {mainFrame.right() + 1, mainFrame.left() - w, lastX, screen.left()})
        for (int y : {mainFrame.top(), screen.top(), lastY, mainFrame.bottom() - h + 1}) {
            const QRect frame(Clamped(x, screen.left(), lastX), Clamped(y, screen.top(), lastY), w, h);
            const long long onTable = Area(frame & table), onMain = Area(frame & mainFrame);
            if (bestTable < 0 || onTable < bestTable || (onTable == bestTable && onMain < bestMain)) {
                best = frame;
                bestTable = onTable;
                bestMain = onMain;
            }
        }
    return best;
}

void PlaceBesideMainWindow(QWidget& window, const QRect& table)
{
    QWidget* main = window.parentWidget();
    QScreen* screen = main ? main->screen() : window.screen();
    if (!main || !screen)
        return;
    // The frame is known only once the window is mapped; the main window's
    // is the best guess of its size before.
    const QSize frame = main->frameGeometry().size() - main->geometry().size();
    const QRect placed =
        PlotWindowFrame(screen->availableGeometry(), main->frameGeometry(),
                        table.isValid() ? table : main->frameGeometry(), window.size() + frame);
    window.resize((placed.size() - frame).expandedTo(window.minimumSize()));
    window.move(placed.topLeft());
}
