#pragma once
// The extended value nearest to the decimal n * 10^e (n a whole number below
// 2^64): the C library's reading of its digits is one correct rounding at any
// exponent, where n / 10^|e| would round twice. Infinite beyond the range,
// zero far below it. The caller rounds to nearest (FloatingPointKeeper).

long double NearestDecimal(long double n, int e);
