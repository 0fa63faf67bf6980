#pragma once
// Scaling by 10^k with at most three multiplications or divisions, by the extended
// values nearest to 10^(k mod 32), 10^(32*((k div 32) mod 16)) and 10^(512*(k div 512)).
// The compiler rounds these long double literals correctly, to the nearest value.

#include <array>

namespace powers_of_ten {

inline constexpr std::array<long double, 32> kUnits = {
    1e0L,  1e1L,  1e2L,  1e3L,  1e4L,  1e5L,  1e6L,  1e7L,  1e8L,  1e9L,  1e10L,
    1e11L, 1e12L, 1e13L, 1e14L, 1e15L, 1e16L, 1e17L, 1e18L, 1e19L, 1e20L, 1e21L,
    1e22L, 1e23L, 1e24L, 1e25L, 1e26L, 1e27L, 1e28L, 1e29L, 1e30L, 1e31L};

inline constexpr std::array<long double, 16> kThirtyTwos = {1e0L,   1e32L,  1e64L,  1e96L,  1e128L, 1e160L,
                                                            1e192L, 1e224L, 1e256L, 1e288L, 1e320L, 1e352L,
                                                            1e384L, 1e416L, 1e448L, 1e480L};

inline constexpr std::array<long double, 10> kFiveTwelves = {1e0L,    1e512L,  1e1024L, 1e1536L, 1e2048L,
                                                             1e2560L, 1e3072L, 1e3584L, 1e4096L, 1e4608L};

// 10^0 to 10^22 again, as doubles, which hold them exactly: the same factors,
// loaded in one step where an extended one takes several.
inline constexpr std::array<double, 23> kExactUnits = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                                       1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                                       1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

inline long double Unit(unsigned k) { return k < kExactUnits.size() ? kExactUnits[k] : kUnits[k]; }

// From this k on, a division by 10^k gives zero.
inline constexpr long long kVanishing = 5120;

// value * 10^k for k >= 0, or value / 10^-k for k < 0, with |k| < kVanishing.
inline long double Scale(long double value, long long k)
{
    const bool up = k > 0;
    const unsigned long long n = up ? k : -k;
    const unsigned units = n % 32, thirtyTwos = (n / 32) % 16, fiveTwelves = n / 512;
    if (up) {
        if (units)
            value *= Unit(units);
        if (thirtyTwos)
            value *= kThirtyTwos[thirtyTwos];
        if (fiveTwelves)
            value *= kFiveTwelves[fiveTwelves];
    } else {
        if (units)
            value /= Unit(units);
        if (thirtyTwos)
            value /= kThirtyTwos[thirtyTwos];
        if (fiveTwelves)
            value /= kFiveTwelves[fiveTwelves];
    }
    return value;
}

} // namespace powers_of_ten
