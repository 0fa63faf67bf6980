#pragma once
// The About box: the program's name, version, author and purpose, and two links.

#include <QDialog>

class TAboutBox : public QDialog {
    Q_OBJECT

public:
    explicit TAboutBox(QWidget* parent = nullptr);

    // Shows the box modally and returns its modal result: 1 for OK, 2 for a close.
    int ShowModal();
};

// The one About box, created at start-up and kept (hidden) until the end.
extern TAboutBox* AboutBox;
