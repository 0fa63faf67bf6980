#include "support/FormGeometry.h"

#include <QFile>
#include <QTest>
#include <QXmlStreamReader>

#ifndef VELTARON_SOURCE_DIR
#error "VELTARON_SOURCE_DIR is set by the build"
#endif

namespace {
// Inside <rect>: the four numbers.
QRect ReadRect(QXmlStreamReader& xml)
{
    QRect rect;
    while (xml.readNextStartElement()) {
        const int value = xml.readElementText().toInt();
        if (xml.name() == u"x")
            rect.moveLeft(value);
        else if (xml.name() == u"y")
            rect.moveTop(value);
        else if (xml.name() == u"width")
            rect.setWidth(value);
        else if (xml.name() == u"height")
            rect.setHeight(value);
    }
    return rect;
}
} // namespace

QHash<QString, QRect> FormGeometry(const QString& uiFile)
{
    QHash<QString, QRect> places;
    QFile file(QStringLiteral(VELTARON_SOURCE_DIR "/") + uiFile);
    if (!file.open(QIODevice::ReadOnly)) {
        QTest::qFail(
            qPrintable(QStringLiteral("cannot read %1: %2").arg(file.fileName(), file.errorString())),
            __FILE__, __LINE__);
        return places;
    }
    QXmlStreamReader xml(&file);
    QStringList widgets; // the open <widget> elements' names, innermost last
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement() && xml.name() == u"widget") {
            widgets << xml.attributes().value(QLatin1String("name")).toString();
        } else if (xml.isEndElement() && xml.name() == u"widget") {
            widgets.removeLast();
        } else if (xml.isStartElement() && xml.name() == u"property" &&
                   xml.attributes().value(QLatin1String("name")) == u"geometry" && !widgets.isEmpty()) {
            if (xml.readNextStartElement() && xml.name() == u"rect")
                places.insert(widgets.last(), ReadRect(xml));
        }
    }
    if (xml.hasError())
        QTest::qFail(qPrintable(QStringLiteral("%1: %2").arg(file.fileName(), xml.errorString())), __FILE__,
                     __LINE__);
    return places;
}
