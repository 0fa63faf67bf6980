#include "ui/plots/ComparisonWindow.h"
#include "ui_ComparisonWindow.h"

#include "calc/OptimalSpan.h"
#include "platform/EventWiring.h"
#include "platform/Exceptions.h"
#include "ui/plots/PlotDrawing.h"
#include "ui/plots/PlotNumberFields.h"
#include "ui/plots/PlotPicture.h"
#include "ui/plots/PlotWindowPlacement.h"

#include <QAction>
#include <QKeyEvent>

namespace {

using plot_drawing::NumberText;

// "строка 3" or "строки 3, 6, 7".
QString RowsText(const std::vector<int>& rows)
{
    QStringList numbers;
    for (int row : rows)
        numbers << QString::number(row);
    return (rows.size() == 1 ? QStringLiteral("строка ") : QStringLiteral("строки ")) +
           numbers.join(QStringLiteral(", "));
}

QString VariantLine(const ComparisonCurve& curve)
{
    QString line = QStringLiteral("%1: a = %2, jшп = %3; ")
                       .arg(ComparisonPlot::LegendText(curve.row), NumberText(curve.variant.a),
                            NumberText(curve.variant.S));
    const VariantOptimum& optimum = curve.optimum;
    switch (optimum.missing) {
    case MissingOptimum::None:
        line += QStringLiteral("оптимум a = %1, jшп = %2")
                    .arg(NumberText(optimum.optimum->a), NumberText(optimum.optimum->S));
        break;
    case MissingOptimum::NoCurve: // such rows are left out before they get here
        line += QStringLiteral("у варианта нет кривой jшп по a, оптимума нет");
        break;
    case MissingOptimum::NoOverhang:
        line += QStringLiteral("при b = 0 jшп не зависит от a, оптимума нет");
        break;
    case MissingOptimum::OutOfRange:
        line += QStringLiteral("оптимум не вычисляется: он за пределами представимых чисел");
        break;
    case MissingOptimum::FormulaFault:
        line += QStringLiteral("оптимум не вычисляется: %1").arg(QString::fromStdString(optimum.fault));
        break;
    }
    if (curve.points.empty())
        line += QStringLiteral("; в этом диапазоне a jшп не вычисляется");
    return line;
}

} // namespace

TComparisonWindow::TComparisonWindow(QWidget* parent)
    : QWidget(parent, Qt::Window), ui_(std::make_unique<Ui::TComparisonWindow>())
{
    ui_->setupUi(this);
    Plot = ui_->Plot;
    FromLb = ui_->FromLb;
    FromEd = ui_->FromEd;
    ToLb = ui_->ToLb;
    ToEd = ui_->ToEd;
    SaveBtn = ui_->SaveBtn;
    VariantsLb = ui_->VariantsLb;
    NotesLb = ui_->NotesLb;
    AskSaveFileName = AskComparisonFileName;
    Plot->setAccessibleName(windowTitle());
    FromEd->setAccessibleName(FromLb->text());
    ToEd->setAccessibleName(ToLb->text());
    NotesLb->hide();

    auto* copy = new QAction(this);
    copy->setObjectName(QStringLiteral("miCopyComparison"));
    copy->setShortcut(QKeySequence::Copy);
    copy->setShortcutContext(Qt::WindowShortcut);
    addAction(copy);

    // The range fields are the plot's own, as in the plot of one variant.
    auto* fields = new PlotNumberFields(this);
    for (TEdit* field : {FromEd, ToEd}) {
        fields->Add(field);
        // Enter applies the range; it must not reach the fields' key filter,
        // which takes only what belongs in a number.
        field->installEventFilter(this);
    }
    BindEvent(SaveBtn, &QAbstractButton::clicked, this, &TComparisonWindow::SaveBtnClick);
    BindEvent(copy, &QAction::triggered, this, &TComparisonWindow::CopyClick);
}

TComparisonWindow::~TComparisonWindow() = default;

bool TComparisonWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress && (watched == FromEd || watched == ToEd)) {
        switch (PlotFieldKeyOf(*static_cast<QKeyEvent*>(event))) {
        case PlotFieldKey::Copy: RunGuarded([&] { CopyClick(watched); }); return true;
        case PlotFieldKey::Apply: RunGuarded([&] { RangeEdReturnPressed(watched); }); return true;
        case PlotFieldKey::Other: break;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void TComparisonWindow::ShowVariants(const std::vector<ComparedVariant>& variants, const QRect& table)
{
    std::vector<ComparedVariant> shown;
    std::vector<int> withoutCurve, beyondLimit;
    for (const ComparedVariant& v : variants) {
        const SpindleParameters& p = v.parameters;
        if (!HasSpanCurve(p.a, p.b, p.j1, p.j2, p.d1, p.do_))
            withoutCurve.push_back(v.row);
        else if (shown.size() < static_cast<std::size_t>(kMaxVariants))
            shown.push_back(v);
        else
            beyondLimit.push_back(v.row);
    }
    if (shown.empty())
        throw EConvertError("Ни у одного из выбранных вариантов нет графика по a");
    std::vector<ComparisonCurve> curves = ComparisonCurves(shown);
    const std::optional<SpanRange> range = CommonSpanRange(curves);
    if (!range)
        throw EConvertError("Для выбранных вариантов нет общего диапазона a");

    QStringList notes;
    if (!withoutCurve.empty())
        notes << QStringLiteral("Без графика по a (нужны a, j1, j2 > 0, b ≥ 0 и d1 больше do): %1")
                     .arg(RowsText(withoutCurve));
    if (!beyondLimit.empty())
        notes << QStringLiteral("Показаны первые %1 вариантов из %2, не показаны %3")
                     .arg(kMaxVariants)
                     .arg(kMaxVariants + static_cast<int>(beyondLimit.size()))
                     .arg(RowsText(beyondLimit));

    curves_ = std::move(curves);
    NotesLb->setText(notes.join(u'\n'));
    NotesLb->setVisible(!notes.isEmpty());
    FromEd->setText(NumberText(range->from));
    ToEd->setText(NumberText(range->to));
    PlotRange(*range);

    if (!isVisible())
        PlaceBesideMainWindow(*this, table);
    show();
    raise();
    activateWindow();
    Plot->setFocus(); // where Ctrl+C copies the grid
}

void TComparisonWindow::PlotRange(SpanRange range)
{
    std::vector<ComparisonCurve> curves = curves_;
    SampleComparison(curves, range, kCurvePoints);
    QStringList lines;
    for (const ComparisonCurve& curve : curves)
        lines << VariantLine(curve);
    VariantsLb->setText(lines.join(u'\n'));
    Plot->SetCurves(std::move(curves), range);
}

void TComparisonWindow::RangeEdReturnPressed(QObject*)
{
    const SpanRange range{NumberOf(FromEd), NumberOf(ToEd)};
    if (!IsPlottableComparisonRange(range))
        throw EConvertError("Диапазон a не годится: нужно 0 < «от» < «до»");
    PlotRange(range);
}

QString TComparisonWindow::GridText() const
{
    const std::vector<ComparisonCurve>& curves = Plot->Curves();
    const std::vector<long double> grid = ComparisonGrid(Plot->Range(), kCurvePoints);
    QStringList header{QStringLiteral("a")};
    std::vector<std::vector<std::optional<long double>>> columns;
    for (const ComparisonCurve& curve : curves) {
        header << QStringLiteral("jшп (%1)").arg(ComparisonPlot::LegendText(curve.row));
        columns.push_back(ValuesOnGrid(curve, grid));
    }
    QStringList lines{header.join(u'\t')};
    for (std::size_t i = 0; i < grid.size(); ++i) {
        QStringList cells{NumberText(grid[i])};
        for (const auto& column : columns)
            cells << (column[i] ? NumberText(*column[i]) : QString());
        lines << cells.join(u'\t');
    }
    return lines.join(u'\n');
}

void TComparisonWindow::CopyClick(QObject* Sender) { CopySelectionOr(Sender, GridText()); }

void TComparisonWindow::SaveBtnClick(QObject*)
{
    const QString fileName = AskSaveFileName(this);
    if (!fileName.isEmpty())
        SavePlotPicture(*Plot, fileName);
}

QString AskComparisonFileName(QWidget* parent)
{
    return AskPictureFileName(parent, QStringLiteral("сравнение вариантов.png"),
                              QStringLiteral("SaveComparisonDialog"));
}
