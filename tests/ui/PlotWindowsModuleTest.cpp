// The plot window as the program gets it: from the module veltaron-plots,
// loaded at the first plot and not before, and bound to the program's own
// application object and key filter. (Qt Svg itself Qt's image plugins load
// at any start, a bare window's too; the program no longer links it.) A module that cannot be
// loaded is an error box, and the program goes on.
// (Links no plot code of its own, unlike the other widget tests.)

#include "platform/HandlerGuard.h"
#include "support/ModalBoxCatcher.h"
#include "support/QtTestMain.h"
#include "ui/AboutUnit.h"
#include "ui/MainUnit.h"
#include "ui/PlotWindows.h"

#include <QFile>
#include <QLineEdit>
#include <QTest>

#ifndef VELTARON_PLOTS_MODULE_FILE
#error "VELTARON_PLOTS_MODULE_FILE is set by the build"
#endif

namespace {
// Whether a shared object whose file name contains `name` is mapped into this process.
bool Mapped(const QString& name)
{
    QFile maps(QStringLiteral("/proc/self/maps"));
    if (!maps.open(QIODevice::ReadOnly))
        return false;
    return QString::fromUtf8(maps.readAll()).contains(name);
}

QWidget* PlotWindow() { return Form1->findChild<QWidget*>(QStringLiteral("SpanPlotWindow")); }
} // namespace

class PlotWindowsModuleTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        Application->CreateForm(Form1);
        Application->CreateForm(AboutBox);
        Form1->show();
        QVERIFY(QTest::qWaitForWindowExposed(Form1));
        const QStringList variant{"100", "50", "100", "90", "300", "100", "50"};
        QList<QLineEdit*> fields{Form1->J1Ed, Form1->J2Ed, Form1->d1Ed, Form1->d2Ed,
                                 Form1->aEd,  Form1->bEd,  Form1->doEd};
        for (int i = 0; i < fields.size(); ++i)
            fields[i]->setText(variant[i]);
        Form1->AddBBtn->click();
        QCOMPARE(Form1->RowCounter(), 1);
    }

    void nothingOfThePlotLoadedAtStart()
    {
        QVERIFY(Form1->CanPlotSpan(1));
        QVERIFY(!Mapped(QStringLiteral("veltaron-plots")));
    }

    void aMissingModuleIsAnErrorBox()
    {
        UsePlotWindowsModuleFile(QStringLiteral("/nonexistent/veltaron-plots.so"));
        ModalBoxCatcher catcher;
        RunGuarded([] { Form1->miSpanPlotClick(1); }); // as the table's row command runs it
        QCOMPARE(catcher.boxes.size(), 1);
        QVERIFY2(catcher.boxes[0].text.startsWith(QStringLiteral("Окна графиков не загружены: ")),
                 qPrintable(catcher.boxes[0].text));
        QVERIFY2(catcher.boxes[0].text.contains(QStringLiteral("/nonexistent/veltaron-plots.so")),
                 qPrintable(catcher.boxes[0].text));
        QVERIFY(!PlotWindow());
        QVERIFY(!Mapped(QStringLiteral("veltaron-plots")));
    }

    void theFirstPlotLoadsTheModule()
    {
        UsePlotWindowsModuleFile(QStringLiteral(VELTARON_PLOTS_MODULE_FILE));
        QVERIFY(RunGuarded([] { Form1->miSpanPlotClick(1); }));
        QWidget* window = PlotWindow();
        QVERIFY(window);
        QVERIFY(window->isVisible());
        QVERIFY(window->isWindow());
        QVERIFY(Mapped(QStringLiteral("veltaron-plots")));
        // The range fields filter their keys through the main window's filter.
        auto* from = window->findChild<QLineEdit*>(QStringLiteral("FromEd"));
        QVERIFY(from);
        from->clear();
        QTest::keyClicks(from, QStringLiteral("12x"));
        QCOMPARE(from->text(), QStringLiteral("12"));
        // The second plot reuses the window.
        QVERIFY(RunGuarded([] { Form1->miSpanPlotClick(1); }));
        QCOMPARE(Form1->findChildren<QWidget*>(QStringLiteral("SpanPlotWindow")).size(), 1);
    }

    void theInstalledPathIsBesideTheProgram()
    {
        UsePlotWindowsModuleFile(QString());
        QCOMPARE(PlotWindowsModuleFile(),
                 QCoreApplication::applicationDirPath() + QStringLiteral("/" VELTARON_PLOTS_MODULE_RELATIVE));
    }
};

VELTARON_QTEST_MAIN(PlotWindowsModuleTest)
#include "PlotWindowsModuleTest.moc"
