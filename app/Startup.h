#pragma once
// The program's start: the main form, the event loop, and the About box once
// the main form has been painted.

#include <QString>

class TApplication;

// Creates Form1, shows it and runs until the main form closes; AboutBox is
// created right after the main form's first paint. Returns the process exit
// code: 0 after a normal end, 1 when the main form could not be built (that
// failure is shown first). A `file` is opened once the window is up
// (`veltaron FILE`).
int StartProgram(TApplication& application, const QString& file = {});
