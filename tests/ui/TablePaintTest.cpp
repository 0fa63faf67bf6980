// The results table on the screen after rows are added is what a full repaint
// of it draws: the cells already shown keep their pixels, only the new rows
// (and what the scroll bar takes) are painted anew.

#include "support/MainWindowHarness.h"
#include "support/QtTestMain.h"

#include <QClipboard>
#include <QScreen>
#include <QScrollBar>

class TablePaintTest : public QObject {
    Q_OBJECT

    // The grid as the window's backing store holds it: what was painted.
    static QImage GridOnScreen()
    {
        // The delayed layout, then the repaint it asks for, then the flush.
        QTest::qWait(30);
        const QImage window = Form1->screen()->grabWindow(Form1->winId()).toImage();
        auto* grid = Form1->StringGrid1;
        return window.copy(QRect(grid->mapTo(Form1, QPoint(0, 0)), grid->size()));
    }

    // Fails unless the grid on the screen is what repainting all of it gives.
    static void VerifyAsRepainted(const char* when)
    {
        const QImage shown = GridOnScreen();
        Form1->StringGrid1->viewport()->repaint();
        Form1->StringGrid1->repaint();
        const QImage repainted = GridOnScreen();
        QVERIFY2(!shown.isNull() && shown == repainted, when);
    }

    // A row, eight pasted rows, the table cleared and two rows added, each
    // step checked on the screen.
    static void PasteClearAndAdd()
    {
        AddVariant(Variant(1));
        QStringList lines;
        for (int n = 2; n <= 9; ++n)
            lines << Variant(n).join(u'\t');
        QGuiApplication::clipboard()->setText(lines.join(u'\n'));
        Form1->StringGrid1->findChild<QAction*>("miPaste")->trigger();
        QCOMPARE(Form1->RowCounter(), 9);
        VerifyAsRepainted("after pasting eight rows");
        Form1->ClearAllBBtn->click();
        VerifyAsRepainted("after clearing the table");
        AddVariant(Variant(1));
        AddVariant(Variant(2));
        VerifyAsRepainted("after two Adds into the cleared table");
    }

    static QStringList Variant(int n)
    {
        return {QString::number(100 + n), "50", "100", "90", QString::number(200 + 10 * n), "100", "50"};
    }

private slots:
    void initTestCase() { QVERIFY2(StartMainWindow(), qPrintable(WindowState())); }
    void init() { QVERIFY2(ResetMainWindow(), qPrintable(WindowState())); }

    void addsUntilTheScrollBarAndBeyond()
    {
        auto* bar = Form1->StringGrid1->verticalScrollBar();
        bool barSeen = false;
        for (int n = 1; n <= 14; ++n) {
            AddVariant(Variant(n));
            VerifyAsRepainted(qPrintable(QStringLiteral("after Add %1").arg(n)));
            barSeen = barSeen || bar->isVisible();
        }
        QVERIFY(barSeen); // the table outgrew its window on the way
    }

    void addsWhileScrolledAndWithASelection()
    {
        for (int n = 1; n <= 12; ++n)
            AddVariant(Variant(n));
        auto* grid = Form1->StringGrid1;
        grid->verticalScrollBar()->setValue(grid->verticalScrollBar()->maximum());
        VerifyAsRepainted("scrolled to the end");
        const QModelIndex last = grid->model()->index(grid->model()->rowCount() - 1, 2);
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(last).center());
        AddVariant(Variant(13));
        VerifyAsRepainted("Add with the last row's cell current");
        grid->verticalScrollBar()->setValue(2);
        AddVariant(Variant(14));
        VerifyAsRepainted("Add scrolled to the middle");
    }

    void pastedRowsAndAClearedTable() { PasteClearAndAdd(); }

    // Given its model once more, the grid still follows it.
    void theSameModelAgain()
    {
        Form1->StringGrid1->setModel(Form1->StringGrid1->model());
        PasteClearAndAdd();
    }
};

VELTARON_QTEST_MAIN(TablePaintTest)
#include "TablePaintTest.moc"
