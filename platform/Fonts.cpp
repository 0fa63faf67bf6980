#include "platform/Fonts.h"

#include <QStringList>

namespace {
const QString kFormFamily = QStringLiteral("MS Sans Serif");
}

void InstallFontSubstitutes()
{
    if (!QFont::substitutes(kFormFamily).contains(QStringLiteral("Liberation Sans")))
        QFont::insertSubstitutions(kFormFamily, {QStringLiteral("Liberation Sans"), QStringLiteral("Arimo")});
}

QFont FormFont()
{
    QFont font(kFormFamily);
    font.setPixelSize(11);
    font.setWeight(QFont::Normal);
    return font;
}
