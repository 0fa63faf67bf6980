#pragma once
// Tick values for a plot's axis: multiples of one "round" step, 1, 2 or 5 times
// a power of ten, chosen so that about `wanted` of them fall in the range.

#include <vector>

// The multiples of the step that lie within [low, high] (low < high, both
// finite; an end within a millionth of a step of a multiple counts as it), in
// increasing order, each the number nearest to its decimal k * step — so 0.3
// comes out as the nearest number to 0.3, not as 0.1 + 0.1 + 0.1, and the
// subnormals get their exact places too. At least two whenever the range
// allows, at most 2 wanted + 3; `wanted` counts as 1 to 1000. In a range only
// a few numbers wide the step is finer than the numbers there: multiples that
// round to the same number count once. Any other range gives none. Every call
// ends after a bounded number of steps.
std::vector<long double> RoundTicks(long double low, long double high, int wanted);

// The round step RoundTicks uses for the range, as the number nearest to it
// (0 where that lies below the smallest subnormal, or for a range RoundTicks
// gives no ticks for).
long double RoundTickStep(long double low, long double high, int wanted);
