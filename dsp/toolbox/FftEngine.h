// The unnormalised Fourier transform of N = 2^m real samples, X[k] = sum of x[n] e^(-2 pi i k n / N), in SSE2.
// The transforms allocate nothing and accept any alignment. One thread at a time.
//
// The engine layout holds a spectrum in N floats: [k] = Re X[k] for k = 0..N/2, [N/2 + k] = -Im X[k] for k = 1..N/2-1.
#pragma once

#include "dsp/toolbox/Memory.h"

class FftEngine
{
public:
    explicit FftEngine (std::size_t length);
};
