#pragma once
// The program's start: the main form, then the About box, then the event loop.

#include <QString>

class TApplication;

// Creates Form1 and AboutBox in that order and runs until the main form closes;
// returns the process exit code: 0 after a normal end, 1 when a form could not
// be built (that failure is shown first). A `file` is opened once the window
// is up (`veltaron FILE`).
int StartProgram(TApplication& application, const QString& file = {});
