#include "calc/LogTicks.h"

#include "calc/FloatingPointKeeper.h"
#include "calc/NearestDecimal.h"
#include "calc/RoundTicks.h"
#include "calc/X87Environment.h"

#include <algorithm>
#include <cmath>

std::vector<long double> LogTicks(long double low, long double high, int wanted)
{
    std::vector<long double> ticks;
    if (!(std::isfinite(low) && std::isfinite(high) && low > 0 && low < high))
        return ticks;
    wanted = std::max(wanted, 2);
    {
        FloatingPointKeeper keeper;
        X87Environment fpu;
        const long double lowDecade = std::log10(low), highDecade = std::log10(high);
        const long double decades = highDecade - lowDecade;
        if (decades >= 1) {
            // Decades per tick: 1, 2 or 5 times a power of ten, so that about
            // `wanted` powers fall in the range (the logarithms' rounding aside).
            // Below 9900 decades in all: a few rounds.
            constexpr long kMantissas[] = {1, 2, 5};
            long step = 1, power = 1;
            for (int k = 0; static_cast<long double>(step) * wanted + 1e-6L < decades;) {
                if (++k == 3) {
                    k = 0;
                    power *= 10;
                }
                step = kMantissas[k] * power;
            }
            const bool fewDecades = decades * 2 <= wanted;
            const long first = static_cast<long>(std::floor(lowDecade)) - 1;
            const long last = static_cast<long>(std::floor(highDecade)) + 1;
            const long start = (first >= 0 ? first / step : -((-first + step - 1) / step)) * step;
            const int multiples = fewDecades ? 3 : 1; // 1, 2, 5 or 1 alone
            for (long e = start; e <= last; e += step)
                for (int m = 0; m < multiples; ++m)
                    if (const long double tick = NearestDecimal(kMantissas[m], static_cast<int>(e));
                        tick >= low && tick <= high && (ticks.empty() || tick > ticks.back()))
                        ticks.push_back(tick);
        }
    }
    if (ticks.size() < 2)
        return RoundTicks(low, high, wanted);
    return ticks;
}
