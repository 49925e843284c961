// A one-pole smoother and the peak follower built on it, and small two-float vector helpers. Rates in Hz, times in
// seconds. One thread at a time.
#pragma once

#include "dsp/toolbox/Memory.h"

struct OnePoleSmoother
{
    float rate;
    float time;
    double coef; // the pole of a low-pass at 1 / time
    double state;
};

void OnePoleSmootherInit (OnePoleSmoother&, float rate, float timeSec);
Owned<OnePoleSmoother> OnePoleSmootherCreate (float rate, float timeSec);
void OnePoleSmootherSetTime (OnePoleSmoother&, float timeSec);

/// Holds the largest magnitude and lets it decay by the pole after each sample.
void PeakFollowerProcess (OnePoleSmoother&, const float* in, float* out, std::size_t n);

struct Vec2
{
    float x, y;
};

Vec2 Vec2Scale (Vec2, float factor);
Vec2 Vec2Add (Vec2, Vec2);
float Vec2Distance (Vec2, Vec2);
/// (x, y) -> (y, -x).
Vec2 Vec2Perp (Vec2);
/// Divides by the length when it is positive; returns the length.
float Vec2Normalize (Vec2&);
