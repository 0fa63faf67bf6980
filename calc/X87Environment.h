#pragma once
// The conversions and the formula round every operation to a 64-bit significand,
// to nearest, with the x87 exceptions masked (faults are found by explicit tests).
// That is the Linux default; Windows may start a program with a 53-bit precision,
// and any caller may have changed the control word: it gets its own back.
//
// The control word is read and written with fnstcw/fldcw directly, so the same
// code serves glibc and mingw-w64 (GCC or Clang, x86-64).

#include <cfenv>
#include <cstdint>

#if !(defined(__x86_64__) || defined(__i386__)) || !defined(__GNUC__)
#error "The core computes on the x87 unit: build it with GCC or Clang for x86 (mingw-w64 on Windows)"
#endif

namespace x87 {

using ControlWord = std::uint16_t;

// Bits 0-5: exception masks, 8-9: precision, 10-11: rounding.
constexpr ControlWord kRoundingPrecisionMasks = 0x0F3F;
// All exceptions masked, 64-bit significand (11), to nearest (00).
constexpr ControlWord kExtendedNearestMasked = 0x033F;

inline ControlWord GetControlWord()
{
    ControlWord cw;
    __asm__ __volatile__("fnstcw %0" : "=m"(cw));
    return cw;
}

inline void SetControlWord(ControlWord cw) { __asm__ __volatile__("fldcw %0" : : "m"(cw)); }

} // namespace x87

class X87Environment {
public:
    X87Environment()
    {
        const x87::ControlWord cw = x87::GetControlWord();
        if ((cw & x87::kRoundingPrecisionMasks) != x87::kExtendedNearestMasked) {
            changed_ = true;
            std::fegetenv(&saved_);
            x87::SetControlWord(static_cast<x87::ControlWord>((cw & ~x87::kRoundingPrecisionMasks) |
                                                              x87::kExtendedNearestMasked));
        }
    }
    ~X87Environment()
    {
        if (changed_)
            std::fesetenv(&saved_); // also restores the caller's status flags
    }
    X87Environment(const X87Environment&) = delete;
    X87Environment& operator=(const X87Environment&) = delete;

private:
    bool changed_ = false;
    std::fenv_t saved_; // filled only when changed_
};
