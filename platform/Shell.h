#pragma once
// The desktop's "open" operation for an address (a web page, or "mailto:" and an
// e-mail address): the user's browser or mail program takes it over. Nothing is
// reported back. Tests replace the operation to see what would be opened.

#include <QString>

#include <functional>

void ShellOpen(const QString& target);

using ShellOpenOperation = std::function<void(const QString& target)>;
// Replaces the desktop's operation; an empty one puts the desktop's back.
void SetShellOpenOperation(ShellOpenOperation operation);
