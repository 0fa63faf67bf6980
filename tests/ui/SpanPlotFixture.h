#pragma once
// What the widget tests of the plot window share: the rows every test starts
// with (the worked example, and the same with the overhang at the bottom of
// the range), opening the plot as the table's context menu does, entering a
// field, choosing the parameter, and looking at what the window shows. With
// VELTARON_SCREENSHOT_DIR set, the window's pictures are saved there.

#include "calc/NumberText.h"
#include "calc/OptimalSpan.h"
#include "calc/SpindleLoad.h"
#include "entry/KeyFilter.h"
#include "platform/Beep.h"
#include "support/MainWindowHarness.h"
#include "support/ModalBoxCatcher.h"
#include "support/ScreenTestMain.h"
#include "support/Screenshot.h"
#include "ui/plots/PlotNumberFields.h"
#include "ui/plots/PlotWindowPlacement.h"
#include "ui/plots/SpanPlotWindow.h"

#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QDir>
#include <QGroupBox>
#include <QMenu>
#include <QPushButton>
#include <QScreen>
#include <QTemporaryFile>
#include <QTimer>

#include <cmath>

namespace span_plot_test {

constexpr SpindleParameters kFirst{300, 100, 100, 50, 100, 50};
// The worked example with the overhang at the bottom of the range: jшп is
// 0,01, the optimal span about 1E2470, where the formula overflows.
inline const QStringList kTinyOverhang{"100", "50", "100", "90", "300", "1E-4931", "50"};

inline QString Text(long double value) { return QString::fromStdString(FormatNumberText(value, ',')); }

inline TSpanPlotWindow* PlotWindow() { return Form1->findChild<TSpanPlotWindow*>(); }

// Opens the plot of data row `row` as the table's context menu does.
inline TSpanPlotWindow* OpenPlot(int row)
{
    Form1->miSpanPlotClick(row);
    TSpanPlotWindow* window = PlotWindow();
    return window && window->isVisible() ? window : nullptr;
}

inline void Enter(QLineEdit* field, const QString& text)
{
    field->setText(text);
    field->setFocus();
    QTest::keyClick(field, Qt::Key_Return);
}

inline void ChooseParameter(TSpanPlotWindow* window, const QString& name)
{
    window->ParameterCb->setFocus();
    const int index = window->ParameterCb->findText(name);
    window->ParameterCb->setCurrentIndex(index);
    emit window->ParameterCb->activated(index);
}

// Every text of the window whole: a label or button at least as wide as its
// text needs, a wrapping label as high as its lines.
inline QStringList ClippedTexts(QWidget* window)
{
    QStringList clipped;
    for (QWidget* widget : window->findChildren<QWidget*>()) {
        if (!widget->isVisibleTo(window))
            continue;
        QSize needed = widget->sizeHint();
        QString text;
        if (auto* label = qobject_cast<QLabel*>(widget)) {
            text = label->text();
            if (label->wordWrap())
                needed = QSize(0, label->heightForWidth(label->width()));
        } else if (auto* button = qobject_cast<QAbstractButton*>(widget)) {
            text = button->text();
        } else if (auto* box = qobject_cast<QGroupBox*>(widget)) {
            text = box->title();
            needed = QSize(box->fontMetrics().horizontalAdvance(text) + 20, 0);
        } else {
            continue;
        }
        if (!text.isEmpty() && (widget->width() < needed.width() || widget->height() < needed.height()))
            clipped << QStringLiteral("%1 «%2»: %3x%4, needs %5x%6")
                           .arg(widget->objectName(), text)
                           .arg(widget->width())
                           .arg(widget->height())
                           .arg(needed.width())
                           .arg(needed.height());
    }
    return clipped;
}

struct Beeps {
    Beeps()
    {
        SetBeepRecorder([this](unsigned sound) { heard << sound; });
    }
    ~Beeps() { SetBeepRecorder({}); }
    QList<unsigned> heard;
};

// Each test starts with the two rows in a table of their own and the plot
// window, when there is one, back at its starting fields.
inline void StartWithTwoRows()
{
    QVERIFY(ResetMainWindow());
    Fill(kFirstVariant);
    Form1->AddBBtn->click();
    Fill(kTinyOverhang);
    Form1->AddBBtn->click();
    QCOMPARE(Form1->RowCounter(), 2);
    QCOMPARE(Cell(7, 2), QStringLiteral("0,01"));
    if (TSpanPlotWindow* window = PlotWindow()) {
        window->PEd->clear();
        window->YLimitEd->clear();
        window->ThetaLimitEd->clear();
        Enter(window->PEd, QString());
        window->LogAxisCb->setChecked(false);
        window->ParameterCb->setCurrentIndex(0);
    }
}

inline void HidePlotWindow()
{
    if (TSpanPlotWindow* window = PlotWindow())
        window->hide();
}

} // namespace span_plot_test
