// The main window from the keyboard: Enter and Esc from every kind of focus,
// Tab order, the arrow keys on buttons, automatic selection, and the key filter
// with its two sounds.

#include "platform/Beep.h"
#include "support/MainWindowHarness.h"
#include "support/QtTestMain.h"

#include <QClipboard>

namespace {
enum Command { None, Add, Clear, ClearTable };
}

class KeyboardTest : public QObject {
    Q_OBJECT

    QList<unsigned> sounds_;

    QWidget* Control(const QString& name) { return Form1->findChild<QWidget*>(name); }

    // Puts the focus on a control as a user would: the mouse for the two that
    // Tab passes over, the keyboard's own way for the rest.
    void FocusOn(QWidget* control)
    {
        if (control == Form1->ResEd || control == Form1->StringGrid1) {
            QWidget* target = control == Form1->StringGrid1 ? Form1->StringGrid1->viewport() : control;
            QTest::mouseClick(target, Qt::LeftButton, {}, QPoint(5, 5));
        } else {
            control->setFocus(Qt::TabFocusReason);
        }
        QCOMPARE(Focused(), control);
    }

private slots:
    void initTestCase()
    {
        QVERIFY2(StartMainWindow(), qPrintable(WindowState()));
        SetBeepRecorder([this](unsigned sound) { sounds_ << sound; });
    }
    void init()
    {
        QVERIFY2(ResetMainWindow(), qPrintable(WindowState()));
        sounds_.clear();
    }

    void enterAndEscFromEveryFocus_data()
    {
        QTest::addColumn<QString>("focus");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<QString>("text"); // the character X gives the key
        QTest::addColumn<int>("command");
        for (const char* field : {"J1Ed", "doEd", "ResEd", "StringGrid1", "AddBBtn"})
            QTest::addRow("Enter in %s", field) << field << int(Qt::Key_Return) << 0 << "\r" << int(Add);
        QTest::newRow("keypad Enter in d1Ed")
            << "d1Ed" << int(Qt::Key_Enter) << int(Qt::KeypadModifier) << "\r" << int(Add);
        QTest::newRow("Enter on ClearBBtn") << "ClearBBtn" << int(Qt::Key_Return) << 0 << "\r" << int(Clear);
        QTest::newRow("Enter on ClearAllBBtn")
            << "ClearAllBBtn" << int(Qt::Key_Return) << 0 << "\r" << int(ClearTable);
        for (const char* control :
             {"J1Ed", "bEd", "ResEd", "StringGrid1", "AddBBtn", "ClearBBtn", "ClearAllBBtn", "ExitBBtn"})
            QTest::addRow("Esc in %s", control)
                << control << int(Qt::Key_Escape) << 0 << "\x1b" << int(Clear);
        QTest::newRow("Shift+Enter in aEd")
            << "aEd" << int(Qt::Key_Return) << int(Qt::ShiftModifier) << "\r" << int(None);
        QTest::newRow("Ctrl+Enter in aEd") << "aEd" << int(Qt::Key_Return) << int(Qt::ControlModifier) << "\n"
                                           << int(None);
        QTest::newRow("Alt+Enter in aEd")
            << "aEd" << int(Qt::Key_Return) << int(Qt::AltModifier) << "" << int(None);
        QTest::newRow("Shift+Esc in J1Ed")
            << "J1Ed" << int(Qt::Key_Escape) << int(Qt::ShiftModifier) << "\x1b" << int(None);
        QTest::newRow("Shift+Enter on AddBBtn")
            << "AddBBtn" << int(Qt::Key_Return) << int(Qt::ShiftModifier) << "\r" << int(None);
        QTest::newRow("Ctrl+Esc on ClearBBtn")
            << "ClearBBtn" << int(Qt::Key_Escape) << int(Qt::ControlModifier) << "\x1b" << int(None);
        QTest::newRow("Shift+Enter in the grid")
            << "StringGrid1" << int(Qt::Key_Return) << int(Qt::ShiftModifier) << "\r" << int(None);
    }
    void enterAndEscFromEveryFocus()
    {
        QFETCH(QString, focus);
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(QString, text);
        QFETCH(int, command);
        Fill(kFirstVariant);
        Form1->AddBBtn->click();
        Fill(kFirstVariant);
        QWidget* control = Control(focus);
        FocusOn(control);

        Press(control, Qt::Key(key), Qt::KeyboardModifiers(modifiers), text);

        const bool emptied = InputTexts() == QStringList(7, QString());
        QCOMPARE(emptied || InputTexts() == kFirstVariant, true);
        const int rows = Form1->RowCounter();
        const Command ran = rows == 2 && emptied    ? Add
                            : rows == 1 && emptied  ? Clear
                            : rows == 0 && !emptied ? ClearTable
                            : rows == 1 && !emptied ? None
                                                    : Command(-1);
        QCOMPARE(int(ran), command);
        // Clear (also after Add) puts the focus into J1Ed; nothing else moves it.
        QCOMPARE(Focused(), ran == Add || ran == Clear ? Form1->J1Ed : control);
    }

    void tabRunsThroughTheElevenStops()
    {
        const QList<QWidget*> order{Form1->J1Ed,      Form1->J2Ed,         Form1->d1Ed,    Form1->d2Ed,
                                    Form1->aEd,       Form1->bEd,          Form1->doEd,    Form1->AddBBtn,
                                    Form1->ClearBBtn, Form1->ClearAllBBtn, Form1->ExitBBtn};
        for (int step = 1; step <= order.size(); ++step) {
            QTest::keyClick(Focused(), Qt::Key_Tab);
            QCOMPARE(Focused(), order[step % order.size()]);
        }
        for (int step = order.size() - 1; step >= 0; --step) {
            QTest::keyClick(Focused(), Qt::Key_Backtab);
            QCOMPARE(Focused(), order[step]);
        }
    }

    void arrowKeysOnButtonsFollowTheFullOrder_data()
    {
        QTest::addColumn<QString>("from");
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("to");
        for (auto [key, name] : {std::pair{Qt::Key_Right, "Right"}, {Qt::Key_Down, "Down"}}) {
            QTest::addRow("ClearBBtn %s", name) << "ClearBBtn" << int(key) << "StringGrid1";
            QTest::addRow("ClearAllBBtn %s", name) << "ClearAllBBtn" << int(key) << "ResEd";
            QTest::addRow("ExitBBtn %s", name) << "ExitBBtn" << int(key) << "J1Ed";
            QTest::addRow("AddBBtn %s", name) << "AddBBtn" << int(key) << "ClearBBtn";
        }
        for (auto [key, name] : {std::pair{Qt::Key_Left, "Left"}, {Qt::Key_Up, "Up"}}) {
            QTest::addRow("AddBBtn %s", name) << "AddBBtn" << int(key) << "doEd";
            QTest::addRow("ExitBBtn %s", name) << "ExitBBtn" << int(key) << "ResEd";
            QTest::addRow("ClearAllBBtn %s", name) << "ClearAllBBtn" << int(key) << "StringGrid1";
        }
    }
    void arrowKeysOnButtonsFollowTheFullOrder()
    {
        QFETCH(QString, from);
        QFETCH(int, key);
        QFETCH(QString, to);
        Control(from)->setFocus(Qt::TabFocusReason);
        QTest::keyClick(Focused(), Qt::Key(key));
        QCOMPARE(Focused()->objectName(), to);
    }

    void keyboardEntrySelectsTheText()
    {
        Fill({"12,5", "7"});
        Form1->ExitBBtn->setFocus(Qt::TabFocusReason);
        QTest::keyClick(Focused(), Qt::Key_Tab);
        QCOMPARE(Focused(), Form1->J1Ed);
        QCOMPARE(Form1->J1Ed->selectedText(), QStringLiteral("12,5"));
        // The separator is refused since the text holds one, selection or not.
        QTest::keyClick(Focused(), Qt::Key_Period, Qt::NoModifier);
        QCOMPARE(Form1->J1Ed->text(), QStringLiteral("12,5"));
        QCOMPARE(sounds_, QList<unsigned>{0});
        QTest::keyClick(Focused(), Qt::Key_Tab);
        QTest::keyClick(Focused(), Qt::Key_3);
        QCOMPARE(Form1->J2Ed->text(), QStringLiteral("3"));
        // A mouse click leaves the text unselected.
        QTest::mouseClick(Form1->J1Ed, Qt::LeftButton, {}, QPoint(5, 5));
        QVERIFY(!Form1->J1Ed->hasSelectedText());
    }

    void keyFilterDecidesEveryCharacter_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<char>("separator");
        QTest::addColumn<QString>("before");
        QTest::addColumn<int>("selectFrom"); // -1: caret at the end, nothing selected
        QTest::addColumn<int>("selectLength");
        QTest::addColumn<QString>("after");
        QTest::addColumn<int>("caret"); // -1: not checked
        QTest::addColumn<QList<unsigned>>("sounds");
        const QList<unsigned> none, refused{120}, second{0};
        QTest::newRow("digit") << int(Qt::Key_7) << "7" << 0 << ',' << "12" << -1 << 0
                               << "12"
                                  "7"
                               << 3 << none;
        QTest::newRow("full stop types the comma")
            << int(Qt::Key_Period) << "." << 0 << ',' << "12" << -1 << 0 << "12," << 3 << none;
        QTest::newRow("full stop as separator")
            << int(Qt::Key_Period) << "." << 0 << '.' << "12" << -1 << 0 << "12." << 3 << none;
        QTest::newRow("comma as separator")
            << int(Qt::Key_Comma) << "," << 0 << ',' << "12" << -1 << 0 << "12," << 3 << none;
        QTest::newRow("comma, not the separator")
            << int(Qt::Key_Comma) << "," << 0 << '.' << "12" << -1 << 0 << "12" << -1 << refused;
        QTest::newRow("backspace") << int(Qt::Key_Backspace) << "\b" << 0 << ',' << "12" << -1 << 0 << "1"
                                   << 1 << none;
        QTest::newRow("second separator")
            << int(Qt::Key_Comma) << "," << 0 << ',' << "12,5" << -1 << 0 << "12,5" << -1 << second;
        QTest::newRow("second separator by full stop")
            << int(Qt::Key_Period) << "." << 0 << ',' << "12,5" << -1 << 0 << "12,5" << -1 << second;
        QTest::newRow("separator into empty")
            << int(Qt::Key_Period) << "." << 0 << ',' << "" << -1 << 0 << "0," << 2 << none;
        QTest::newRow("full stop into empty")
            << int(Qt::Key_Period) << "." << 0 << '.' << "" << -1 << 0 << "0." << 2 << none;
        QTest::newRow("separator at the start")
            << int(Qt::Key_Comma) << "," << 0 << ',' << "5" << 0 << 0 << ",5" << 1 << none;
        QTest::newRow("separator over a separator")
            << int(Qt::Key_Comma) << "," << 0 << ',' << "12,5" << 0 << 4 << "12,5" << -1 << second;
        QTest::newRow("separator over digits")
            << int(Qt::Key_Comma) << "," << 0 << ',' << "125" << 0 << 3 << "," << 1 << none;
        QTest::newRow("digit over everything")
            << int(Qt::Key_3) << "3" << 0 << ',' << "12,5" << 0 << 4 << "3" << 1 << none;
        QTest::newRow("Ctrl+C") << int(Qt::Key_C) << "\x03" << int(Qt::ControlModifier) << ',' << "12" << 0
                                << 2 << "12" << -1 << refused;
        QTest::newRow("Ctrl+V") << int(Qt::Key_V) << "\x16" << int(Qt::ControlModifier) << ',' << "12" << -1
                                << 0 << "12" << -1 << refused;
        QTest::newRow("Ctrl+X") << int(Qt::Key_X) << "\x18" << int(Qt::ControlModifier) << ',' << "12" << 0
                                << 2 << "12" << -1 << refused;
        QTest::newRow("Ctrl+Z") << int(Qt::Key_Z) << "\x1a" << int(Qt::ControlModifier) << ',' << "12" << -1
                                << 0 << "12" << -1 << refused;
        QTest::newRow("Latin letter")
            << int(Qt::Key_E) << "e" << 0 << ',' << "12" << -1 << 0 << "12" << -1 << refused;
        QTest::newRow("Cyrillic letter")
            << 0x416 << "ж" << 0 << ',' << "12" << -1 << 0 << "12" << -1 << refused;
        QTest::newRow("space") << int(Qt::Key_Space) << " " << 0 << ',' << "12" << -1 << 0 << "12" << -1
                               << refused;
        QTest::newRow("minus") << int(Qt::Key_Minus) << "-" << 0 << ',' << "12" << -1 << 0 << "12" << -1
                               << refused;
        QTest::newRow("plus") << int(Qt::Key_Plus) << "+" << int(Qt::ShiftModifier) << ',' << "12" << -1 << 0
                              << "12" << -1 << refused;
        QTest::newRow("Shift+Enter") << int(Qt::Key_Return) << "\r" << int(Qt::ShiftModifier) << ',' << "12"
                                     << -1 << 0 << "12" << -1 << refused;
        QTest::newRow("Shift+Esc") << int(Qt::Key_Escape) << "\x1b" << int(Qt::ShiftModifier) << ',' << "12"
                                   << -1 << 0 << "12" << -1 << refused;
    }
    void keyFilterDecidesEveryCharacter()
    {
        QFETCH(int, key);
        QFETCH(QString, text);
        QFETCH(int, modifiers);
        QFETCH(char, separator);
        QFETCH(QString, before);
        QFETCH(int, selectFrom);
        QFETCH(int, selectLength);
        QFETCH(QString, after);
        QFETCH(int, caret);
        QFETCH(QList<unsigned>, sounds);
        TEdit* field = Form1->aEd;
        field->setFocus(Qt::MouseFocusReason);
        field->setText(before);
        if (selectFrom >= 0)
            field->setSelection(selectFrom, selectLength);
        const QString selectedBefore = field->selectedText();
        SetDecimalSeparator(separator);
        QApplication::clipboard()->setText("99");

        Press(field, Qt::Key(key), Qt::KeyboardModifiers(modifiers), text);

        QCOMPARE(field->text(), after);
        if (caret >= 0)
            QCOMPARE(field->cursorPosition(), caret);
        if (after == before)
            QCOMPARE(field->selectedText(), selectedBefore);
        QCOMPARE(sounds_, sounds);
        QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("99"));
        QCOMPARE(Form1->RowCounter(), 0);
    }

    void separatorIsReadAtEveryKeystroke()
    {
        QTest::keyClicks(Form1->J1Ed, ".5");
        QCOMPARE(Form1->J1Ed->text(), QStringLiteral("0,5"));
        SetDecimalSeparator('.');
        // The old comma is no separator any more, so the new one goes in beside it.
        QTest::keyClicks(Form1->J1Ed, ".1.");
        QCOMPARE(Form1->J1Ed->text(), QStringLiteral("0,5.1"));
        QCOMPARE(sounds_, QList<unsigned>{0});
    }

    void resultFieldCopiesButTakesNoText()
    {
        Fill(kFirstVariant);
        Form1->AddBBtn->click();
        FocusOn(Form1->ResEd);
        Form1->ResEd->selectAll();
        QTest::keyClick(Form1->ResEd, Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("0,0200144866365979"));
        QTest::keyClicks(Form1->ResEd, "7");
        QTest::keyClick(Form1->ResEd, Qt::Key_Backspace);
        QCOMPARE(Form1->ResEd->text(), QStringLiteral("0,0200144866365979"));
        QVERIFY(sounds_.isEmpty());
    }
};

VELTARON_QTEST_MAIN(KeyboardTest)
#include "KeyboardTest.moc"
