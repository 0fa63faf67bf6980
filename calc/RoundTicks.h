#pragma once
// Tick values for a plot's axis: multiples of one "round" step, 1, 2 or 5 times
// a power of ten, chosen so that about `wanted` of them fall in the range.

#include <vector>

// The multiples of the step that lie within [low, high] (low < high, both
// finite; an end within a millionth of a step of a multiple counts as it), in
// increasing order; at least two whenever the range allows, at most
// about twice `wanted`. Written as k * step, so 0.3 comes out as the nearest
// number to 0.3, not as 0.1 + 0.1 + 0.1.
std::vector<long double> RoundTicks(long double low, long double high, int wanted);

// The round step RoundTicks uses for the range.
long double RoundTickStep(long double low, long double high, int wanted);
