// The commands of the main window: Add (typed key by key and as a table of
// variants), a failing Add, Clear, Clear table, the menu items and the About box.

#include "platform/Beep.h"
#include "support/MainWindowHarness.h"
#include "support/ModalBoxCatcher.h"
#include "support/QtTestMain.h"

#include <QHeaderView>
#include <QMenu>
#include <QScrollBar>

// Each slot drives the main window only through widget calls and Qt Test input. initTestCase
// starts the window once, and init resets it before every slot, so no slot depends on rows or
// field texts left by another.
class CommandsTest : public QObject {
    Q_OBJECT

    void AddVariant(const QStringList& texts)
    {
        // Fills the seven input fields and clicks AddBBtn directly, without moving focus to it.
        // Valid texts append exactly one row.
        Fill(texts);
        Form1->AddBBtn->click();
    }

private slots:
    void initTestCase() { QVERIFY2(StartMainWindow(), qPrintable(WindowState())); }
    void init() { QVERIFY2(ResetMainWindow(), qPrintable(WindowState())); }

    void addTypedKeyByKey()
    {
        QList<unsigned> sounds;
        // Every beep while typing is recorded, so a rejected key or a failed Add would show up as
        // a non-empty list. The recorder is reset to empty before the captured local list goes out
        // of scope.
        SetBeepRecorder([&](unsigned sound) { sounds << sound; });
        // Tab moves on through the seven fields; "." types the separator.
        for (const char* text : {"100", "50", "100", "90.5", "300", "100", "50"}) {
            QTest::keyClicks(Focused(), text);
            QTest::keyClick(Focused(), Qt::Key_Tab);
        }
        // After the seventh Tab, focus is on AddBBtn. Backtab then moves it to doEd, so the Return
        // that follows runs Add from the last field, not from the button.
        QCOMPARE(Focused(), Form1->AddBBtn);
        QTest::keyClick(Focused(), Qt::Key_Backtab);
        QCOMPARE(Focused(), Form1->doEd);
        QTest::keyClick(Focused(), Qt::Key_Return);
        SetBeepRecorder({});

        QVERIFY(sounds.isEmpty());
        // The typed "90.5" is stored with the comma separator, and column 7 holds the computed
        // result.
        const QStringList row{"100", "50", "100", "90,5", "300", "100", "50", "0,0200144866365979"};
        for (int col = 0; col < 8; ++col)
            QCOMPARE(Cell(col, 1), row[col]);
        QCOMPARE(Form1->ResEd->text(), QStringLiteral("0,0200144866365979"));
        QCOMPARE(Form1->RowCounter(), 1);
        QCOMPARE(InputTexts(), QStringList(7, QString()));
        // A successful Add empties all seven fields and sends focus back to J1Ed, ready for the
        // next variant.
        QCOMPARE(Focused(), Form1->J1Ed);
    }

    void threeAddsKeepTheMaximum()
    {
        // ResEd keeps the largest result so far. The second add gives 0,00975467417998945, which
        // is smaller, so the maximum stays 0,0200144866365979. The third gives 0,0377922644143757,
        // which is larger and replaces it.
        const struct {
            QStringList fields;
            const char* result;
            const char* maximum;
            int rows;
        } adds[] = {
            {{"100", "50", "100", "90", "300", "100", "50"}, "0,0200144866365979", "0,0200144866365979", 1},
            {{"200", "100", "80", "", "250", "80", "40"}, "0,00975467417998945", "0,0200144866365979", 2},
            {{"50", "50", "100", "", "300", "100", "50"}, "0,0377922644143757", "0,0377922644143757", 3},
        };
        for (const auto& add : adds) {
            AddVariant(add.fields);
            QCOMPARE(Form1->RowCounter(), add.rows);
            QCOMPARE(GridRows(), add.rows);
            for (int col = 0; col < 7; ++col)
                QCOMPARE(Cell(col, add.rows), add.fields[col]);
            QCOMPARE(Cell(7, add.rows), QString::fromUtf8(add.result));
            QCOMPARE(Form1->ResEd->text(), QString::fromUtf8(add.maximum));
            QCOMPARE(InputTexts(), QStringList(7, QString()));
            QCOMPARE(Focused(), Form1->J1Ed);
        }
        // The grid shows the model's rows as they come.
        QCOMPARE(Form1->StringGrid1->model()->index(2, 7).data().toString(),
                 QStringLiteral("0,0377922644143757"));
    }

    void failingAddChangesNothing_data()
    {
        QTest::addColumn<QStringList>("fields");
        QTest::addColumn<QString>("message");
        QTest::newRow("a empty") << QStringList{"100", "50", "100", "90", "", "100", "50"}
                                 << "'' is not a valid floating point value.";
        QTest::newRow("b with spaces") << QStringList{"100", "50", "100", "90", "300", " 1 2", "50"}
                                       << "' 1 2' is not a valid floating point value.";
        QTest::newRow("j1 with a full stop") << QStringList{"1.5", "50", "100", "90", "300", "100", "50"}
                                             << "'1.5' is not a valid floating point value.";
        // A span of 0 parses without error, but the computation divides by it.
        QTest::newRow("no span") << QStringList{"100", "50", "100", "90", "0", "100", "50"}
                                 << "Floating point division by zero.";
    }
    void failingAddChangesNothing()
    {
        QFETCH(QStringList, fields);
        QFETCH(QString, message);
        // A valid row is added first, so the test can check that the failed Add keeps that row,
        // the counter and the result.
        AddVariant(kFirstVariant);
        Fill(fields);
        // Return is pressed in bEd, so after the error box, focus must come back to bEd.
        Form1->bEd->setFocus();
        ModalBoxCatcher catcher;
        QTest::keyClick(Form1->bEd, Qt::Key_Return);
        QCOMPARE(catcher.boxes.size(), 1);
        QCOMPARE(catcher.boxes[0].text, message);
        QCOMPARE(catcher.boxes[0].caption, QStringLiteral("Велтарон"));
        QCOMPARE(catcher.boxes[0].icon, QMessageBox::Critical);
        QCOMPARE(catcher.boxes[0].buttons, QStringList{"OK"});
        QCOMPARE(InputTexts(), fields);
        QCOMPARE(Form1->RowCounter(), 1);
        QCOMPARE(GridRows(), 1);
        QCOMPARE(Form1->ResEd->text(), QStringLiteral("0,0200144866365979"));
        // The box closes and the main window is re-activated asynchronously, so this waits rather
        // than checking once.
        QTRY_COMPARE(ActiveWindowName(), QStringLiteral("Form1"));
        QCOMPARE(Focused(), Form1->bEd);
    }

    void failingAddByMouseLeavesFocusOnTheButton()
    {
        Fill({"x"});
        ModalBoxCatcher catcher;
        QTest::mouseClick(Form1->AddBBtn, Qt::LeftButton);
        QCOMPARE(catcher.boxes.size(), 1);
        QTRY_COMPARE(ActiveWindowName(), QStringLiteral("Form1"));
        // When Add is clicked with the mouse, focus stays on the button after the error, unlike
        // the Return case above.
        QCOMPARE(Focused(), Form1->AddBBtn);
        QCOMPARE(Form1->J1Ed->text(), QStringLiteral("x"));
    }

    void clearEmptiesTheInputsOnly()
    {
        AddVariant(kFirstVariant);
        Fill({"1", "2", "3", "4", "5", "6", "7"});
        // Focus starts on ExitBBtn, so the check that it ends on J1Ed proves Clear moved it there.
        Form1->ExitBBtn->setFocus();
        QTest::mouseClick(Form1->ClearBBtn, Qt::LeftButton);
        QCOMPARE(InputTexts(), QStringList(7, QString()));
        QCOMPARE(Form1->ResEd->text(), QStringLiteral("0,0200144866365979"));
        QCOMPARE(Focused(), Form1->J1Ed);
        QCOMPARE(Form1->RowCounter(), 1);
    }

    void clearTableThenAddAgain()
    {
        for (int i = 0; i < 5; ++i)
            AddVariant({"50", "50", "100", "", "300", "100", "50"}); // 0,0377922644143757
        QCOMPARE(GridRows(), 5);
        Fill({"1", "", "", "", "", "", ""});
        QTest::mouseClick(Form1->ClearAllBBtn, Qt::LeftButton);
        QCOMPARE(Form1->RowCounter(), 0);
        // Clear table drops the counter to 0, but the grid still shows one empty row. The input
        // fields are left as they were, as the J1Ed check shows.
        QCOMPARE(GridRows(), 1);
        for (int col = 0; col < 8; ++col)
            QCOMPARE(Cell(col, 1), QString());
        // The result field still shows the old maximum after the table is cleared.
        QCOMPARE(Form1->ResEd->text(), QStringLiteral("0,0377922644143757"));
        QCOMPARE(Form1->J1Ed->text(), QStringLiteral("1"));

        AddVariant({"200", "100", "80", "", "250", "80", "40"});
        // The first Add after clearing shows its own result, 0,00975467417998945, so the maximum
        // starts over instead of comparing with the old 0,0377922644143757.
        QCOMPARE(Form1->ResEd->text(), QStringLiteral("0,00975467417998945"));
        AddVariant(kFirstVariant);
        AddVariant({"200", "100", "80", "", "250", "80", "40"});
        QCOMPARE(GridRows(), 3);
        // Of the three rows, kFirstVariant's 0,0200144866365979 is the largest, even though the
        // last row added is smaller.
        QCOMPARE(Form1->ResEd->text(), QStringLiteral("0,0200144866365979"));
        QCOMPARE(Cell(7, 3), QStringLiteral("0,00975467417998945"));
    }

    void scrollBarOnlyBeyondFiveRows()
    {
        TStringGrid* grid = Form1->StringGrid1;
        for (int i = 0; i < 5; ++i)
            AddVariant(kFirstVariant);
        // The scroll bars update after layout, hence the waiting checks. With five rows there is
        // no vertical bar; a sixth row brings it.
        QTRY_VERIFY(!grid->verticalScrollBar()->isVisible());
        AddVariant(kFirstVariant);
        QTRY_VERIFY(grid->verticalScrollBar()->isVisible());
        QVERIFY(!grid->horizontalScrollBar()->isVisible());
        // The header row stays in place when the rows scroll.
        grid->scrollToBottom();
        // Once scrolled, row 0 sits above the viewport, yet the horizontal header's top stays at
        // the frame edge.
        QTRY_VERIFY(grid->rowViewportPosition(0) < 0);
        QCOMPARE(grid->horizontalHeader()->geometry().top(), grid->frameWidth());
    }

    void menuItemsRunTheirCommands()
    {
        Fill(kFirstVariant);
        Form1->N4->trigger(); // "Добавить"
        QCOMPARE(Form1->RowCounter(), 1);
        QCOMPARE(InputTexts(), QStringList(7, QString()));
        Fill({"1"});
        Form1->N5->trigger(); // "Очистить"
        QCOMPARE(Form1->J1Ed->text(), QString());
        Form1->N6->trigger(); // "Очистить таблицу"
        QCOMPARE(Form1->RowCounter(), 0);
    }

    void aboutItemShowsTheAboutBoxModally()
    {
        // The same AboutBox object must still be there after the modal run, hidden again. This
        // shows it is reused rather than replaced.
        TAboutBox* shown = AboutBox;
        ModalBoxCatcher catcher;
        Form1->miAbout->trigger();
        QCOMPARE(catcher.boxes.size(), 1);
        QCOMPARE(catcher.boxes[0].className, QStringLiteral("TAboutBox"));
        QVERIFY(catcher.boxes[0].mainWindowVisible);
        QCOMPARE(AboutBox, shown);
        QVERIFY(!AboutBox->isVisible());
    }

    void typingInTheGridChangesNoCell()
    {
        AddVariant(kFirstVariant);
        TStringGrid* grid = Form1->StringGrid1;
        // Model index (0, 2) is table row 1, column 2, which holds "100" from kFirstVariant.
        const QRect cell = grid->visualRect(grid->model()->index(0, 2));
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
        QCOMPARE(Focused(), grid);
        QCOMPARE(grid->currentIndex(), grid->model()->index(0, 2));
        // Typed characters, F2 and Backspace must neither edit the cell nor move the current
        // index.
        QTest::keyClicks(grid, "7a,");
        QTest::keyClick(grid, Qt::Key_F2);
        QTest::keyClick(grid, Qt::Key_Backspace);
        QCOMPARE(Cell(2, 1), QStringLiteral("100"));
        QCOMPARE(grid->currentIndex(), grid->model()->index(0, 2));
    }
};

// The moc output is included after the main macro because CommandsTest declares Q_OBJECT in this
// .cpp file rather than in a header.
VELTARON_QTEST_MAIN(CommandsTest)
#include "CommandsTest.moc"
