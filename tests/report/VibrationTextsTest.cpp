// The vibration page's numbers to six significant digits, and its lines where
// the model has no answer.

#include "report/VibrationTexts.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

TEST(VibrationShortText, SixSignificantDigitsWithTheSeparator)
{
    struct Case {
        double value;
        char separator;
        const char* text;
    };
    for (const Case& c : {
             Case{0, '.', "0"},
             Case{7850, ',', "7850"},
             Case{0.02, ',', "0,02"},
             Case{682.57249, ',', "682,572"},
             Case{682.5725001, '.', "682.573"},
             Case{123456789, '.', "123457000"},
             Case{-0.000123456789, '.', "-0.000123457"},
             Case{7.459436648e-5, ',', "7,45944E-5"},
             Case{999999.7, '.', "1000000"},
         })
        EXPECT_EQ(VibrationShortText(c.value, c.separator), c.text) << c.value;
}

TEST(VibrationTexts, AModelWithoutAnAnswerSaysWhyAndNothingElse)
{
    vibration::VibrationResult fault;
    fault.fault = "коэффициент демпфирования ζ должен быть больше 0 и меньше 1";
    const VibrationTexts faulty = VibrationTextsOf(fault, 200, 10000, ',');
    EXPECT_EQ(faulty.frequencies,
              "Колебания не вычисляются: коэффициент демпфирования ζ должен быть больше 0 и меньше 1");
    EXPECT_EQ(faulty.criticalSpeed, "");
    EXPECT_EQ(faulty.statics, "");
    EXPECT_EQ(faulty.chatter, "");
}

// A support of stiffness 0: a rigid-body mode, no critical speed, no receptance.
TEST(VibrationTexts, ARigidBodyModeHasNoCriticalSpeedAndNoReceptance)
{
    vibration::VibrationResult rigid;
    rigid.frequencies.hertz = {0, 1234.5678, 98765.4321};
    rigid.frequencies.rigidModes = 1;
    rigid.dynamicFault = "у узла есть мода твердого тела";
    const VibrationTexts texts = VibrationTextsOf(rigid, 200, 10000, '.');
    EXPECT_EQ(texts.frequencies,
              "Собственные частоты: f1 = 0 Гц (мода твердого тела), f2 = 1234.57 Гц, f3 = 98765.4 Гц");
    EXPECT_EQ(texts.criticalSpeed, "Критической частоты вращения нет: опора жесткостью 0");
    EXPECT_EQ(texts.statics, "");
    EXPECT_EQ(texts.chatter,
              "Податливость и предел устойчивости не вычисляются: у узла есть мода твердого тела");
}

// The critical speed against n_max, either side of it, and without one.
TEST(VibrationTexts, TheCriticalSpeedAgainstTheHighestWorkingSpeed)
{
    vibration::VibrationResult result;
    result.frequencies.hertz = {200, 900, 2500};
    result.criticalSpeed = 12000;
    result.dynamicFault = "нет";
    EXPECT_EQ(VibrationTextsOf(result, 200, 10000, ',').criticalSpeed,
              "Критическая частота вращения 60·f1 = 12000 об/мин — выше n_max = 10000 об/мин");
    EXPECT_EQ(VibrationTextsOf(result, 200, 15000.5, ',').criticalSpeed,
              "Критическая частота вращения 60·f1 = 12000 об/мин — ниже n_max = 15000,5 об/мин");
    EXPECT_EQ(VibrationTextsOf(result, 200, std::nullopt, ',').criticalSpeed,
              "Критическая частота вращения 60·f1 = 12000 об/мин");
    EXPECT_EQ(VibrationTextsOf(result, 200, std::nullopt, ',').frequencies,
              "Собственные частоты: f1 = 200 Гц, f2 = 900 Гц, f3 = 2500 Гц");
}

} // namespace
