// The forms' look: the font and the style's two departures from plain Fusion
// (icons read when first used, field frames drawn once and copied) give what
// Fusion itself gives.

#include "platform/Fonts.h"
#include "platform/FormStyle.h"

#include <QFontMetricsF>
#include <QImage>
#include <QPainter>
#include <QStyleFactory>
#include <QStyleOptionFrame>
#include <QTest>

#include <cmath>
#include <memory>

namespace {

int LargestChannelDifference(const QImage& a, const QImage& b)
{
    int largest = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
            largest = std::max({largest, std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)),
                                std::abs(qBlue(p) - qBlue(q)), std::abs(qAlpha(p) - qAlpha(q))});
        }
    return largest;
}

// A field's frame drawn by `style` at `place` on a window-coloured image.
QImage FrameDrawnBy(const QStyle& style, const QStyleOptionFrame& option, const QTransform& transform = {})
{
    QImage image(240, 60, QImage::Format_ARGB32_Premultiplied);
    image.fill(option.palette.color(QPalette::Window));
    QPainter painter(&image);
    painter.setTransform(transform);
    style.drawPrimitive(QStyle::PE_FrameLineEdit, &option, &painter, nullptr);
    return image;
}

} // namespace

class FormLookTest : public QObject {
    Q_OBJECT

private slots:
    void formFontPutsGlyphsOnWholePixels()
    {
        // Full hinting: every advance is a whole number of pixels.
        const QFontMetricsF metrics(FormFont());
        for (const QString& text :
             {QStringLiteral("Жесткость подшипников передней опоры j1"),
              QStringLiteral("Диаметр отверстия в шпинделе do"), QStringLiteral("0,0200144")}) {
            const qreal advance = metrics.horizontalAdvance(text);
            QCOMPARE(advance, std::round(advance));
        }
    }

    void overflowIconsAreFusionsOnceUsed_data()
    {
        QTest::addColumn<int>("which");
        QTest::newRow("horizontal") << int(QStyle::SP_ToolBarHorizontalExtensionButton);
        QTest::newRow("vertical") << int(QStyle::SP_ToolBarVerticalExtensionButton);
    }
    void overflowIconsAreFusionsOnceUsed()
    {
        QFETCH(int, which);
        const std::unique_ptr<QStyle> form(CreateFormStyle()), fusion(QStyleFactory::create("Fusion"));
        const QIcon deferred = form->standardIcon(QStyle::StandardPixmap(which));
        const QIcon direct = fusion->standardIcon(QStyle::StandardPixmap(which));
        QVERIFY(!direct.isNull());
        QVERIFY(!deferred.isNull());
        QCOMPARE(deferred.availableSizes(), direct.availableSizes());
        for (int side : {16, 32})
            QCOMPARE(deferred.pixmap(side).toImage(), direct.pixmap(side).toImage());
    }

    void fieldFramesAreFusionsCopied()
    {
        const std::unique_ptr<QStyle> form(CreateFormStyle()), fusion(QStyleFactory::create("Fusion"));
        const QStyle::State enabled = QStyle::State_Enabled | QStyle::State_Sunken;
        QPalette output = fusion->standardPalette();
        output.setColor(QPalette::Base, output.color(QPalette::Window));
        QPalette dark = fusion->standardPalette();
        dark.setColor(QPalette::Window, QColor(60, 60, 70));
        struct Field {
            const char* what;
            QRect place;
            QStyle::State state;
            QPalette palette;
        };
        // One palette for all but the output field, so that each copy kept
        // could be handed out for the wrong one.
        const QPalette palette = fusion->standardPalette();
        const Field fields[] = {
            {"a field", QRect(7, 9, 121, 21), enabled, palette},
            {"the same size elsewhere", QRect(3, 30, 121, 21), enabled, palette},
            {"with the focus", QRect(7, 9, 121, 21), enabled | QStyle::State_HasFocus, palette},
            {"disabled", QRect(7, 9, 121, 21), QStyle::State_Sunken, palette},
            {"the output field", QRect(7, 9, 121, 21), enabled, output},
            {"another palette", QRect(7, 9, 121, 21), enabled, dark},
            {"wider", QRect(7, 9, 200, 21), enabled, palette},
            {"taller", QRect(7, 9, 121, 30), enabled, palette},
            {"another size", QRect(0, 0, 60, 40), enabled, palette},
        };
        for (int round = 0; round < 2; ++round) { // the first fills the copies, the second uses them
            for (const Field& field : fields) {
                QStyleOptionFrame option;
                option.rect = field.place;
                option.state = field.state;
                option.palette = field.palette;
                option.lineWidth = 1;
                const QImage direct = FrameDrawnBy(*fusion, option);
                QImage blank(direct.size(), direct.format());
                blank.fill(option.palette.color(QPalette::Window));
                QVERIFY(direct != blank);
                QVERIFY2(LargestChannelDifference(FrameDrawnBy(*form, option), direct) <= 2, field.what);
                // A scaling painter draws the frame itself, exactly as Fusion does.
                const QTransform twice = QTransform::fromScale(2, 2);
                QVERIFY2(FrameDrawnBy(*form, option, twice) == FrameDrawnBy(*fusion, option, twice),
                         field.what);
            }
        }
    }
};

QTEST_MAIN(FormLookTest)
#include "FormLookTest.moc"
