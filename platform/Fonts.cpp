#include "platform/Fonts.h"

#include <QStringList>

QFont FormFont()
{
    // The metric-compatible faces by their own names, first. Asked for a family
    // that is not installed, the font database searches for stand-ins (a
    // fontconfig sort for each script the text uses) before it would try a
    // substitute: a millisecond of every start-up.
    QFont font;
    font.setFamilies(
        {QStringLiteral("Liberation Sans"), QStringLiteral("Arimo"), QStringLiteral("MS Sans Serif")});
    font.setPixelSize(11);
    font.setWeight(QFont::Normal);
    // Glyphs on whole pixels, as the layout was drawn: each is then rendered
    // once, where the default light hinting renders one for each quarter-pixel
    // offset it lands on.
    font.setHintingPreference(QFont::PreferFullHinting);
    return font;
}
