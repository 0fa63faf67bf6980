#pragma once
// A picture read from its XPM file in the source tree, by QImage's own XPM
// reader: what the program's compiled-in copy is checked against.

#include <QImage>
#include <QString>

#ifndef VELTARON_PICTURES_DIR
#error "VELTARON_PICTURES_DIR is set by the stored_pictures library"
#endif

// In ARGB32; a null image when there is no such file.
inline QImage StoredPicture(const QString& name)
{
    return QImage(QStringLiteral(VELTARON_PICTURES_DIR "/%1.xpm").arg(name))
        .convertToFormat(QImage::Format_ARGB32);
}
