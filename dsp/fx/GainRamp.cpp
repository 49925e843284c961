/*
 * Scales all channels by one gain. Setting a target works out a step for each sample, and
 * GainRampProcess spends the remaining ramp samples, over several blocks if need be, before it
 * applies the settled gain to the rest.
 */
#include "dsp/fx/GainRamp.h"

#include "dsp/toolbox/Vec.h"

#include <algorithm>

GainRamp GainRampCreate (int channels)
{
    return { channels };
}

void GainRampInit (GainRamp& r, int channels)
{
    // This also puts the ramp length back to its default of 128.
    r = GainRampCreate (channels);
}

void GainRampSetLength (GainRamp& r, std::size_t samples)
{
    r.rampLen = samples;
}

void GainRampSetNow (GainRamp& r, float gain)
{
    r.gain = gain;
    r.remaining = 0;
}

void GainRampSetTarget (GainRamp& r, float target, bool ramp)
{
    // A target equal to the present gain also ends a running ramp, which would go on to its old target.
    if (!ramp || r.rampLen == 0 || target == r.gain)
        return GainRampSetNow (r, target);

    // A new target restarts the full length from the present gain. From 1 to 0 over 128 samples
    // the step is -1/128.
    r.remaining = r.rampLen;
    r.target = target;
    r.increment = (target - r.gain) / static_cast<float> (r.rampLen);
}

void GainRampFade (GainRamp& r, float from, float to, bool ramp)
{
    GainRampSetNow (r, from);
    GainRampSetTarget (r, to, ramp);
}

/// Returns the gain after the last sample.
static float applyRamp (const float* in, float* out, std::size_t n, float gain, float step)
{
    for (std::size_t i = 0; i < n; ++i, gain += step)
        out[i] = gain * in[i];
    return gain;
}

static void applyGain (const float* in, float* out, std::size_t n, float gain)
{
    if (gain == 1.0f)
        VecCopy (out, in, n);
    else
        VecScaleCopy (out, in, n, gain);
}

void GainRampProcess (GainRamp& r, InChannels in, OutChannels out, std::size_t n)
{
    const std::size_t ramped = std::min (r.remaining, n);
    if (ramped > 0)
    {
        // Each channel starts from the same r.gain, which therefore may change only after the
        // loop.
        float reached = r.gain;
        for (int c = 0; c < r.numChannels; ++c)
            reached = applyRamp (in[c], out[c], ramped, r.gain, r.increment);
        r.remaining -= ramped;
        // Taking the target itself drops the rounding error of the repeated additions, so a ramp
        // to 1 ends in the plain copy of applyGain.
        r.gain = r.remaining == 0 ? r.target : reached;
    }

    for (int c = 0; c < r.numChannels; ++c)
        applyGain (in[c] + ramped, out[c] + ramped, n - ramped, r.gain);
}
