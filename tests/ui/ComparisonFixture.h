#pragma once
// What the widget tests of "Сравнить на графике" share: the rows every test
// starts with, and the steps a user takes — selecting rows, the table's
// context menu, the range fields, Ctrl+C from the plot.

#include "calc/NumberText.h"
#include "calc/OptimalSpan.h"
#include "support/ContextMenuItem.h"
#include "support/MainWindowHarness.h"
#include "ui/plots/ComparisonWindow.h"

#include <QClipboard>
#include <QContextMenuEvent>
#include <QMenu>
#include <QtTest>

namespace comparison_test {

// The rows every test starts with, in this order (row 1 is kFirstVariant).
inline const QList<QStringList> kRows{
    kFirstVariant,
    {"100", "50", "100", "", "300", "0", "50"},   // 2: b = 0, no optimum
    {"100", "50", "100", "", "300", "-10", "50"}, // 3: b < 0, no curve at all
    {"200", "80", "120", "", "250", "80", "40"},  // 4
    // 5: the optimum lies near 1E7351, beyond the largest number.
    {"1E-4900", "1", "1E1225", "", "1", "1E-4900", "0"},
    // 6: the optimum near 3E2502 exists, but (a + b)^2 overflows there.
    {"1E-100", "1", "1E1225", "", "1", "1", "0"},
    // 7: S overflows at spans below about 1E-240, and b^2 (a + b) at the optimum.
    {"1E-1500", "1", "1E1000", "", "1", "1E1500", "0"},
};

inline QString Text(long double value) { return QString::fromStdString(FormatNumberText(value, ',')); }

inline long double Number(const QString& text) { return ParseNumberText(text.toStdString(), ','); }

inline SpindleParameters ParametersOf(int row)
{
    const QStringList& t = kRows[row - 1];
    return {Number(t[4]), Number(t[5]), Number(t[0]), Number(t[1]), Number(t[2]), Number(t[6])};
}

enum class Way { Mouse, ShiftF10 };

struct MenuSeen {
    bool shown = false;
    bool enabled = false;
    QString text;
};

inline std::vector<int> CurveRows(const TComparisonWindow* window)
{
    std::vector<int> rows;
    for (const ComparisonCurve& curve : window->Plot->Curves())
        rows.push_back(curve.row);
    return rows;
}

inline TComparisonWindow* Window() { return Form1->findChild<TComparisonWindow*>(); }

// Selects rows first to last as a user does: a click on the first row's
// cell, then Shift+Down.
inline void SelectRows(int first, int last)
{
    TStringGrid* grid = Form1->StringGrid1;
    const QModelIndex start = grid->model()->index(first - 1, 0);
    grid->scrollTo(start);
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(start).center());
    for (int row = first; row < last; ++row)
        Press(grid, Qt::Key_Down, Qt::ShiftModifier);
}

// Opens the table's context menu on the current cell, looks at the
// comparison item and chooses it (when enabled and `choose`) or closes the menu.
inline MenuSeen OpenMenu(Way way, bool choose)
{
    const MenuItemSeen item = LookAtMenuItem(QStringLiteral("miCompare"), choose, [&] {
        TStringGrid* grid = Form1->StringGrid1;
        if (way == Way::Mouse) {
            const QPoint at = grid->visualRect(grid->currentIndex()).center();
            QContextMenuEvent event(QContextMenuEvent::Mouse, at, grid->viewport()->mapToGlobal(at));
            QApplication::sendEvent(grid->viewport(), &event);
        } else {
            Press(grid, Qt::Key_F10, Qt::ShiftModifier);
        }
    });
    return {item.shown, item.enabled, item.text};
}

inline TComparisonWindow* Compare(int first, int last, Way way = Way::Mouse)
{
    SelectRows(first, last);
    const MenuSeen seen = OpenMenu(way, true);
    if (!seen.shown || !seen.enabled || !Window() || !QTest::qWaitFor([] { return Window()->isVisible(); }))
        return nullptr;
    return Window();
}

inline void EnterRange(TComparisonWindow* window, const QString& from, const QString& to)
{
    window->FromEd->setText(from);
    window->ToEd->setText(to);
    window->ToEd->setFocus();
    QTest::keyClick(window->ToEd, Qt::Key_Return);
}

// Ctrl+C from the plot, as the user presses it.
inline QStringList CopiedLines(TComparisonWindow* window)
{
    window->activateWindow();
    if (!QTest::qWaitForWindowActive(window))
        return {};
    window->Plot->setFocus();
    QGuiApplication::clipboard()->setText(QStringLiteral("untouched"));
    QTest::keyClick(window->windowHandle(), Qt::Key_C, Qt::ControlModifier);
    return QGuiApplication::clipboard()->text().split(u'\n');
}

// Each test starts with the rows above in a table of their own, and leaves
// the comparison hidden, so that it opens anew.
inline bool StartWithTheRows()
{
    if (!ResetMainWindow())
        return false;
    for (const QStringList& variant : kRows)
        AddVariant(variant);
    return Form1->RowCounter() == kRows.size();
}

inline void HideComparison()
{
    if (TComparisonWindow* window = Window())
        window->hide();
}

} // namespace comparison_test
