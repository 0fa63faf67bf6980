#include "app/Startup.h"
#include "platform/Application.h"
#include "ui/pictures/Pictures.h"

int main(int argc, char* argv[])
{
    TApplication application(argc, argv);
    application.setWindowIcon(ApplicationIcon());
    // The id of the installed desktop entry, so that a task switcher pairs the
    // window with the entry's name and icon.
    QGuiApplication::setDesktopFileName(QStringLiteral(VELTARON_DESKTOP_ID));
    // `veltaron FILE`, as the desktop entry's %f gives it.
    const QStringList arguments = QCoreApplication::arguments();
    return StartProgram(application, arguments.size() > 1 ? arguments.at(1) : QString());
}
