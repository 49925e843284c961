// One linear gain for all channels that moves to a new value in a straight line. Audio thread.
#pragma once

#include "dsp/toolbox/Channels.h"

struct GainRamp
{
    int numChannels = 0;
    float gain = 1.0f;
    float increment = 0.0f;
    float target = 0.0f;
    std::size_t rampLen = 128; // samples
    std::size_t remaining = 0;
};

GainRamp GainRampCreate (int channels);
void GainRampInit (GainRamp&, int channels);
void GainRampSetLength (GainRamp&, std::size_t samples);
void GainRampSetNow (GainRamp&, float gain);

/// Effects pass their IsQueueing as `ramp`, so that a change before the first block jumps.
void GainRampSetTarget (GainRamp&, float target, bool ramp);

/// Jumps to `from` and sets out for `to`: one half of a crossfade.
void GainRampFade (GainRamp&, float from, float to, bool ramp);

/// `in` and `out` may be the same buffers.
void GainRampProcess (GainRamp&, InChannels in, OutChannels out, std::size_t n);

inline void GainRampProcess (GainRamp& ramp, OutChannels inPlace, std::size_t n)
{
    GainRampProcess (ramp, inPlace, inPlace, n);
}
