#include "ui/SpanPlotWindow.h"

#include "calc/NumberText.h"
#include "calc/OptimalSpan.h"
#include "platform/DecimalSeparator.h"
#include "platform/EventWiring.h"
#include "platform/Exceptions.h"
#include "ui/PlotPicture.h"

#include <QAction>
#include <QClipboard>
#include <QFileDialog>
#include <QGuiApplication>
#include <QKeyEvent>

namespace {

QString NumberText(long double value)
{
    return QString::fromStdString(FormatNumberText(value, DecimalSeparator()));
}

const QString kPngFilter = QStringLiteral("PNG (*.png)");
const QString kSvgFilter = QStringLiteral("SVG (*.svg)");

} // namespace

TSpanPlotWindow::TSpanPlotWindow(QWidget* parent) : QWidget(parent, Qt::Window)
{
    setupUi(this);
    AskSaveFileName = AskPlotFileName;
    Plot->setAccessibleName(windowTitle());
    FromEd->setAccessibleName(FromLb->text());
    ToEd->setAccessibleName(ToLb->text());

    auto* copy = new QAction(this);
    copy->setObjectName(QStringLiteral("miCopyCurve"));
    copy->setShortcut(QKeySequence::Copy);
    copy->setShortcutContext(Qt::WindowShortcut);
    addAction(copy);

    // Enter applies the range; it must not reach the fields' key filter, which
    // takes only what belongs in a number.
    FromEd->installEventFilter(this);
    ToEd->installEventFilter(this);
    BindEvent(SaveBtn, &QAbstractButton::clicked, this, &TSpanPlotWindow::SaveBtnClick);
    BindEvent(copy, &QAction::triggered, this, &TSpanPlotWindow::CopyClick);
}

bool TSpanPlotWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress && (watched == FromEd || watched == ToEd)) {
        auto* key = static_cast<QKeyEvent*>(event);
        // Ctrl+C would otherwise reach the key filter as a character and be refused.
        if (key == QKeySequence::Copy) {
            RunGuarded([&] { CopyClick(watched); });
            return true;
        }
        if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) &&
            !(key->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier))) {
            RunGuarded([&] { RangeEdReturnPressed(watched); });
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void TSpanPlotWindow::ShowVariant(const SpindleParameters& variant, long double value)
{
    std::optional<SpanPlot::Mark> optimum;
    if (const auto a = OptimalSpan(variant.b, variant.j1, variant.j2, variant.d1, variant.do_))
        optimum = SpanPlot::Mark{
            *a, SpindleStiffness(*a, variant.b, variant.j1, variant.j2, variant.d1, variant.do_)};
    QString optimumLine;
    if (variant.b == 0)
        optimumLine = QStringLiteral("При b = 0 jшп не зависит от a");
    else if (optimum)
        optimumLine = QStringLiteral("Оптимальное расстояние между опорами: a = %1, jшп = %2")
                          .arg(NumberText(optimum->a), NumberText(optimum->S));
    const QString variantLine =
        QStringLiteral("Вариант: a = %1, jшп = %2").arg(NumberText(variant.a), NumberText(value));
    const SpanRange range = InitialSpanRange(variant.a, optimum ? std::optional(optimum->a) : std::nullopt);

    variant_ = variant;
    value_ = value;
    optimum_ = optimum;
    VariantLb->setText(variantLine);
    OptimumLb->setText(optimumLine);
    FromEd->setText(NumberText(range.from));
    ToEd->setText(NumberText(range.to));
    PlotRange(range);

    show();
    raise();
    activateWindow();
    Plot->setFocus(); // where Ctrl+C copies the curve
}

void TSpanPlotWindow::PlotRange(SpanRange range)
{
    Plot->SetCurve(SampleSpanCurve(variant_, range, kCurvePoints), range, {variant_.a, value_}, optimum_);
}

void TSpanPlotWindow::RangeEdReturnPressed(QObject*)
{
    const SpanRange range{ParseNumberText(FromEd->text().toStdString(), DecimalSeparator()),
                          ParseNumberText(ToEd->text().toStdString(), DecimalSeparator())};
    if (!IsPlottableSpanRange(range))
        throw EConvertError("Диапазон a не годится: нужно 0 < «от» < «до»");
    PlotRange(range);
}

QString TSpanPlotWindow::CurveText() const
{
    QStringList lines{QStringLiteral("a\tjшп\tT1\tT2\tT3")};
    for (const SpanCurvePoint& point : Plot->Points())
        lines << QStringList{NumberText(point.a), NumberText(point.terms.S), NumberText(point.terms.T1),
                             NumberText(point.terms.T2), NumberText(point.terms.T3)}
                     .join(u'\t');
    return lines.join(u'\n');
}

void TSpanPlotWindow::CopyClick(QObject* Sender)
{
    // In a range field: its selected text, when there is one.
    if (auto* field = qobject_cast<QLineEdit*>(Sender); field && field->hasSelectedText()) {
        field->copy();
        return;
    }
    QGuiApplication::clipboard()->setText(CurveText());
}

void TSpanPlotWindow::SaveBtnClick(QObject*)
{
    const QString fileName = AskSaveFileName(this);
    if (!fileName.isEmpty())
        SavePlotPicture(*Plot, fileName);
}

QString AskPlotFileName(QWidget* parent)
{
    QFileDialog dialog(parent, QStringLiteral("Сохранить как"), QStringLiteral("jшп по a.png"));
    dialog.setObjectName(QStringLiteral("SavePlotDialog"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setNameFilters({kPngFilter, kSvgFilter});
    dialog.setDefaultSuffix(QStringLiteral("png"));
    QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog, [&dialog](const QString& filter) {
        dialog.setDefaultSuffix(filter == kSvgFilter ? QStringLiteral("svg") : QStringLiteral("png"));
    });
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().constFirst();
}
