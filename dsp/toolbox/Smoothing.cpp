/*
 * Derives a pole from a rate and a time constant, and runs a decaying peak hold on it. The filter
 * state lives in OnePoleSmoother, so successive blocks continue one signal, while the vector
 * helpers keep no state.
 */
#include "dsp/toolbox/Smoothing.h"

#include "dsp/toolbox/Numeric.h"

#include <cmath>

void OnePoleSmootherInit (OnePoleSmoother& s, float rate, float timeSec)
{
    s = { rate, timeSec, OnePoleCalcCoeff (rate, SafeDiv (1.0, timeSec)), 0.0 };
}

Owned<OnePoleSmoother> OnePoleSmootherCreate (float rate, float timeSec)
{
    auto s = MemNew<OnePoleSmoother>();
    OnePoleSmootherInit (*s, rate, timeSec);
    return s;
}

void OnePoleSmootherSetTime (OnePoleSmoother& s, float timeSec)
{
    s.time = timeSec;
    // The state is kept, so a new time changes only the later decay, without a jump.
    s.coef = OnePoleCalcCoeff (s.rate, SafeDiv (1.0, timeSec));
}

void PeakFollowerProcess (OnePoleSmoother& s, const float* in, float* out, std::size_t n)
{
    double state = s.state;
    for (std::size_t i = 0; i < n; ++i)
    {
        // Decay comes before the comparison, so a new peak is output undiminished: with coef 0.5,
        // inputs 1, 0, 0.5 give 1, 0.5, 0.5.
        state *= s.coef;
        const double magnitude = std::fabs (in[i]);
        if (magnitude > state)
            state = magnitude;
        out[i] = static_cast<float> (state);
    }
    s.state = state;
}

Vec2 Vec2Scale (Vec2 v, float factor)
{
    return { v.x * factor, v.y * factor };
}

Vec2 Vec2Add (Vec2 a, Vec2 b)
{
    return { a.x + b.x, a.y + b.y };
}

float Vec2Distance (Vec2 a, Vec2 b)
{
    return std::hypot (a.x - b.x, a.y - b.y);
}

Vec2 Vec2Perp (Vec2 v)
{
    return { v.y, -v.x };
}

float Vec2Normalize (Vec2& v)
{
    const float length = std::hypot (v.x, v.y);
    // A zero vector stays as it is.
    if (length > 0.0f)
        v = { v.x / length, v.y / length };
    return length;
}
