#pragma once
// The result lines of the page "Колебания" - the natural frequencies, the
// critical speed, the static compliance and the chatter limit - made from the
// analysis, so that the page and the report write them alike.

#include "calc/vibration/VibrationAnalysis.h"

#include <optional>
#include <string>

// The page's fields as they start: the cutting force of steel and a highest
// working speed to compare the critical speed with.
inline constexpr double kVibrationDefaultCuttingForce = 200; // kgf/mm^2
inline constexpr double kVibrationDefaultSpeedLimit = 10000; // rpm

struct VibrationTexts {
    std::string frequencies;   // or, where the model has no answer, why
    std::string criticalSpeed; // empty with a fault
    std::string statics;       // empty without a receptance
    std::string chatter;       // or why there is no receptance
};

// Six significant digits with `separator`: enough to read and compare.
std::string VibrationShortText(double value, char separator);

// The lines for `result` computed with the cutting force Kc (kgf/mm²) and
// compared with the highest working speed n_max (rpm) where one is given.
// UTF-8.
VibrationTexts VibrationTextsOf(const vibration::VibrationResult& result, double cuttingForce,
                                std::optional<double> speedLimit, char separator);
