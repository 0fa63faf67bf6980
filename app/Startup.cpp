#include "app/Startup.h"

#include "platform/Application.h"
#include "platform/ErrorBox.h"
#include "platform/HandlerGuard.h"
#include "ui/AboutUnit.h"
#include "ui/FileCommands.h"
#include "ui/MainUnit.h"

#include <QTimer>

#include <exception>

int StartProgram(TApplication& application)
{
    try {
        application.Initialize();
        application.CreateForm(Form1);
        application.CreateForm(AboutBox);
    } catch (const std::exception& failure) {
        // The last resort: a form that cannot be built ends the program.
        ShowErrorBox(QStringLiteral("Application Error"), failure.what(), nullptr);
        return 1;
    }
    // `veltaron FILE`: the file is opened once the window is up, so that a
    // file that cannot be opened is told over the window.
    const QStringList arguments = QCoreApplication::arguments();
    if (arguments.size() > 1 && Form1) {
        const QString path = arguments.at(1);
        QTimer::singleShot(0, Form1, [path] { RunGuarded([&] { Form1->Files().Open(path); }); });
    }
    return application.Run();
}
