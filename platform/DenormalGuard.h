// Flushes denormal numbers to zero on the calling thread for as long as it lives.
#pragma once

#include <xmmintrin.h>

class DenormalGuard
{
public:
    /// The flush-to-zero and denormals-are-zero bits of the control and status register.
    static constexpr unsigned mask = 0x8040;

    static unsigned readRegister() { return _mm_getcsr(); }
    static void writeRegister (unsigned bits) { _mm_setcsr (bits); }

    DenormalGuard() { writeRegister (saved | mask); }
    ~DenormalGuard() { writeRegister (saved); }
    DenormalGuard (const DenormalGuard&) = delete;
    DenormalGuard& operator= (const DenormalGuard&) = delete;

private:
    const unsigned saved = readRegister();
};
