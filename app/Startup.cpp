#include "app/Startup.h"

#include "platform/Application.h"
#include "platform/ErrorBox.h"
#include "platform/HandlerGuard.h"
#include "ui/AboutUnit.h"
#include "ui/FileCommands.h"
#include "ui/MainUnit.h"

#include <QTimer>

#include <exception>

int StartProgram(TApplication& application, const QString& file)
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
    // Once the window is up, so that a file that cannot be opened is told over it.
    if (!file.isEmpty() && Form1)
        QTimer::singleShot(0, Form1, [file] { RunGuarded([&] { Form1->Files().Open(file); }); });
    return application.Run();
}
