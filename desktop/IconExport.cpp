// Draws the application icon into a hicolor-style tree of PNG files at build
// time, from the same pixel art the program shows, so no binary icons are kept.
//
//   veltaron_icon_export <directory> <icon name> <size>...
//
// writes <directory>/<size>x<size>/apps/<icon name>.png for each size.

#include "ui/pictures/Pictures.h"

#include <QCoreApplication>
#include <QDir>
#include <QStringList>

#include <cstdio>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList arguments = app.arguments();
    if (arguments.size() < 4) {
        std::fprintf(stderr, "usage: %s <directory> <icon name> <size>...\n", argv[0]);
        return 2;
    }
    const QString directory = arguments.at(1);
    const QString iconName = arguments.at(2);
    for (const QString& argument : arguments.mid(3)) {
        bool isNumber = false;
        const int size = argument.toInt(&isNumber);
        const QImage icon = isNumber ? ApplicationIconImage(size) : QImage();
        if (icon.isNull()) {
            std::fprintf(stderr, "no whole-factor icon of size \"%s\"\n", qPrintable(argument));
            return 1;
        }
        const QString folder = QStringLiteral("%1/%2x%2/apps").arg(directory).arg(size);
        const QString file = QStringLiteral("%1/%2.png").arg(folder, iconName);
        if (!QDir().mkpath(folder) || !icon.save(file, "PNG")) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(file));
            return 1;
        }
    }
    return 0;
}
