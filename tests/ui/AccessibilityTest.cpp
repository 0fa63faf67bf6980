// What assistive tools read from the main window: every input field is named by
// its label, the maximum field by its label, the buttons by their captions.

#include "support/MainWindowHarness.h"
#include "support/QtTestMain.h"

#include <QAccessible>

class AccessibilityTest : public QObject {
    Q_OBJECT

    static QString AccessibleName(QWidget* widget)
    {
        QAccessibleInterface* face = QAccessible::queryAccessibleInterface(widget);
        return face ? face->text(QAccessible::Name) : QString();
    }

private slots:
    void initTestCase() { QVERIFY2(StartMainWindow(), qPrintable(WindowState())); }

    void namesAsAScreenReaderHearsThem_data()
    {
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("name");
        QTest::newRow("J1Ed") << "J1Ed"
                              << "Жесткость подшипников передней опоры j1";
        QTest::newRow("J2Ed") << "J2Ed"
                              << "Жесткость подшипников задней опоры j2";
        QTest::newRow("d1Ed") << "d1Ed"
                              << "Диаметр под передней опорой d1";
        QTest::newRow("d2Ed") << "d2Ed"
                              << "Диаметр под задней опорой d2";
        QTest::newRow("aEd") << "aEd"
                             << "Расстояние между опорами a";
        QTest::newRow("bEd") << "bEd"
                             << "Вылет шпинделя b";
        QTest::newRow("doEd") << "doEd"
                              << "Диаметр отверстия в шпинделе do";
        QTest::newRow("ResEd") << "ResEd"
                               << "Максимальное значение жесткости шпиндельного узла";
        QTest::newRow("AddBBtn") << "AddBBtn"
                                 << "Добавить";
        QTest::newRow("ClearBBtn") << "ClearBBtn"
                                   << "Очистить";
        QTest::newRow("ClearAllBBtn") << "ClearAllBBtn"
                                      << "Очистить таблицу";
        QTest::newRow("ExitBBtn") << "ExitBBtn"
                                  << "Выход";
    }

    void namesAsAScreenReaderHearsThem()
    {
        QFETCH(QString, control);
        QFETCH(QString, name);
        auto* widget = Form1->findChild<QWidget*>(control);
        QVERIFY(widget);
        QCOMPARE(AccessibleName(widget), name);
    }

    void fieldsAreEditableTextAndTheMaximumIsReadOnly()
    {
        QAccessibleInterface* input = QAccessible::queryAccessibleInterface(Form1->J1Ed);
        QAccessibleInterface* maximum = QAccessible::queryAccessibleInterface(Form1->ResEd);
        QVERIFY(input && maximum);
        QCOMPARE(input->role(), QAccessible::EditableText);
        QVERIFY(!input->state().readOnly);
        QVERIFY(maximum->state().readOnly);
    }
};

VELTARON_QTEST_MAIN(AccessibilityTest)
#include "AccessibilityTest.moc"
