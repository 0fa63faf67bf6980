#pragma once
// Tick values for a logarithmic axis: powers of ten (every second, fifth,
// tenth... of them over many decades), with 2 and 5 times them over a few, and
// the linear axis's round ticks over less than one decade.

#include <vector>

// The ticks within [low, high] (0 < low < high, both finite; none otherwise),
// increasing, about `wanted` of them and never more than wanted + 8. Every
// loop is bounded by the count, whatever the ends.
std::vector<long double> LogTicks(long double low, long double high, int wanted);
