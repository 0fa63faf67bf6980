#include "ui/AboutUnit.h"

TAboutBox* AboutBox = nullptr;

TAboutBox::TAboutBox(QWidget* parent) : QDialog(parent)
{
    setObjectName("AboutBox");
    setWindowTitle(QStringLiteral("О программе"));
    setFixedSize(282, 190);
}

int TAboutBox::ShowModal()
{
    return exec();
}
