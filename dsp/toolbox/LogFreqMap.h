// Maps the bins of a power spectrum to display points in dB, evenly spaced in log frequency (Hz). One thread.
#pragma once

#include "dsp/toolbox/Memory.h"

struct LogFreqMap
{
    struct Point
    {
        bool interpolate; // fewer than two bins lie between this point and the next
        int nearestBin;
        int lowerBin;
        float frac;
    };

    /// A sample rate of 0 leaves the map as it is.
    void Init (float sampleRate, float fmin, float fmax, int numPoints, int fftSize);

    /// From `bins` powers to `numPoints` levels. Silence, and points beyond the Nyquist frequency, read -160.
    void Apply (float* out, const float* power) const;

    int fftSize = 0;
    int bins = 0;
    float fmin = 0.0f, fmax = 0.0f;
    int numPoints = 0;
    float sampleRate = 0.0f;
    int usedPoints = 0; // those below the Nyquist frequency
    Buffer<Point> points;
};
