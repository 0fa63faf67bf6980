// The edit field: its key hook sees each typed character before the field, and
// keyboard or program focus selects the text while a mouse click does not.

#include "platform/Edit.h"
#include "platform/Exceptions.h"
#include "support/ModalBoxCatcher.h"
#include "support/QtTestMain.h"
#include "support/WindowState.h"

#include <QClipboard>
#include <QVBoxLayout>

class EditTest : public QObject {
    Q_OBJECT

    QWidget window_;
    TEdit* before_ = nullptr;
    TEdit* field_ = nullptr;
    QList<char32_t> hooked_;

    void Type(Qt::Key key, const QString& text, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QTest::sendKeyEvent(QTest::Press, field_, key, text, modifiers);
        QTest::sendKeyEvent(QTest::Release, field_, key, text, modifiers);
    }

private slots:
    void initTestCase()
    {
        auto* layout = new QVBoxLayout(&window_);
        before_ = new TEdit(&window_);
        field_ = new TEdit(&window_);
        layout->addWidget(before_);
        layout->addWidget(field_);
        window_.show();
        window_.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window_));
    }

    void init()
    {
        QTRY_VERIFY2(window_.isActiveWindow(), qPrintable(WindowState())); // back after an error box
        hooked_.clear();
        field_->setFocus(Qt::MouseFocusReason);
        field_->SetTextAndCaret("12", 2);
        // The hook of these tests: "." becomes ",", "x" is dropped, "!" fails,
        // "0" into an empty field becomes the text "0," with the caret at 2.
        field_->OnKeyPress = [this](QObject* sender, char32_t& key) {
            QCOMPARE(sender, field_);
            hooked_ << key;
            if (key == U'.')
                key = U',';
            else if (key == U'x' || (key < 0x20 && key != 8))
                key = 0;
            else if (key == U'!')
                throw EConvertError("refused");
            else if (key == U'0' && field_->text().isEmpty()) {
                field_->SetTextAndCaret("0,", 2);
                key = 0;
            }
        };
    }

    void hookDecidesEachTypedCharacter_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<QString>("after");
        QTest::newRow("passed on") << int(Qt::Key_7) << "7" << 0 << "127";
        QTest::newRow("replaced, inserted as typed") << int(Qt::Key_Period) << "." << 0 << "12,";
        QTest::newRow("dropped") << int(Qt::Key_X) << "x" << 0 << "12";
        QTest::newRow("Ctrl+V as X sends it") << int(Qt::Key_V) << "\x16" << int(Qt::ControlModifier) << "12";
        QTest::newRow("Ctrl+X as X sends it") << int(Qt::Key_X) << "\x18" << int(Qt::ControlModifier) << "12";
        QTest::newRow("Ctrl+Z as X sends it") << int(Qt::Key_Z) << "\x1a" << int(Qt::ControlModifier) << "12";
        QTest::newRow("backspace passed on") << int(Qt::Key_Backspace) << "\b" << 0 << "1";
    }
    void hookDecidesEachTypedCharacter()
    {
        QFETCH(int, key);
        QFETCH(QString, text);
        QFETCH(int, modifiers);
        QFETCH(QString, after);
        QApplication::clipboard()->setText("99");
        Type(Qt::Key(key), text, Qt::KeyboardModifiers(modifiers));
        QCOMPARE(hooked_.size(), 1);
        QCOMPARE(hooked_[0], text.toUcs4().value(0));
        QCOMPARE(field_->text(), after);
    }

    void droppedCharacterKeepsSelectionAndCaret()
    {
        field_->setSelection(0, 1);
        Type(Qt::Key_X, "x");
        QCOMPARE(field_->text(), QStringLiteral("12"));
        QCOMPARE(field_->selectedText(), QStringLiteral("1"));
    }

    void hookMaySetTheTextAndCaret()
    {
        field_->clear();
        Type(Qt::Key_0, "0");
        Type(Qt::Key_5, "5");
        QCOMPARE(field_->text(), QStringLiteral("0,5"));
    }

    void failingHookIsShownAndDropsTheKeystroke()
    {
        ModalBoxCatcher catcher;
        Type(Qt::Key_Exclam, "!");
        QCOMPARE(catcher.boxes.size(), 1);
        QCOMPARE(catcher.boxes[0].text, QStringLiteral("refused."));
        QCOMPARE(field_->text(), QStringLiteral("12"));
    }

    void keysWithoutCharacterBypassTheHook()
    {
        QApplication::clipboard()->setText("ab");
        field_->setCursorPosition(0);
        Type(Qt::Key_Delete, "\x7f"); // X gives Delete the character 0x7F
        QCOMPARE(field_->text(), QStringLiteral("2"));
        Type(Qt::Key_Insert, "", Qt::ShiftModifier); // paste, unfiltered
        QCOMPARE(field_->text(), QStringLiteral("ab2"));
        field_->selectAll();
        Type(Qt::Key_Delete, "", Qt::ShiftModifier); // cut
        QCOMPARE(field_->text(), QString());
        QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("ab2"));
        QVERIFY(hooked_.isEmpty());
    }

    void selectsAllOnKeyboardAndProgramFocusOnly_data()
    {
        QTest::addColumn<int>("reason");
        QTest::addColumn<bool>("selected");
        QTest::newRow("Tab") << int(Qt::TabFocusReason) << true;
        QTest::newRow("Shift+Tab") << int(Qt::BacktabFocusReason) << true;
        QTest::newRow("program") << int(Qt::OtherFocusReason) << true;
        QTest::newRow("mouse") << int(Qt::MouseFocusReason) << false;
        QTest::newRow("window re-activated") << int(Qt::ActiveWindowFocusReason) << false;
    }
    void selectsAllOnKeyboardAndProgramFocusOnly()
    {
        QFETCH(int, reason);
        QFETCH(bool, selected);
        before_->setFocus(Qt::MouseFocusReason);
        field_->setCursorPosition(1);
        field_->setFocus(Qt::FocusReason(reason));
        QCOMPARE(field_->selectedText(), selected ? QStringLiteral("12") : QString());
    }
};

VELTARON_QTEST_MAIN(EditTest)
#include "EditTest.moc"
