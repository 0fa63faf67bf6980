#include "support/MainWindowHarness.h"

#include <QAbstractItemModelTester>

bool StartMainWindow()
{
    Application->CreateForm(Form1);
    Application->CreateForm(AboutBox);
    // Owned by the window: it watches the model as long as the model lives.
    new QAbstractItemModelTester(Form1->StringGrid1->model(),
                                 QAbstractItemModelTester::FailureReportingMode::QtTest, Form1);
    Form1->show();
    Form1->activateWindow();
    return QTest::qWaitForWindowActive(Form1);
}

void Fill(const QStringList& texts)
{
    const QList<TEdit*> fields = InputFields();
    for (int i = 0; i < fields.size(); ++i)
        fields[i]->setText(texts.value(i));
}

void AddVariant(const QStringList& texts)
{
    Fill(texts);
    Form1->AddBBtn->click();
}

void Press(QWidget* receiver, Qt::Key key, Qt::KeyboardModifiers modifiers, const QString& text)
{
    QTest::sendKeyEvent(QTest::Press, receiver, key, text, modifiers);
    QTest::sendKeyEvent(QTest::Release, receiver, key, text, modifiers);
}

bool ResetMainWindow()
{
    SetDecimalSeparator(',');
    Form1->ClearAllBBtn->click();
    Form1->ResEd->clear();
    Form1->ClearBBtn->click();
    return QTest::qWaitFor([] { return Form1->isActiveWindow() && Focused() == Form1->J1Ed; });
}
