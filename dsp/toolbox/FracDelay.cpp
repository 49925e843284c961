/*
 * Delays one channel through a ring whose index wraps with a mask. splitDelay turns the current
 * delay into whole samples, a fraction and, for the cubic member, four weights, and the read
 * functions work from these. Each tick writes first, then reads, then moves a running glide one
 * step. FracDelayInit fills the table of operations.
 */
#include "dsp/toolbox/FracDelay.h"

#include "dsp/toolbox/Numeric.h"

#include <algorithm>
#include <cmath>

static float roundHalfUp (float x)
{
    return std::floor (std::max (x, 0.0f) + 0.5f);
}

static void splitDelay (FracDelay& d)
{
    d.intDelay = static_cast<int> (std::floor (d.delay));
    d.frac = d.delay - static_cast<float> (d.intDelay);
    if (d.member == FracDelayMember::Cubic)
    {
        const float x = d.frac;
        // Lagrange weights for taps 0, 1, 2 and 3 samples past intDelay; they add up to 1. x = 0
        // gives 1, 0, 0, 0 and x = 0.5 gives 0.3125, 0.9375, -0.3125, 0.0625.
        d.coeffs[0] = -(x - 1) * (x - 2) * (x - 3) / 6;
        d.coeffs[1] = x * (x - 2) * (x - 3) / 2;
        d.coeffs[2] = -x * (x - 1) * (x - 3) / 2;
        d.coeffs[3] = x * (x - 1) * (x - 2) / 6;
    }
}

/// The sample of the given age, 0 being the one just written.
static float aged (const FracDelay& d, int age)
{
    // writePos is the next slot to fill. A negative index wraps too, because size is a power of
    // two and mask is size - 1.
    return d.ring[(d.writePos - 1 - age) & d.mask];
}

static float interpolated (const FracDelay& d)
{
    return (1.0f - d.frac) * aged (d, d.intDelay) + d.frac * aged (d, d.intDelay + 1);
}

static float lagrange (const FracDelay& d)
{
    float sum = 0.0f;
    for (int k = 0; k < 4; ++k)
        sum += d.coeffs[k] * aged (d, d.intDelay + k);
    return sum;
}

static float steadyOutput (const FracDelay& d)
{
    switch (d.member)
    {
        case FracDelayMember::Integer: return aged (d, d.intDelay);
        case FracDelayMember::Linear: return interpolated (d);
        case FracDelayMember::Cubic: return lagrange (d);
    }
    return 0.0f;
}

static void write (FracDelay& d, float x)
{
    d.ring[d.writePos] = x;
    d.writePos = (d.writePos + 1) & d.mask;
}

static void glideStep (FracDelay& d)
{
    // The last step assigns the target, so that rounding errors of the repeated additions do not
    // remain.
    if (--d.glideRemaining == 0)
        d.delay = d.target;
    else
        d.delay += d.step;
    splitDelay (d);
}

static float tick (FracDelay& d, float x)
{
    write (d, x);
    if (d.glideRemaining == 0)
        return steadyOutput (d);

    // During a glide even the integer member has a fractional delay, hence the interpolation.
    const float y = d.member == FracDelayMember::Cubic ? lagrange (d) : interpolated (d);
    glideStep (d);
    return y;
}

static void process (FracDelay& d, const float* src, float* dst, std::size_t n)
{
    std::size_t i = 0;
    for (; i < n && d.glideRemaining > 0; ++i)
        dst[i] = tick (d, src[i]);

    if (d.member != FracDelayMember::Integer)
    {
        for (; i < n; ++i)
            dst[i] = tick (d, src[i]);
        return;
    }

    float* ring = d.ring;
    for (; i < n; ++i)
    {
        ring[d.writePos] = src[i];
        d.writePos = (d.writePos + 1) & d.mask;
        // writePos has already moved on, so the extra 1 makes a delay of 0 return src[i].
        dst[i] = ring[(d.writePos - d.intDelay - 1) & d.mask];
    }
}

static float peek (const FracDelay& d)
{
    return d.ring[(d.writePos - d.intDelay) & d.mask];
}

static float limited (const FracDelay& d, float x)
{
    const float most = static_cast<float> (d.size - 2);
    const float delay = std::min (std::max (x, 0.0f), most);
    return d.member == FracDelayMember::Integer ? roundHalfUp (delay) : delay;
}

static void setDelayNow (FracDelay& d, float x)
{
    d.delay = d.target = limited (d, x);
    d.glideRemaining = 0;
    splitDelay (d);
}

static void setDelay (FracDelay& d, float x)
{
    if (d.glideLen <= 0)
        return setDelayNow (d, x);

    d.target = limited (d, x);
    // From 10 to 12 with glideLen 4 the step is 0.5, and the outputs use 10, 10.5, 11 and 11.5
    // before resting at 12. A call during a glide starts from the delay reached so far.
    d.glideRemaining = d.glideLen;
    d.step = (d.target - d.delay) / static_cast<float> (d.glideLen);
}

Owned<FracDelay> FracDelayCreate (float maxDelay, float initialDelay, FracDelayMember member)
{
    auto d = MemNew<FracDelay>();
    FracDelayInit (*d, maxDelay, initialDelay, member);
    return d;
}

void FracDelayInit (FracDelay& d, float maxDelay, float initialDelay, FracDelayMember member)
{
    d = FracDelay {};
    d.member = member;
    const double longest = std::ceil (std::max (3.0, static_cast<double> (std::max (maxDelay, 0.0f)) + 2.0));
    d.size = static_cast<int> (NextPow2 (static_cast<std::size_t> (longest)));
    d.mask = d.size - 1;
    d.ring = Buffer<float> (static_cast<std::size_t> (d.size));
    d.process = process;
    d.tick = tick;
    d.peek = peek;
    d.setDelay = setDelay;
    d.setDelayNow = setDelayNow;
    // Needs member and size set, since limited reads both.
    d.setDelayNow (d, initialDelay);
}

void FracDelayReset (FracDelay& d)
{
    d.ring.zero();
    d.writePos = 0;
}
