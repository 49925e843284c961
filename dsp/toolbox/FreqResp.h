// Magnitude responses drawn on a logarithmic frequency axis: unit-circle points, and per-point power gains that
// designs multiply in. For the editor's views; message thread.
#pragma once

#include "dsp/toolbox/BiquadDesign.h"
#include "dsp/toolbox/Memory.h"

#include <complex>

using FreqRespPoint = std::complex<float>; // e^(-jw)

struct FreqRespAxis
{
    float sampleRate, fmin, fmax;
    int count;
};

/// Points from fmin up to one step below fmax, at equal ratios.
void FreqRespInitPoints (FreqRespPoint* points, double fs, double fmin, double fmax, int n);
Buffer<FreqRespPoint> FreqRespAllocPoints (int n);
Buffer<FreqRespPoint> FreqRespCreatePoints (const FreqRespAxis&);

/// The nearest point, clamped to 0..n-1.
int FreqRespGetIndex (double f, double fmin, double fmax, int n);

/// values[i] *= |H|^2 at point i. Returns n.
int BiquadMulFreqResp (const BiquadCoeffs&, const FreqRespPoint* points, float* values, int n);

/// The response of a notch of these settings, with the point at the notch itself set to 0 when it is at most fs/2.
void NotchMulFreqResp (const EqSettings&, const FreqRespAxis&, const FreqRespPoint* points, float* values);

void PowerToDbArray (float* values, int n);
void FillOnes (float* values, int n);
