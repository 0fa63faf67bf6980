#pragma once
// The conversions and the formula round every operation to a 64-bit significand,
// to nearest, with the x87 exceptions masked (faults are found by explicit tests).
// That is the Linux default; a caller that changed the control word gets it back.

#include <fenv.h>
#include <fpu_control.h>

class X87Environment {
public:
    X87Environment()
    {
        fpu_control_t cw;
        _FPU_GETCW(cw);
        constexpr fpu_control_t relevant = 0x0F3F; // rounding, precision, masks
        constexpr fpu_control_t wanted = _FPU_RC_NEAREST | _FPU_EXTENDED | 0x3F;
        if ((cw & relevant) != wanted) {
            changed_ = true;
            fegetenv(&saved_);
            fpu_control_t ours = (cw & ~relevant) | wanted;
            _FPU_SETCW(ours);
        }
    }
    ~X87Environment()
    {
        if (changed_)
            fesetenv(&saved_); // also restores the caller's status flags
    }
    X87Environment(const X87Environment&) = delete;
    X87Environment& operator=(const X87Environment&) = delete;

private:
    bool changed_ = false;
    fenv_t saved_{};
};
