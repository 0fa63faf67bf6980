// The comparison's window beside the table: where it opens, the next
// comparison in the same window, what becomes of it when rows are added or the
// table is gone, and its pictures saved.

#include "ComparisonFixture.h"
#include "support/ModalBoxCatcher.h"
#include "support/QtTestMain.h"
#include "ui/files/FileCommands.h"
#include "ui/plots/PlotWindowPlacement.h"
#include "ui/plots/SpanPlotWindow.h"

#include <QImage>
#include <QTemporaryDir>

using namespace comparison_test;

class ComparisonWindowsTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { QVERIFY(StartMainWindow()); }
    void init() { QVERIFY(StartWithTheRows()); }
    void cleanup() { HideComparison(); }

    // It opens where the plot of one row would: beside the main window where
    // the screen has room, else where it hides least of the table, and wholly
    // on the screen; not wherever the system puts a new window.
    void opensWhereThePlotOfOneRowWould()
    {
        TComparisonWindow* window = Compare(1, 2);
        QVERIFY(window);
        QVERIFY(QTest::qWaitForWindowExposed(window));
        const QRect screen = Form1->screen()->availableGeometry();
        const QRect table(Form1->StringGrid1->mapToGlobal(QPoint(0, 0)), Form1->StringGrid1->size());
        const QRect frame = window->frameGeometry();
        QVERIFY(screen.contains(frame));
        QCOMPARE(frame.topLeft(),
                 PlotWindowFrame(screen, Form1->frameGeometry(), table, frame.size()).topLeft());
    }

    void theNextComparisonIsShownInTheSameWindow()
    {
        TComparisonWindow* first = Compare(1, 2);
        QVERIFY(first);
        Form1->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(Form1));
        AddVariant(kFirstVariant); // the main window works beside it
        QCOMPARE(Form1->RowCounter(), kRows.size() + 1);
        QVERIFY(first->isVisible());
        QVERIFY(!first->FromEd->text().isEmpty());
        QCOMPARE(Compare(4, 8), first);
        QCOMPARE(Form1->findChildren<TComparisonWindow*>().size(), 1);
        QCOMPARE(CurveRows(first), (std::vector<int>{4, 5, 6, 7, 8}));
    }

    void savesPngAndSvg()
    {
        TComparisonWindow* window = Compare(1, 4);
        QVERIFY(window);
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        QString chosen;
        window->AskSaveFileName = [&](QWidget*) { return chosen; };

        ModalBoxCatcher catcher;
        chosen = folder.filePath("comparison.png");
        window->SaveBtn->click();
        chosen = folder.filePath("comparison.svg");
        window->SaveBtn->click();
        chosen.clear(); // cancelled: nothing happens
        window->SaveBtn->click();
        QCOMPARE(catcher.boxes.size(), 0);
        QCOMPARE(QDir(folder.path()).entryList(QDir::Files),
                 QStringList({"comparison.png", "comparison.svg"}));

        const QImage png(folder.filePath("comparison.png"));
        QCOMPARE(png.size(), window->Plot->size() * window->Plot->devicePixelRatioF());
        for (std::size_t i = 0; i < 3; ++i) {
            const QColor colour = ComparisonPlot::StyleOf(i).colour;
            int count = 0;
            for (int y = 0; y < png.height(); ++y)
                for (int x = 0; x < png.width(); ++x)
                    count += png.pixelColor(x, y) == colour;
            QVERIFY2(count > 20, qPrintable(QString::number(count)));
        }

        QFile svg(folder.filePath("comparison.svg"));
        QVERIFY(svg.open(QIODevice::ReadOnly));
        const QString vector = QString::fromUtf8(svg.readAll());
        QVERIFY(vector.contains(QStringLiteral("<svg")));
        for (const char* legend : {">строка 1<", ">строка 2<", ">строка 4<", ">a<"})
            QVERIFY2(vector.contains(QString::fromUtf8(legend)), legend);
        QVERIFY(!vector.contains(QStringLiteral(">строка 3<")));
        QVERIFY(!vector.contains(QStringLiteral("<image"))); // drawn, not a bitmap
    }

    void aFileThatCannotBeWrittenShowsTheSystemsReason()
    {
        TComparisonWindow* window = Compare(1, 2);
        QVERIFY(window);
        QTemporaryDir folder;
        QFile plain(folder.filePath("not-a-folder"));
        QVERIFY(plain.open(QIODevice::WriteOnly));
        plain.write("kept");
        plain.close();
        // Even root cannot make a file inside a regular file.
        const QString target = folder.filePath("not-a-folder/comparison.svg");
        window->AskSaveFileName = [&](QWidget*) { return target; };

        ModalBoxCatcher catcher;
        window->SaveBtn->click();
        QCOMPARE(catcher.boxes.size(), 1);
        QCOMPARE(catcher.boxes[0].icon, QMessageBox::Critical);
        QFile probe(target);
        QVERIFY(!probe.open(QIODevice::WriteOnly)); // the reason the system gives
        QVERIFY(!probe.errorString().isEmpty());
        QCOMPARE(catcher.boxes[0].text,
                 QStringLiteral("Не удалось записать файл «%1»: %2.").arg(target, probe.errorString()));
        QVERIFY(plain.open(QIODevice::ReadOnly));
        QCOMPARE(plain.readAll(), QByteArray("kept"));
        QVERIFY(window->isVisible());
    }

    // The plot windows show rows of the table they were opened from; once that
    // table is cleared or another is opened, their "строка N" would name other
    // rows, and Ctrl+C would copy the old values under the new numbers.
    void thePlotsOfATableThatIsGoneClose_data()
    {
        QTest::addColumn<bool>("open");
        QTest::newRow("Очистить таблицу") << false;
        QTest::newRow("Открыть…") << true;
    }

    void thePlotsOfATableThatIsGoneClose()
    {
        QFETCH(bool, open);
        TComparisonWindow* comparison = Compare(1, 4);
        QVERIFY(comparison);
        Form1->miSpanPlotClick(4);
        auto* plot = Form1->findChild<TSpanPlotWindow*>();
        QVERIFY(plot && QTest::qWaitFor([plot] { return plot->isVisible(); }));
        Form1->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(Form1));
        if (open) {
            QTemporaryDir folder;
            QFile file(folder.filePath("other.tsv"));
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write("j1\tj2\td1\td2\ta\tb\tdo\n7\t5\t90\t\t200\t60\t30\n8\t5\t90\t\t200\t60\t30\n");
            file.close();
            ModalBoxCatcher discard([](QDialog* box) {
                if (auto* message = qobject_cast<QMessageBox*>(box))
                    message->button(QMessageBox::Discard)->click();
                else
                    box->reject();
            });
            Form1->Files().Open(file.fileName());
            QCOMPARE(Form1->RowCounter(), 2);
        } else {
            Form1->ClearAllBBtn->click();
            QCOMPARE(Form1->RowCounter(), 0);
        }
        QVERIFY(!comparison->isVisible());
        QVERIFY(!plot->isVisible());
        // A new comparison of the new table shows only its own rows.
        if (open) {
            QCOMPARE(Compare(1, 2), comparison);
            QCOMPARE(CurveRows(comparison), (std::vector<int>{1, 2}));
        }
    }

    // Rows added to the table keep the windows as they are.
    void thePlotsStayWhenRowsAreAdded()
    {
        TComparisonWindow* comparison = Compare(1, 2);
        QVERIFY(comparison);
        Form1->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(Form1));
        AddVariant(kFirstVariant);
        QVERIFY(comparison->isVisible());
    }
};

VELTARON_QTEST_MAIN(ComparisonWindowsTest)
#include "ComparisonWindowsTest.moc"
