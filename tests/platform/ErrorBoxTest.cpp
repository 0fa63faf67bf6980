// The handler guard and the error box, through a real QMessageBox.

#include "platform/Edit.h"
#include "platform/Exceptions.h"
#include "platform/HandlerGuard.h"
#include "support/ModalBoxCatcher.h"
#include "support/QtTestMain.h"
#include "support/WindowState.h"

#include <QVBoxLayout>

#include <stdexcept>

class ErrorBoxTest : public QObject {
    Q_OBJECT

private slots:
    void showsTheMessageByTheFullStopRule_data()
    {
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("shown");
        QTest::newRow("letter") << "Floating point division by zero"
                                << "Floating point division by zero.";
        QTest::newRow("quoted empty field") << "'' is not a valid floating point value"
                                            << "'' is not a valid floating point value.";
        QTest::newRow("full stop") << "Done."
                                   << "Done.";
        QTest::newRow("exclamation") << "Stop!"
                                     << "Stop!";
        QTest::newRow("parenthesis") << "(see above)"
                                     << "(see above)";
        QTest::newRow("quote") << "'12,5'"
                               << "'12,5'";
        QTest::newRow("comma") << "a,"
                               << "a,";
        QTest::newRow("hyphen") << "a-"
                                << "a-";
        QTest::newRow("space") << "a "
                               << "a ";
        QTest::newRow("question") << "Why?"
                                  << "Why?.";
        QTest::newRow("colon") << "Path:"
                               << "Path:.";
        QTest::newRow("slash") << "a/"
                               << "a/.";
        QTest::newRow("digit") << "Code 7"
                               << "Code 7.";
        QTest::newRow("cyrillic") << "Ошибка"
                                  << "Ошибка.";
        QTest::newRow("empty") << ""
                               << "";
    }
    void showsTheMessageByTheFullStopRule()
    {
        QFETCH(QString, message);
        QFETCH(QString, shown);
        Application->SetTitle(QStringLiteral("Велтарон"));
        ModalBoxCatcher catcher;
        const bool ran = RunGuarded([&] { throw EConvertError(message.toStdString()); });
        QVERIFY(!ran);
        QCOMPARE(catcher.boxes.size(), 1);
        const CaughtBox& box = catcher.boxes.front();
        QCOMPARE(box.text, shown);
        QCOMPARE(box.caption, QStringLiteral("Велтарон"));
        QCOMPARE(box.icon, QMessageBox::Critical);
        QCOMPARE(box.buttons, QStringList{"OK"});
    }

    void captionIsTheTitleAtThatMoment()
    {
        ModalBoxCatcher catcher;
        Application->SetTitle(QStringLiteral("first"));
        RunGuarded([] { throw EZeroDivide(); });
        Application->SetTitle(QStringLiteral("Велтарон"));
        RunGuarded([] { throw EOverflow(); });
        QCOMPARE(catcher.boxes.size(), 2);
        QCOMPARE(catcher.boxes[0].caption, QStringLiteral("first"));
        QCOMPARE(catcher.boxes[1].caption, QStringLiteral("Велтарон"));
        QCOMPARE(catcher.boxes[1].text, QStringLiteral("Floating point overflow."));
    }

    void catchesEveryStandardFailureAndNothingElse()
    {
        ModalBoxCatcher catcher;
        QVERIFY(RunGuarded([] {}));
        QCOMPARE(catcher.boxes.size(), 0);
        QVERIFY(!RunGuarded([] { throw std::out_of_range("index out of range"); }));
        QCOMPARE(catcher.boxes.size(), 1);
        QCOMPARE(catcher.boxes[0].text, QStringLiteral("index out of range."));
    }

    void keyboardFocusComesBackAfterTheBox()
    {
        QWidget window;
        auto* layout = new QVBoxLayout(&window);
        auto* first = new TEdit(&window);
        auto* second = new TEdit(&window);
        layout->addWidget(first);
        layout->addWidget(second);
        window.show();
        window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        second->setText("123");
        second->setFocus(Qt::MouseFocusReason);
        second->setCursorPosition(1);

        ModalBoxCatcher catcher;
        RunGuarded([] { throw EZeroDivide(); });
        QCOMPARE(catcher.boxes.size(), 1);
        QTRY_VERIFY2(window.isActiveWindow(), qPrintable(WindowState()));
        QCOMPARE(QApplication::focusWidget(), second);
        // Coming back is no keyboard entry into the field: no selection, caret kept.
        QVERIFY(!second->hasSelectedText());
        QCOMPARE(second->cursorPosition(), 1);
    }
};

VELTARON_QTEST_MAIN(ErrorBoxTest)
#include "ErrorBoxTest.moc"
