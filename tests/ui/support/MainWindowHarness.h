#pragma once
// The real main window and About box, created as the start-up creates them, and
// small helpers to drive them the way a user does.

#include "calc/ResultsTable.h"
#include "platform/Application.h"
#include "platform/DecimalSeparator.h"
#include "support/WindowState.h"
#include "ui/AboutUnit.h"
#include "ui/MainUnit.h"

#include <QTest>

// Both return false when the window is not active in time; WindowState() says
// what is active instead.
inline bool StartMainWindow()
{
    Application->CreateForm(Form1);
    Application->CreateForm(AboutBox);
    Form1->show();
    Form1->activateWindow();
    return QTest::qWaitForWindowActive(Form1);
}

inline QList<TEdit*> InputFields()
{
    return {Form1->J1Ed, Form1->J2Ed, Form1->d1Ed, Form1->d2Ed, Form1->aEd, Form1->bEd, Form1->doEd};
}

inline QStringList InputTexts()
{
    QStringList texts;
    for (TEdit* field : InputFields())
        texts << field->text();
    return texts;
}

// The seven texts, in the order J1, J2, d1, d2, a, b, do.
inline void Fill(const QStringList& texts)
{
    const QList<TEdit*> fields = InputFields();
    for (int i = 0; i < fields.size(); ++i)
        fields[i]->setText(texts.value(i));
}

inline QString Cell(int col, int row) { return QString::fromStdString(Form1->Results().Cell(col, row)); }

inline int GridRows() { return Form1->StringGrid1->model()->rowCount(); }

inline void Press(QWidget* receiver, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier,
                  const QString& text = QString())
{
    QTest::sendKeyEvent(QTest::Press, receiver, key, text, modifiers);
    QTest::sendKeyEvent(QTest::Release, receiver, key, text, modifiers);
}

// The focused control of the main window.
inline QWidget* Focused() { return QApplication::focusWidget(); }

// Between tests: separator ",", an empty table and empty fields, the window active.
inline bool ResetMainWindow()
{
    SetDecimalSeparator(',');
    Form1->ClearAllBBtn->click();
    Form1->ResEd->clear();
    Form1->ClearBBtn->click();
    return QTest::qWaitFor([] { return Form1->isActiveWindow() && Focused() == Form1->J1Ed; });
}

// Row 1 of the three-Add example: a valid variant.
inline const QStringList kFirstVariant{"100", "50", "100", "90", "300", "100", "50"};
