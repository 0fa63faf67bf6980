#pragma once
// The caller's whole floating-point environment, flags included, handed back
// on the way out; inside, every unit rounds to nearest, so a result never
// depends on the caller's settings. Pair it with X87Environment, which sets
// the x87 unit's precision and masks.

#include <cfenv>

class FloatingPointKeeper {
public:
    FloatingPointKeeper()
    {
        std::fegetenv(&saved_);
        std::fesetround(FE_TONEAREST);
    }
    ~FloatingPointKeeper() { std::fesetenv(&saved_); }
    FloatingPointKeeper(const FloatingPointKeeper&) = delete;
    FloatingPointKeeper& operator=(const FloatingPointKeeper&) = delete;

private:
    std::fenv_t saved_;
};
