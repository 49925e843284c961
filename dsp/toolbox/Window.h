// Window tables of n values, made on demand. The caller owns each. Any thread.
#pragma once

#include "dsp/toolbox/Memory.h"

/// 0.5 (1 - cos (2 pi (i + 1) / (n + 1))): symmetric, without zero end points.
Buffer<float> WindowMakeHann (std::size_t n);

/// The values of WindowMakeHann (n) into w, for a caller that must not allocate.
void WindowFillHann (float* w, std::size_t n);

/// The first n values of WindowMakeHann (2n).
Buffer<float> WindowMakeHannRise (std::size_t n);

/// The last n values of WindowMakeHann (2n).
Buffer<float> WindowMakeHannFall (std::size_t n);

Buffer<float> WindowMakeRect (std::size_t n);
Buffer<float> WindowMakeTriangle (std::size_t n);

/// "rectangular", "triangular" or "hanning", told apart by their first eight letters; an empty buffer otherwise.
Buffer<float> WindowMakeByName (const char* name, std::size_t n);
