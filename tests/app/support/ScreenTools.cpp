#include "ScreenTools.h"

#include <QRegularExpression>

namespace {
ScreenWindow LookUp(XServer& server, const QString& title)
{
    const ToolRun run = server.Run(QStringLiteral("xwininfo"), {QStringLiteral("-name"), title});
    const QString info = QString::fromUtf8(run.output);
    if (!run.ok || !info.contains(QLatin1String("Map State: IsViewable")))
        return {};
    auto field = [&](const char* name) {
        const QRegularExpression pattern(QStringLiteral("%1:\\s+(-?\\d+)").arg(QLatin1String(name)));
        const auto match = pattern.match(info);
        return match.hasMatch() ? match.captured(1).toInt() : -1;
    };
    const auto id = QRegularExpression(QStringLiteral("Window id: (0x[0-9a-f]+)")).match(info);
    return {id.captured(1), QRect(field("Absolute upper-left X"), field("Absolute upper-left Y"),
                                  field("Width"), field("Height"))};
}
} // namespace

bool WindowOnScreen(XServer& server, const QString& title) { return !LookUp(server, title).id.isEmpty(); }

ScreenWindow FindWindow(XServer& server, const QString& title)
{
    // xwininfo asks for the geometry and the map state one after the other, so
    // one answer can join a size from before the window was sized with a state
    // from after it was mapped; and the window may still move once mapped. Two
    // answers that agree describe a window that has settled.
    const ScreenWindow first = LookUp(server, title);
    if (first.id.isEmpty())
        return {};
    const ScreenWindow second = LookUp(server, title);
    return second.id == first.id && second.client == first.client ? second : ScreenWindow{};
}

QImage Screenshot(XServer& server, const QString& path)
{
    QImage shot;
    if (!server.Run(QStringLiteral("import"), {QStringLiteral("-window"), QStringLiteral("root"), path}).ok ||
        !shot.load(path))
        return {};
    return shot.convertToFormat(QImage::Format_RGB32);
}

int VisibleWindows(XServer& server, const QString& windowClass)
{
    const ToolRun run =
        server.Run(QStringLiteral("xdotool"), {QStringLiteral("search"), QStringLiteral("--onlyvisible"),
                                               QStringLiteral("--class"), windowClass});
    // xdotool's search fails when it finds none.
    if (!run.ok)
        return run.failure.contains(QLatin1String("exit status 1")) && run.output.isEmpty() ? 0 : -1;
    return int(run.output.trimmed().split('\n').size());
}

bool ClickAt(XServer& server, QPoint at)
{
    return server
        .Run(QStringLiteral("xdotool"),
             {QStringLiteral("mousemove"), QString::number(at.x()), QString::number(at.y()),
              QStringLiteral("click"), QStringLiteral("1")})
        .ok;
}

bool PressKey(XServer& server, const QString& key)
{
    return server.Run(QStringLiteral("xdotool"), {QStringLiteral("key"), key}).ok;
}

bool TypeText(XServer& server, const QString& text)
{
    return server
        .Run(QStringLiteral("xdotool"),
             {QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("15"), text})
        .ok;
}
