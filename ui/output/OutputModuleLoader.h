#pragma once
// Finds and loads the output module (OutputModule.h) once, on first use.

#include "ui/output/OutputModule.h"

// The module's functions, loaded from OutputModulePathFor(the running
// program) on the first call. Throws Exception, with the file and the
// system's reason, when it cannot be loaded; a later call tries again.
const OutputModule& Output();

// Where the program `programFile` (an absolute path) looks for the module:
// the module built beside it when it runs from the build tree, otherwise the
// installed one, in the module folder under the prefix of the program's bin/.
QString OutputModulePathFor(const QString& programFile);

// Loads the module at `path`. Throws Exception when there is no loadable
// library there, or it is not the module of this program's version.
const OutputModule& LoadOutputModule(const QString& path);
