#pragma once
// Qt ends a program whose window system cannot be reached (no display, or one
// that refuses the connection) with a fatal message and an abort: a core dump
// and exit status 134. While the application object is being constructed, such
// a message ends the process like any other failed start-up instead: the
// message on standard error, then exit status 1.

// Starts that watch; returns argc unchanged, for QApplication's constructor.
int& WatchPlatformStart(int& argc);
// Ends it: later fatal messages are Qt's own again.
void EndPlatformStartWatch();
