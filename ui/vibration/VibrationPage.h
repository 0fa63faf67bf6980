#pragma once
// The plot window's page "Колебания": the variant's natural frequencies and
// critical speed against the highest working speed, the nose's static and
// dynamic compliance, the chatter limit, and their picture (VibrationPlot),
// for the density, nose mass and inertia, damping, cutting force and n_max
// in its fields. Units mm, kgf, s, with Hz, rpm and N/µm beside.

#include "calc/vibration/VibrationAnalysis.h"
#include "report/VibrationTexts.h"
#include "ui/vibration/VibrationPlot.h"

#include "platform/Edit.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

namespace Ui {
class TVibrationPage;
}

class TVibrationPage : public QWidget {
    Q_OBJECT

public:
    QLabel *DensityLb, *NoseMassLb, *NoseInertiaLb, *DampingLb, *CuttingForceLb, *SpeedLimitLb;
    TEdit *DensityEd, *NoseMassEd, *NoseInertiaEd, *DampingEd, *CuttingForceEd, *SpeedLimitEd;
    QLabel *FrequenciesLb, *CriticalSpeedLb, *StaticLb, *ChatterLb, *SpanCurveLb, *UnitsLb;
    VibrationPlot* VibrationPl;
    QCheckBox* LogAxesCb;
    QPushButton* VibrationSaveBtn;

    static constexpr int kReceptancePoints = 1000;
    static constexpr int kSpanPoints = 201;
    static constexpr int kShapePoints = 121;
    static constexpr double kDefaultCuttingForce = kVibrationDefaultCuttingForce; // kgf/mm^2, steel
    static constexpr double kDefaultSpeedLimit = kVibrationDefaultSpeedLimit;     // rpm

    explicit TVibrationPage(QWidget* parent = nullptr);
    ~TVibrationPage() override;

    // The variant with its jшп and, when it has one, the span of its optimum.
    void ShowVariant(const SpindleParameters& variant, std::optional<long double> stiffestSpan);

    const vibration::VibrationResult& Result() const { return result_; }
    const vibration::VibrationSettings& Settings() const { return settings_; }
    std::optional<double> SpeedLimit() const { return speedLimit_; } // n_max, rpm; none when left empty
    const SpindleParameters& Variant() const { return variant_; }
    // Fields as another page of the same kind has them (valid values), for the
    // next ShowVariant.
    void UseFields(const vibration::VibrationSettings& settings, std::optional<double> speedLimit);
    // What Ctrl+C copies: the results and the receptance as tab-separated rows.
    QString DataText() const;

    std::function<QString(QWidget* parent, const QString& suggested)> AskSaveFileName;

    // Event handlers.
    void FieldsEdReturnPressed(QObject* Sender); // Enter in any of the fields
    void LogAxesCbClick(QObject* Sender);
    void VibrationSaveBtnClick(QObject* Sender);
    void CopyClick(QObject* Sender); // a field's selected text, else DataText

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void ShowFields();
    void Recompute();
    void ShowTexts();
    void ShowPicture();

    std::unique_ptr<Ui::TVibrationPage> ui_;
    SpindleParameters variant_{};
    std::optional<long double> stiffestSpan_;
    vibration::VibrationSettings settings_;
    std::optional<double> speedLimit_ = kDefaultSpeedLimit;
    vibration::VibrationResult result_;
    vibration::FrequencyCurve spanCurve_;
    CurveRange spanRange_{1, 2};
};
