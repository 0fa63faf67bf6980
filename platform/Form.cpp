#include "platform/Form.h"

#include "platform/Application.h"
#include "platform/HandlerGuard.h"

#include <QCloseEvent>
#include <QLayout>
#include <QScreen>
#include <QTimer>

TForm::TForm(QWidget* parent) : QMainWindow(parent)
{
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowCloseButtonHint);
}

void TForm::AfterConstruction()
{
    if (OnCreate)
        RunGuarded([this] { OnCreate(this); });
}

void TForm::SetFixedClientSize(int width, int height)
{
    if (QWidget* client = centralWidget())
        client->setFixedSize(width, height);
    layout()->setSizeConstraint(QLayout::SetFixedSize);
}

void TForm::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    if (!centred_) {
        centred_ = true;
        // Only once the window is mapped does its frame (the title bar) count
        // in its size; before that the window would land too low.
        QTimer::singleShot(0, this, &TForm::CentreOnScreen);
    }
}

void TForm::CentreOnScreen()
{
    const QScreen* display = screen();
    if (!display)
        return;
    const QRect area = display->geometry();
    const QSize size = frameGeometry().size();
    move(area.x() + std::max(0, (area.width() - size.width()) / 2),
         area.y() + std::max(0, (area.height() - size.height()) / 2));
}

void TForm::closeEvent(QCloseEvent* event)
{
    QMainWindow::closeEvent(event);
    if (Application && Application->MainForm() == this)
        Application->Terminate();
}
