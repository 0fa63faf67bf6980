#pragma once
// A form: a top-level window with a menu bar and a fixed client area, centred on
// the screen when it first appears. Closing the main form ends the program.

#include <QMainWindow>

#include <functional>

class TForm : public QMainWindow {
    Q_OBJECT

public:
    explicit TForm(QWidget* parent = nullptr);

    // The creation handler, run once the form and all its controls exist.
    std::function<void(QObject* Sender)> OnCreate;
    // Runs OnCreate inside the handler guard; called by the application object
    // right after the constructor.
    void AfterConstruction();

    // Fixes the client area below the menu bar: the window can be minimised, but
    // neither resized nor maximised (min = max is what window managers obey).
    void SetFixedClientSize(int width, int height);

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    bool centred_ = false;
};
