#pragma once
// The window program's own command-line options, read before the window system
// is reached, so that they answer without a display. Qt's options and every
// other argument are left to the start-up, as before.

#include <optional>
#include <string>

// What `veltaron --version` prints: the name and the project's version, then
// how the licence stands (as veltaron-calc says it).
std::string WindowProgramVersionText();

// The text to print on standard output, ending the program with exit status 0,
// when the command line asks for information instead of the window
// (`--version` before any "--"); nothing when the window is to start.
std::optional<std::string> InformationAsked(int argc, const char* const* argv);
