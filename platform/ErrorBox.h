#pragma once
// The error box: the one way a failure is shown to the user.

#include <string_view>

class QString;
class QWidget;

// A critical message box with one OK button, modal over the application, owned
// by `owner` (may be null). The message goes through the full-stop rule.
void ShowErrorBox(const QString& caption, std::string_view message, QWidget* owner);
