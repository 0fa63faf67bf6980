#pragma once
// What window_probe changes for a test rather than reads: the user's decimal
// separator and pixel density, the clipboard, the messages the system
// broadcasts when settings change or a window moves to another screen; and
// the version resources of files.

#include <string>

// Runs `command` when it is one of these, with its exit status (0 done, 2
// failed); -1 when it is not.
int RunSettingCommand(const std::string& command, int argc, char** argv);
