#include "platform/Shell.h"

#include <QDesktopServices>
#include <QUrl>

namespace {

void OpenWithDesktop(const QString& target)
{
    // The result is not examined: without a browser or mail program nothing
    // happens, and nothing is said.
    QDesktopServices::openUrl(QUrl(target, QUrl::StrictMode));
}

ShellOpenOperation& Operation()
{
    static ShellOpenOperation operation = OpenWithDesktop;
    return operation;
}

} // namespace

void ShellOpen(const QString& target) { Operation()(target); }

void SetShellOpenOperation(ShellOpenOperation operation)
{
    Operation() = operation ? std::move(operation) : ShellOpenOperation(OpenWithDesktop);
}
