#pragma once
// The conversions and the formula round every operation to a 64-bit significand,
// to nearest, with the x87 exceptions masked (faults are found by explicit tests).
// That is the Linux default; Windows may start a program with a 53-bit precision,
// and any caller may have changed the control word: it gets its own back.
//
// The control word is read and written with fnstcw/fldcw directly, so the same
// code serves glibc and mingw-w64 (GCC or Clang, x86-64). The caller's whole
// floating-point environment is kept with fnstenv/fldenv and stmxcsr/ldmxcsr,
// what fegetenv/fesetenv do, without them: mingw-w64's ask the processor
// whether it has SSE (cpuid) at every call, and in a virtual machine every
// cpuid is a trip to the host: twice for every number converted and every
// stiffness computed, some twenty times a table row read.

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
            // fnstenv masks every x87 exception as it stores; the new word follows.
            __asm__ __volatile__("fnstenv %0" : "=m"(saved_));
            __asm__ __volatile__("stmxcsr %0" : "=m"(savedMxcsr_));
            x87::SetControlWord(static_cast<x87::ControlWord>((cw & ~x87::kRoundingPrecisionMasks) |
                                                              x87::kExtendedNearestMasked));
        }
    }
    ~X87Environment()
    {
        if (!changed_)
            return;
        // The caller's control word and exception flags over the unit's state
        // as it is now: the register stack (its top in the status word, its
        // tags) holds what is being returned.
        constexpr std::uint16_t kExceptionFlags = 0x00FF; // the six flags, stack fault, summary
        Environment now;
        __asm__ __volatile__("fnstenv %0" : "=m"(now));
        now.controlWord = saved_.controlWord;
        now.statusWord = static_cast<std::uint16_t>((now.statusWord & ~kExceptionFlags) |
                                                    (saved_.statusWord & kExceptionFlags));
        __asm__ __volatile__("fldenv %0" : : "m"(now));
        __asm__ __volatile__("ldmxcsr %0" : : "m"(savedMxcsr_));
    }
    X87Environment(const X87Environment&) = delete;
    X87Environment& operator=(const X87Environment&) = delete;

private:
    // What fnstenv stores in 64-bit mode: 28 bytes, the control and status words first.
    struct Environment {
        std::uint16_t controlWord, unused0, statusWord, unused1;
        std::uint8_t rest[20];
    };
    static_assert(sizeof(Environment) == 28);
    bool changed_ = false;
    Environment saved_; // filled only when changed_, with SSE's control and status
    std::uint32_t savedMxcsr_ = 0;
};
