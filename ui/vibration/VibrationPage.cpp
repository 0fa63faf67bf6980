#include "ui/vibration/VibrationPage.h"
#include "ui_VibrationPage.h"

#include "platform/DecimalSeparator.h"
#include "platform/EventWiring.h"
#include "platform/Exceptions.h"
#include "report/VibrationTexts.h"
#include "ui/plots/PlotDrawing.h"
#include "ui/plots/PlotNumberFields.h"
#include "ui/plots/PlotPicture.h"

#include <QKeyEvent>

#include <cmath>

namespace {

using plot_drawing::NumberText;
using namespace vibration;

// Six significant digits: enough to read and compare; Ctrl+C gives all.
QString Short(double value) { return QString::fromStdString(VibrationShortText(value, DecimalSeparator())); }

QString Words(const std::string& text) { return QString::fromStdString(text); }

// A refusal as the error box shows it: the rule, capitalised.
[[noreturn]] void Refuse(const std::string& rule)
{
    QString text = Words(rule);
    if (!text.isEmpty())
        text[0] = text[0].toUpper();
    throw EConvertError(text.toStdString());
}

// A field's number, or `empty` when it is left empty.
std::optional<double> FieldValue(const TEdit* field, std::optional<double> empty)
{
    if (field->text().trimmed().isEmpty())
        return empty;
    return double(NumberOf(field));
}

} // namespace

TVibrationPage::TVibrationPage(QWidget* parent) : QWidget(parent), ui_(std::make_unique<Ui::TVibrationPage>())
{
    ui_->setupUi(this);
    DensityLb = ui_->DensityLb;
    NoseMassLb = ui_->NoseMassLb;
    NoseInertiaLb = ui_->NoseInertiaLb;
    DampingLb = ui_->DampingLb;
    CuttingForceLb = ui_->CuttingForceLb;
    SpeedLimitLb = ui_->SpeedLimitLb;
    DensityEd = ui_->DensityEd;
    NoseMassEd = ui_->NoseMassEd;
    NoseInertiaEd = ui_->NoseInertiaEd;
    DampingEd = ui_->DampingEd;
    CuttingForceEd = ui_->CuttingForceEd;
    SpeedLimitEd = ui_->SpeedLimitEd;
    FrequenciesLb = ui_->FrequenciesLb;
    CriticalSpeedLb = ui_->CriticalSpeedLb;
    StaticLb = ui_->StaticLb;
    ChatterLb = ui_->ChatterLb;
    SpanCurveLb = ui_->SpanCurveLb;
    UnitsLb = ui_->UnitsLb;
    VibrationPl = ui_->VibrationPl;
    LogAxesCb = ui_->LogAxesCb;
    VibrationSaveBtn = ui_->VibrationSaveBtn;
    AskSaveFileName = [](QWidget* parent, const QString& suggested) {
        return AskPictureFileName(parent, suggested, QStringLiteral("SaveVibrationDialog"));
    };
    settings_.cuttingForce = kDefaultCuttingForce;
    VibrationPl->setAccessibleName(QStringLiteral("Колебания"));

    auto* fields = new PlotNumberFields(this);
    for (auto [field, label] : {std::pair{DensityEd, DensityLb},
                                {NoseMassEd, NoseMassLb},
                                {NoseInertiaEd, NoseInertiaLb},
                                {DampingEd, DampingLb},
                                {CuttingForceEd, CuttingForceLb},
                                {SpeedLimitEd, SpeedLimitLb}}) {
        fields->Add(field);
        field->installEventFilter(this); // Enter applies, Ctrl+C copies: before the key filter
        field->setAccessibleName(label->text());
    }
    ShowFields();
    BindEvent(LogAxesCb, &QAbstractButton::clicked, this, &TVibrationPage::LogAxesCbClick);
    BindEvent(VibrationSaveBtn, &QAbstractButton::clicked, this, &TVibrationPage::VibrationSaveBtnClick);
}

TVibrationPage::~TVibrationPage() = default;

bool TVibrationPage::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress && qobject_cast<TEdit*>(watched)) {
        switch (PlotFieldKeyOf(*static_cast<QKeyEvent*>(event))) {
        case PlotFieldKey::Copy: RunGuarded([&] { CopyClick(watched); }); return true;
        case PlotFieldKey::Apply: RunGuarded([&] { FieldsEdReturnPressed(watched); }); return true;
        case PlotFieldKey::Other: break;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void TVibrationPage::ShowFields()
{
    DensityEd->setText(NumberText(settings_.mass.density));
    NoseMassEd->setText(NumberText(settings_.mass.noseMass));
    NoseInertiaEd->setText(NumberText(settings_.mass.noseInertia));
    DampingEd->setText(NumberText(settings_.damping));
    CuttingForceEd->setText(NumberText(settings_.cuttingForce));
    SpeedLimitEd->setText(speedLimit_ ? NumberText(*speedLimit_) : QString());
}

void TVibrationPage::UseFields(const VibrationSettings& settings, std::optional<double> speedLimit)
{
    settings_ = settings;
    speedLimit_ = speedLimit;
    ShowFields();
}

void TVibrationPage::ShowVariant(const SpindleParameters& variant, std::optional<long double> stiffestSpan)
{
    variant_ = variant;
    stiffestSpan_ = stiffestSpan;
    ShowFields(); // the numbers in the variant's separator
    Recompute();
}

void TVibrationPage::FieldsEdReturnPressed(QObject*)
{
    // Every field is read before anything changes: a refusal leaves all as it was.
    VibrationSettings settings;
    settings.mass.density = *FieldValue(DensityEd, kSteelDensity);
    settings.mass.noseMass = *FieldValue(NoseMassEd, 0.0);
    settings.mass.noseInertia = *FieldValue(NoseInertiaEd, 0.0);
    settings.damping = *FieldValue(DampingEd, kDefaultDamping);
    settings.cuttingForce = *FieldValue(CuttingForceEd, kDefaultCuttingForce);
    const std::optional<double> speedLimit = FieldValue(SpeedLimitEd, std::nullopt);
    if (auto fault = MassFault(settings.mass))
        Refuse(*fault);
    if (auto fault = SettingsFault(settings))
        Refuse(*fault);
    if (!(settings.cuttingForce > 0))
        Refuse("удельная сила резания Kc должна быть больше 0");
    if (speedLimit && !(*speedLimit > 0 && std::isfinite(*speedLimit)))
        Refuse("наибольшая частота вращения n_max должна быть больше 0");
    settings_ = settings;
    speedLimit_ = speedLimit;
    ShowFields();
    Recompute();
}

void TVibrationPage::Recompute()
{
    result_ = AnalyseVibration(variant_, settings_, true);
    spanCurve_ = {};
    if (!result_.fault) {
        spanRange_ = InitialCurveRange(variant_, SpindleParameter::a, stiffestSpan_, AxisScale::Linear);
        spanCurve_ =
            FirstFrequencyOverSpan(variant_, settings_.mass, spanRange_, AxisScale::Linear, kSpanPoints);
    }
    ShowTexts();
    ShowPicture();
}

void TVibrationPage::ShowTexts()
{
    for (QLabel* label : {FrequenciesLb, CriticalSpeedLb, StaticLb, ChatterLb, SpanCurveLb})
        label->clear();
    const VibrationTexts texts =
        VibrationTextsOf(result_, settings_.cuttingForce, speedLimit_, DecimalSeparator());
    FrequenciesLb->setText(Words(texts.frequencies));
    CriticalSpeedLb->setText(Words(texts.criticalSpeed));
    StaticLb->setText(Words(texts.statics));
    ChatterLb->setText(Words(texts.chatter));
    if (result_.fault)
        return;
    QString span = QStringLiteral("f1 по a (%1…%2 мм): ")
                       .arg(Short(double(spanRange_.from)), Short(double(spanRange_.to)));
    if (spanCurve_.maximum)
        span += QStringLiteral("наибольшая f1 = %1 Гц при a = %2 мм")
                    .arg(Short(spanCurve_.maximum->f1), Short(double(spanCurve_.maximum->a)));
    else
        span += QStringLiteral("максимума f1 в этом диапазоне нет");
    if (stiffestSpan_)
        span += QStringLiteral("; наибольшая жесткость при a = %1 мм").arg(Short(double(*stiffestSpan_)));
    SpanCurveLb->setText(span);
}

void TVibrationPage::ShowPicture()
{
    VibrationPlot::Picture picture;
    if (result_.fault || !result_.receptance) {
        picture.note = result_.fault ? FrequenciesLb->text() : ChatterLb->text();
        VibrationPl->SetPicture(std::move(picture));
        return;
    }
    const double a = double(variant_.a), L = a + double(variant_.b);
    picture.length = L;
    picture.span = a;
    picture.noseMass = settings_.mass.noseMass > 0 || settings_.mass.noseInertia > 0;
    for (int k = 0; k < kModeCount; ++k) {
        picture.hertz[k] = result_.frequencies.hertz[k];
        const ModeShape& shape = result_.shapes[k];
        std::vector<VibrationPlot::ShapePoint>& points = picture.shapes[k];
        double largest = 0;
        for (int i = 0; i < kShapePoints; ++i) {
            const double x = L * i / (kShapePoints - 1);
            points.push_back({x, shape.At(x)});
            largest = std::max(largest, std::fabs(points.back().phi));
        }
        for (auto& p : points)
            p.phi /= largest > 0 ? largest : 1;
    }
    const NoseReceptance& g = *result_.receptance;
    const bool logarithmic = LogAxesCb->isChecked();
    const double from = logarithmic ? picture.hertz[0] / 20 : 0, to = picture.hertz[2] * 1.5;
    for (int i = 0; i < kReceptancePoints; ++i) {
        const double t = double(i + 1) / kReceptancePoints;
        const double hz =
            logarithmic ? from * std::pow(to / from, double(i) / (kReceptancePoints - 1)) : to * t;
        const Compliance c = g.At(RadiansPerSecond(hz));
        picture.receptance.push_back({hz, double(std::hypot(c.real, c.imag)), double(c.real)});
    }
    picture.minimum =
        VibrationPlot::ReceptancePoint{Hertz(result_.minimum->omega), 0, double(result_.minimum->value)};
    picture.f1 = spanCurve_;
    picture.spanRange = spanRange_;
    picture.variantA = a;
    picture.variantF1 = picture.hertz[0];
    picture.stiffestA = stiffestSpan_;
    VibrationPl->SetLogarithmic(logarithmic);
    VibrationPl->SetPicture(std::move(picture));
}

void TVibrationPage::LogAxesCbClick(QObject*) { ShowPicture(); }

QString TVibrationPage::DataText() const
{
    QStringList lines;
    if (result_.fault)
        return FrequenciesLb->text();
    for (int k = 0; k < kModeCount; ++k)
        lines << QStringLiteral("f%1, Гц\t%2").arg(k + 1).arg(NumberText(result_.frequencies.hertz[k]));
    lines << QStringLiteral("60·f1, об/мин\t%1").arg(NumberText(result_.criticalSpeed));
    if (result_.receptance) {
        lines << QStringLiteral("jшп, мм/кгс\t%1").arg(NumberText(result_.receptance->Static()));
        lines << QStringLiteral("min Re G, мм/кгс\t%1").arg(NumberText(result_.minimum->value));
        lines << QStringLiteral("частота min Re G, Гц\t%1").arg(NumberText(Hertz(result_.minimum->omega)));
        if (result_.limitDepth)
            lines << QStringLiteral("b_lim, мм\t%1").arg(NumberText(*result_.limitDepth));
        lines << QString() << QStringLiteral("f, Гц\t|G|, мм/кгс\tRe G, мм/кгс\tIm G, мм/кгс");
        for (const auto& p : VibrationPl->Shown().receptance) {
            const Compliance c = result_.receptance->At(RadiansPerSecond(p.hertz));
            lines << QStringList{NumberText(p.hertz), NumberText(std::hypot(c.real, c.imag)),
                                 NumberText(c.real), NumberText(c.imag)}
                         .join(u'\t');
        }
    }
    return lines.join(u'\n');
}

void TVibrationPage::CopyClick(QObject* Sender) { CopySelectionOr(Sender, DataText()); }

void TVibrationPage::VibrationSaveBtnClick(QObject*)
{
    const QString fileName = AskSaveFileName(this, QStringLiteral("Колебания.png"));
    if (!fileName.isEmpty())
        SavePlotPicture(*VibrationPl, fileName);
}
