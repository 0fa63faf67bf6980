#include "ui/plots/SpanPlotWindow.h"
#include "ui_SpanPlotWindow.h"

#include "calc/StiffnessLevers.h"
#include "platform/DecimalSeparator.h"
#include "platform/EventWiring.h"
#include "platform/Exceptions.h"
#include "ui/plots/PlotDrawing.h"
#include "ui/plots/PlotNumberFields.h"
#include "ui/plots/PlotPicture.h"
#include "ui/plots/PlotWindowPlacement.h"
#include "ui/vibration/VibrationPage.h"

#include <QAction>
#include <QKeyEvent>
#include <QVBoxLayout>

#include <cmath>

namespace {

using plot_drawing::NumberText;

// A percentage to three significant digits, with its sign: enough to compare
// levers, where fifteen digits would hide them.
QString PercentText(long double fraction, bool withSign)
{
    long double percent = fraction * 100;
    if (percent != 0 && std::isfinite(percent)) {
        // Far from 1 the scale itself would overflow: such a value stays whole.
        const int digits = 2 - static_cast<int>(std::floor(std::log10(std::fabs(percent))));
        const long double scale = std::pow(10.0L, digits);
        if (const long double rounded = std::nearbyint(percent * scale) / scale; std::isfinite(rounded))
            percent = rounded;
    }
    QString text = NumberText(percent);
    if (withSign && percent > 0)
        text.prepend(u'+');
    else if (percent < 0)
        text.replace(0, 1, QStringLiteral("−"));
    return text + QStringLiteral("\u00A0%"); // never the sign alone on the next line
}

QString Name(SpindleParameter parameter) { return QString::fromUtf8(SpindleParameterName(parameter).data()); }

QString Verdict(long double value, std::optional<long double> limit)
{
    if (!limit)
        return {};
    return WithinLimit(value, *limit) ? QStringLiteral("в допуске") : QStringLiteral("превышает допуск");
}

std::optional<long double> LimitOf(const QLineEdit* field, const QString& name)
{
    if (field->text().trimmed().isEmpty())
        return std::nullopt;
    const long double limit = NumberOf(field);
    if (limit < 0)
        throw EConvertError(QStringLiteral("Допуск %1 не может быть отрицательным").arg(name).toStdString());
    return limit;
}

const char* const kLoadRows[] = {"y", "θ₁", "θ"};

} // namespace

TSpanPlotWindow::TSpanPlotWindow(QWidget* parent)
    : QWidget(parent, Qt::Window), ui_(std::make_unique<Ui::TSpanPlotWindow>())
{
    ui_->setupUi(this);
    Plot = ui_->Plot;
    ParameterLb = ui_->ParameterLb;
    ParameterCb = ui_->ParameterCb;
    LogAxisCb = ui_->LogAxisCb;
    FromLb = ui_->FromLb;
    FromEd = ui_->FromEd;
    ToLb = ui_->ToLb;
    ToEd = ui_->ToEd;
    VariantLb = ui_->VariantLb;
    OptimumLb = ui_->OptimumLb;
    CurveNoteLb = ui_->CurveNoteLb;
    LoadBox = ui_->LoadBox;
    PLb = ui_->PLb;
    PEd = ui_->PEd;
    YLimitLb = ui_->YLimitLb;
    YLimitEd = ui_->YLimitEd;
    ThetaLimitLb = ui_->ThetaLimitLb;
    ThetaLimitEd = ui_->ThetaLimitEd;
    LeversBox = ui_->LeversBox;
    SharesLb = ui_->SharesLb;
    ElasticitiesLb = ui_->ElasticitiesLb;
    SaveBtn = ui_->SaveBtn;
    LoadValuesLayout = ui_->LoadValuesLayout;
    PagesTw = ui_->PagesTw;
    VibrationPage = new TVibrationPage(ui_->VibrationTab);
    (new QVBoxLayout(ui_->VibrationTab))->addWidget(VibrationPage);
    AskSaveFileName = AskPlotFileName;
    Plot->setAccessibleName(windowTitle());
    for (SpindleParameter parameter : kSpindleParameters)
        ParameterCb->addItem(Name(parameter));
    ParameterCb->setAccessibleName(QStringLiteral("jшп по параметру"));
    CurveNoteLb->hide();

    // The load's values: a row for each of y, θ₁, θ, a column for the variant
    // and for the optimal span.
    const char* const columns[] = {"Variant", "Optimum"};
    for (int column = 0; column < 2; ++column) {
        loadHeaders_[column] = new QLabel(LoadBox);
        loadHeaders_[column]->setObjectName(QStringLiteral("Load%1Lb").arg(QLatin1String(columns[column])));
        LoadValuesLayout->addWidget(loadHeaders_[column], 0, column + 1);
    }
    const char* const rowNames[] = {"Y", "Theta1", "Theta"};
    for (int row = 0; row < 3; ++row) {
        auto* name = new QLabel(QString::fromUtf8(kLoadRows[row]), LoadBox);
        name->setObjectName(QStringLiteral("%1Lb").arg(QLatin1String(rowNames[row])));
        LoadValuesLayout->addWidget(name, row + 1, 0);
        for (int column = 0; column < 2; ++column) {
            auto* value = new QLabel(LoadBox);
            value->setObjectName(
                QStringLiteral("%1%2Lb").arg(QLatin1String(rowNames[row]), QLatin1String(columns[column])));
            value->setTextFormat(Qt::PlainText);
            value->setTextInteractionFlags(Qt::TextSelectableByMouse);
            loadValues_[row][column] = value;
            LoadValuesLayout->addWidget(value, row + 1, column + 1);
        }
    }
    LoadValuesLayout->setColumnStretch(1, 1);
    LoadValuesLayout->setColumnStretch(2, 1);

    auto* copy = new QAction(this);
    copy->setObjectName(QStringLiteral("miCopyCurve"));
    copy->setShortcut(QKeySequence::Copy);
    copy->setShortcutContext(Qt::WindowShortcut);
    addAction(copy);

    auto* fields = new PlotNumberFields(this);
    for (TEdit* field : {FromEd, ToEd, PEd, YLimitEd, ThetaLimitEd}) {
        fields->Add(field);
        // Enter applies the field; it must not reach the key filter, which
        // takes only what belongs in a number.
        field->installEventFilter(this);
    }
    for (auto [field, label] : {std::pair{FromEd, FromLb},
                                {ToEd, ToLb},
                                {PEd, PLb},
                                {YLimitEd, YLimitLb},
                                {ThetaLimitEd, ThetaLimitLb}})
        field->setAccessibleName(label->text());
    BindEvent(SaveBtn, &QAbstractButton::clicked, this, &TSpanPlotWindow::SaveBtnClick);
    BindEvent(copy, &QAction::triggered, this, &TSpanPlotWindow::CopyClick);
    BindEvent(ParameterCb, &QComboBox::activated, this, &TSpanPlotWindow::ParameterCbChange);
    BindEvent(LogAxisCb, &QAbstractButton::clicked, this, &TSpanPlotWindow::LogAxisCbClick);
}

TSpanPlotWindow::~TSpanPlotWindow() = default;

bool TSpanPlotWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress && qobject_cast<TEdit*>(watched)) {
        switch (PlotFieldKeyOf(*static_cast<QKeyEvent*>(event))) {
        case PlotFieldKey::Copy: RunGuarded([&] { CopyClick(watched); }); return true;
        case PlotFieldKey::Apply:
            if (watched == FromEd || watched == ToEd)
                RunGuarded([&] { RangeEdReturnPressed(watched); });
            else
                RunGuarded([&] { LoadEdReturnPressed(watched); });
            return true;
        case PlotFieldKey::Other: break;
        }
    }
    return QWidget::eventFilter(watched, event);
}

SpindleParameter TSpanPlotWindow::Parameter() const
{
    return kSpindleParameters[static_cast<std::size_t>(std::max(0, ParameterCb->currentIndex()))];
}

AxisScale TSpanPlotWindow::Scale() const
{
    return LogAxisCb->isChecked() ? AxisScale::Logarithmic : AxisScale::Linear;
}

chart::SpanPlotView& TSpanPlotWindow::View() const
{
    view_.SetSeparator(DecimalSeparator());
    return view_;
}

void TSpanPlotWindow::ShowVariant(const SpindleParameters& variant, long double value, const QRect& table)
{
    // Everything here is this variant's, whatever fails: the optimum's value
    // may overflow where the variant's does not (b = 1E-4931). The chosen
    // parameter and scale are the view's already, unless set from outside.
    if (view_.Parameter() != Parameter())
        View().SetParameter(Parameter());
    if (view_.Scale() != Scale())
        View().SetScale(Scale());
    View().ShowVariant(variant, value);
    ShowRange();
    ShowLines();
    ShowLoad();
    ShowLevers();
    const std::optional<chart::SpanMark> optimum = view_.Optimum();
    VibrationPage->ShowVariant(view_.Variant(), optimum ? std::optional(optimum->x) : std::nullopt);

    if (!isVisible())
        PlaceBesideMainWindow(*this, table);
    show();
    raise();
    activateWindow();
    Plot->setFocus(); // where Ctrl+C copies the curve
}

void TSpanPlotWindow::ShowRange()
{
    FromEd->setText(QString::fromStdString(View().FromText()));
    ToEd->setText(QString::fromStdString(view_.ToText()));
    ShowPlot();
}

void TSpanPlotWindow::ShowPlot()
{
    const QString note = QString::fromStdString(View().CurveNote());
    CurveNoteLb->setText(note);
    CurveNoteLb->setVisible(!note.isEmpty());
    Plot->SetCurve(view_.Curve());
    setWindowTitle(QString::fromStdString(view_.Title()));
    Plot->setAccessibleName(windowTitle());
}

void TSpanPlotWindow::ShowLines()
{
    VariantLb->setText(QString::fromStdString(View().VariantLine()));
    OptimumLb->setText(QString::fromStdString(view_.OptimumLine()));
}

void TSpanPlotWindow::ShowLoad()
{
    const SpindleParameters& variant = view_.Variant();
    const std::optional<long double> optimalA = view_.OptimalA();
    const std::optional<chart::SpanMark> optimum = view_.Optimum();
    loadHeaders_[0]->setText(QStringLiteral("вариант, a = %1").arg(NumberText(variant.a)));
    loadHeaders_[1]->setText(optimalA ? QStringLiteral("оптимум, a = %1").arg(NumberText(*optimalA))
                                      : QStringLiteral("оптимум"));
    for (int column = 0; column < 2; ++column) {
        QString texts[3];
        if (!load_) {
            for (QString& text : texts)
                text = QStringLiteral("—");
            if (column == 0)
                texts[0] = QStringLiteral("введите P и нажмите Enter");
        } else if (column == 1 && !optimum) {
            texts[0] = QStringLiteral("нет оптимума");
        } else {
            const SpindleParameters at =
                column == 0 ? variant : WithValue(variant, SpindleParameter::a, optimum->x);
            try {
                const SpindleLoad load =
                    SpindleLoadOf(at, column == 0 ? view_.Value() : optimum->S, load_->P);
                const long double values[] = {load.y, load.theta1, load.theta};
                const std::optional<long double> limits[] = {load_->yLimit, load_->thetaLimit,
                                                             load_->thetaLimit};
                for (int row = 0; row < 3; ++row) {
                    texts[row] = NumberText(values[row]);
                    if (const QString verdict = Verdict(values[row], limits[row]); !verdict.isEmpty())
                        texts[row] += QStringLiteral(" — ") + verdict;
                }
            } catch (const Exception& fault) {
                texts[0] = QStringLiteral("не вычисляется: %1").arg(QString::fromStdString(fault.Message()));
            }
        }
        for (int row = 0; row < 3; ++row)
            loadValues_[row][column]->setText(texts[row]);
    }
}

void TSpanPlotWindow::ShowLevers()
{
    try {
        const StiffnessShares shares = StiffnessSharesOf(view_.Variant());
        SharesLb->setText(QStringLiteral("Доли в jшп: передняя опора %1, задняя опора %2, изгиб шпинделя %3")
                              .arg(PercentText(shares.front, false), PercentText(shares.rear, false),
                                   PercentText(shares.bending, false)));
        QStringList levers;
        for (const Elasticity& lever : ElasticitiesOf(view_.Variant()))
            levers << QStringLiteral("%1\u00A0%2")
                          .arg(Name(lever.parameter), PercentText(lever.value / 100, true));
        ElasticitiesLb->setText(
            QStringLiteral("jшп меняется при +1 % параметра: %1").arg(levers.join(QStringLiteral(", "))));
    } catch (const Exception& fault) {
        SharesLb->setText(
            QStringLiteral("Доли не вычисляются: %1").arg(QString::fromStdString(fault.Message())));
        ElasticitiesLb->clear();
    }
}

void TSpanPlotWindow::RangeEdReturnPressed(QObject*)
{
    // A text that is not a number throws its conversion error from here; the
    // fields keep what was typed either way.
    const std::string refusal = View().ApplyRange(FromEd->text().toStdString(), ToEd->text().toStdString());
    if (!refusal.empty())
        throw EConvertError(refusal);
    ShowPlot();
}

void TSpanPlotWindow::LoadEdReturnPressed(QObject*)
{
    if (PEd->text().trimmed().isEmpty() && YLimitEd->text().trimmed().isEmpty() &&
        ThetaLimitEd->text().trimmed().isEmpty()) {
        load_.reset();
        ShowLoad();
        return;
    }
    const LoadInput input{NumberOf(PEd), LimitOf(YLimitEd, QStringLiteral("[y]")),
                          LimitOf(ThetaLimitEd, QStringLiteral("[θ]"))};
    // A fault at the variant itself goes to the error box and changes nothing.
    SpindleLoadOf(view_.Variant(), view_.Value(), input.P);
    load_ = input;
    ShowLoad();
}

void TSpanPlotWindow::ParameterCbChange(QObject*)
{
    View().SetParameter(Parameter());
    ShowRange();
    ShowLines();
}

void TSpanPlotWindow::LogAxisCbClick(QObject*)
{
    // The range shown stays where the new axis can draw it.
    View().SetScale(Scale());
    ShowRange();
}

QString TSpanPlotWindow::CurveText() const { return QString::fromStdString(View().CurveText()); }

void TSpanPlotWindow::CopyClick(QObject* Sender)
{
    if (PagesTw->currentWidget() == ui_->VibrationTab)
        VibrationPage->CopyClick(Sender);
    else
        CopySelectionOr(Sender, CurveText());
}

void TSpanPlotWindow::SaveBtnClick(QObject*)
{
    const QString fileName = AskSaveFileName(this, QString::fromStdString(View().SuggestedFileName()));
    if (!fileName.isEmpty())
        SavePlotPicture(*Plot, fileName);
}

QString AskPlotFileName(QWidget* parent, const QString& suggested)
{
    return AskPictureFileName(parent, suggested, QStringLiteral("SavePlotDialog"));
}
