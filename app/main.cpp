#include "app/Startup.h"
#include "platform/Application.h"
#include "ui/pictures/Pictures.h"

int main(int argc, char* argv[])
{
    TApplication application(argc, argv);
    application.setWindowIcon(ApplicationIcon());
    return StartProgram(application);
}
