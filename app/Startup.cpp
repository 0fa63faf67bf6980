#include "app/Startup.h"

#include "platform/Application.h"
#include "platform/ErrorBox.h"
#include "ui/AboutUnit.h"
#include "ui/MainUnit.h"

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
    return application.Run();
}
