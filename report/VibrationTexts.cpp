#include "report/VibrationTexts.h"

#include "calc/NumberText.h"

#include <cmath>

namespace {

using namespace vibration;

constexpr double kNewtonsPerKgf = 9.80665;

} // namespace

std::string VibrationShortText(double value, char separator)
{
    if (value == 0 || !std::isfinite(value))
        return FormatNumberText(value, separator);
    const int digits = 5 - static_cast<int>(std::floor(std::log10(std::fabs(value))));
    const double scale = std::pow(10.0, digits);
    const double rounded = std::nearbyint(value * scale) / scale;
    return FormatNumberText(std::isfinite(rounded) ? rounded : value, separator);
}

VibrationTexts VibrationTextsOf(const VibrationResult& result, double cuttingForce,
                                std::optional<double> speedLimit, char separator)
{
    auto Short = [separator](double value) { return VibrationShortText(value, separator); };
    VibrationTexts texts;
    if (result.fault) {
        texts.frequencies = "Колебания не вычисляются: " + *result.fault;
        return texts;
    }
    const NaturalFrequencies& f = result.frequencies;
    texts.frequencies = "Собственные частоты: ";
    for (int k = 0; k < kModeCount; ++k) {
        if (k > 0)
            texts.frequencies += ", ";
        texts.frequencies +=
            "f" + std::to_string(k + 1) +
            (k < f.rigidModes ? " = 0 Гц (мода твердого тела)" : " = " + Short(f.hertz[k]) + " Гц");
    }
    if (f.rigidModes > 0) {
        texts.criticalSpeed = "Критической частоты вращения нет: опора жесткостью 0";
    } else {
        texts.criticalSpeed =
            "Критическая частота вращения 60·f1 = " + Short(result.criticalSpeed) + " об/мин";
        if (speedLimit)
            texts.criticalSpeed +=
                (result.criticalSpeed > *speedLimit ? " — выше n_max = " : " — ниже n_max = ") +
                Short(*speedLimit) + " об/мин";
    }
    if (!result.receptance) {
        texts.chatter =
            "Податливость и предел устойчивости не вычисляются: " + result.dynamicFault.value_or("");
        return texts;
    }
    const double compliance = double(result.receptance->Static());
    texts.statics = "G(0) = jшп = " + Short(compliance) +
                    " мм/кгс; жесткость носка 1/jшп = " + Short(1 / compliance) + " кгс/мм (" +
                    Short(kNewtonsPerKgf / 1000 / compliance) + " Н/мкм)";
    const double real = double(result.minimum->value);
    texts.chatter = "min Re G = " + Short(real) + " мм/кгс (" + Short(real * 1000 / kNewtonsPerKgf) +
                    " мкм/Н) при " + Short(Hertz(result.minimum->omega)) + " Гц";
    texts.chatter += result.limitDepth
                         ? "; предельная глубина резания b_lim = " + Short(*result.limitDepth) +
                               " мм при Kc = " + Short(cuttingForce) + " кгс/мм²"
                         : std::string("; Re G нигде не отрицательна: резание устойчиво на любой глубине");
    return texts;
}
