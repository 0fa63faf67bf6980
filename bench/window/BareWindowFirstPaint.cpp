// The yardstick: a bare Qt main window of the same size, to its first paint.

#include "FirstPaintProbe.h"

#include <QMainWindow>
#include <QMenuBar>

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    QMainWindow* shown = nullptr;
    FirstPaintProbe probe([&](QObject* watched) { return watched == shown; });
    QMainWindow window;
    shown = &window;
    window.menuBar()->addMenu(QStringLiteral("Файл"));
    window.setCentralWidget(new QWidget);
    window.centralWidget()->setFixedSize(428, 409);
    window.show();
    return application.exec();
}
