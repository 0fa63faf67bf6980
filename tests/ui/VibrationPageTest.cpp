// The plot window's page "Колебания" through its real widgets: the worked
// example's numbers in the variant's separator, the fields' keys and
// refusals, a support of 0, Ctrl+C, the picture saved as PNG and SVG, and
// the jшп page still first. With VELTARON_SCREENSHOT_DIR set, the page's
// pictures are saved there (run under Xvfb with QT_QPA_PLATFORM=xcb to see
// it as a real X server draws it).

#include "ui/vibration/VibrationPage.h"
#include "calc/vibration/VibrationAnalysis.h"
#include "support/MainWindowHarness.h"
#include "support/ModalBoxCatcher.h"
#include "support/ScreenTestMain.h"
#include "support/Screenshot.h"
#include "ui/plots/PlotDrawing.h"
#include "ui/plots/SpanPlotWindow.h"

#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QTemporaryFile>

namespace {

// The worked example: j1 = 500 N/µm, j2 = 250 N/µm in kgf/mm.
const QStringList kWorked{"50985,81", "25492,9", "80", "70", "300", "100", "40"};
const QStringList kNoOverhang{"50985,81", "25492,9", "80", "70", "300", "0", "40"};

TSpanPlotWindow* PlotWindow() { return Form1->findChild<TSpanPlotWindow*>(); }

TVibrationPage* OpenPage(int row)
{
    Form1->miSpanPlotClick(row);
    TSpanPlotWindow* window = PlotWindow();
    if (!window || !window->isVisible())
        return nullptr;
    window->PagesTw->setCurrentWidget(window->VibrationPage->parentWidget());
    return window->VibrationPage;
}

void Enter(QLineEdit* field, const QString& text)
{
    field->setText(text);
    field->setFocus();
    QTest::keyClick(field, Qt::Key_Return);
}

QString Expected6(double value)
{
    const int digits = 5 - static_cast<int>(std::floor(std::log10(std::fabs(value))));
    const double scale = std::pow(10.0, digits);
    return QString::number(std::nearbyint(value * scale) / scale, 'g', 15).replace(u'.', u',');
}

} // namespace

class VibrationPageTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { QVERIFY(StartMainWindow()); }

    void init()
    {
        QVERIFY(ResetMainWindow());
        AddVariant(kWorked);
        AddVariant(kNoOverhang);
        QCOMPARE(Form1->RowCounter(), 2);
    }

    void cleanup()
    {
        if (TSpanPlotWindow* window = PlotWindow())
            window->hide();
    }

    void theStiffnessPageStaysFirst()
    {
        Form1->miSpanPlotClick(1);
        TSpanPlotWindow* window = PlotWindow();
        QVERIFY(window && window->isVisible());
        QCOMPARE(window->PagesTw->count(), 2);
        QCOMPARE(window->PagesTw->tabText(0), QStringLiteral("jшп"));
        QCOMPARE(window->PagesTw->tabText(1), QStringLiteral("Колебания"));
        QVERIFY(window->Plot->isVisible());
    }

    // The worked example with a 5 kg tool of Jd = 0.01 kg m^2 typed in: the
    // numbers the core computes, written with the variant's comma.
    void showsTheWorkedExample()
    {
        TVibrationPage* page = OpenPage(1);
        QVERIFY(page);
        ModalBoxCatcher catcher;
        page->NoseMassEd->setText(QStringLiteral("5"));
        Enter(page->NoseInertiaEd, QStringLiteral("0,01"));
        QCOMPARE(catcher.boxes.size(), 0);
        const SpindleParameters variant = Form1->Results().Values(1)->parameters;
        vibration::VibrationSettings settings;
        settings.mass.noseMass = 5;
        settings.mass.noseInertia = 0.01;
        settings.cuttingForce = 200;
        const vibration::VibrationResult r = vibration::AnalyseVibration(variant, settings, true);
        QVERIFY(std::fabs(r.frequencies.hertz[0] - 682.572) < 0.01);
        QVERIFY2(page->FrequenciesLb->text().contains(
                     QStringLiteral("f1 = %1 Гц").arg(Expected6(r.frequencies.hertz[0]))),
                 qPrintable(page->FrequenciesLb->text()));
        QVERIFY(page->CriticalSpeedLb->text().contains(QStringLiteral("выше n_max")));
        QVERIFY2(
            page->ChatterLb->text().contains(QStringLiteral("b_lim = %1 мм").arg(Expected6(*r.limitDepth))),
            qPrintable(page->ChatterLb->text()));
        QVERIFY(page->StaticLb->text().contains(QStringLiteral("Н/мкм")));
        QCOMPARE(page->VibrationPl->Shown().receptance.size(),
                 std::size_t(TVibrationPage::kReceptancePoints));
        SaveScreenshot(page->window(), QStringLiteral("vibration"));

        Enter(page->SpeedLimitEd, QStringLiteral("50000"));
        QVERIFY(page->CriticalSpeedLb->text().contains(QStringLiteral("ниже n_max = 50000 об/мин")));
        page->LogAxesCb->click();
        QVERIFY(!page->VibrationPl->Logarithmic());
        SaveScreenshot(page->window(), QStringLiteral("vibration-linear"));
    }

    void refusesWhatBreaksARuleAndKeepsTheOldValues()
    {
        TVibrationPage* page = OpenPage(1);
        QVERIFY(page);
        const QString before = page->FrequenciesLb->text();
        struct Case {
            TEdit* field;
            QString text, words;
        };
        const QList<Case> cases = {{page->DampingEd, QStringLiteral("1"), QStringLiteral("ζ")},
                                   {page->DensityEd, QStringLiteral("0"), QStringLiteral("Плотность")},
                                   {page->NoseMassEd, QStringLiteral("-2"), QStringLiteral("Масса")},
                                   {page->CuttingForceEd, QStringLiteral("0"), QStringLiteral("Kc")}};
        for (const Case& c : cases) {
            ModalBoxCatcher catcher;
            Enter(c.field, c.text);
            QCOMPARE(catcher.boxes.size(), 1);
            QVERIFY2(catcher.boxes[0].text.contains(c.words), qPrintable(catcher.boxes[0].text));
            QCOMPARE(page->FrequenciesLb->text(), before);
            ModalBoxCatcher again;
            page->ShowVariant(Form1->Results().Values(1)->parameters,
                              std::nullopt); // the fields as they were
        }
        // A key the number filter refuses leaves the field as it was.
        page->DensityEd->setText(QStringLiteral("7850"));
        page->DensityEd->setFocus();
        QTest::keyClicks(page->DensityEd, QStringLiteral("x"));
        QCOMPARE(page->DensityEd->text(), QStringLiteral("7850"));
    }

    // The table does not plot a bore wider than the spindle; the page, given one,
    // says which rule it breaks.
    void aBeamThatIsNoneSaysWhichRuleItBreaks()
    {
        TVibrationPage* page = OpenPage(2);
        QVERIFY(page);
        QVERIFY(page->FrequenciesLb->text().startsWith(QStringLiteral("Собственные частоты")));
        QVERIFY(!page->VibrationPl->Shown().receptance.empty()); // b = 0: the nose on the front spring
        SaveScreenshot(page->window(), QStringLiteral("vibration-no-overhang"));
        page->ShowVariant({300, 100, 50985.81L, 25492.9L, 40, 80}, std::nullopt);
        QVERIFY2(page->FrequenciesLb->text().contains(QStringLiteral("do должен быть меньше диаметра d1")),
                 qPrintable(page->FrequenciesLb->text()));
        QCOMPARE(page->VibrationPl->Shown().note, page->FrequenciesLb->text());
    }

    // The table cannot hold a support of 0 (the formula divides by it), but the
    // page shows any variant it is given.
    void aSupportOfZeroIsARigidBodyMode()
    {
        TVibrationPage* page = OpenPage(1);
        QVERIFY(page);
        page->ShowVariant({300, 100, 50985.81L, 0, 80, 40}, std::nullopt);
        QVERIFY(page->FrequenciesLb->text().contains(QStringLiteral("f1 = 0 Гц (мода твердого тела)")));
        QVERIFY(page->ChatterLb->text().contains(QStringLiteral("не вычисляются")));
        QVERIFY(!page->VibrationPl->Shown().note.isEmpty());
        QVERIFY(page->VibrationPl->Shown().receptance.empty());
    }

    void ctrlCCopiesTheNumbersOrTheSelection()
    {
        TVibrationPage* page = OpenPage(1);
        QVERIFY(page);
        QGuiApplication::clipboard()->clear();
        PlotWindow()->CopyClick(page->VibrationPl); // the window's Ctrl+C, on this page
        const QStringList lines = QGuiApplication::clipboard()->text().split(u'\n');
        QVERIFY(lines.size() > TVibrationPage::kReceptancePoints);
        QVERIFY2(lines[0].startsWith(QStringLiteral("f1, Гц\t6")), qPrintable(lines[0]));
        QVERIFY(lines[0].contains(u','));
        page->DensityEd->setText(QStringLiteral("7850"));
        page->DensityEd->setFocus();
        page->DensityEd->setSelection(0, 2);
        QTest::keyClick(page->DensityEd, Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("78"));
    }

    void savesThePictureAsTheOtherPlotsDo()
    {
        TVibrationPage* page = OpenPage(1);
        QVERIFY(page);
        QTemporaryDir folder;
        for (const QString& name : {QStringLiteral("k.png"), QStringLiteral("k.svg")}) {
            const QString path = folder.filePath(name);
            QString offered;
            page->AskSaveFileName = [&](QWidget*, const QString& suggested) -> QString {
                offered = suggested;
                return path;
            };
            page->VibrationSaveBtn->click();
            QCOMPARE(offered, QStringLiteral("Колебания.png"));
            QFile file(path);
            QVERIFY(file.open(QIODevice::ReadOnly));
            if (name.endsWith(QStringLiteral(".png")))
                QVERIFY(!QImage(path).isNull());
            else
                QVERIFY(file.readAll().contains("<svg"));
        }
    }
};

int main(int argc, char** argv) { return RunOn1024By768Screen<VibrationPageTest>(argc, argv); }

#include "VibrationPageTest.moc"
