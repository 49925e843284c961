// An integer delay for several channels whose length can change while audio runs: at once, or by fading the old
// delay out over fadeLen samples and the new one in over as many. The chain's bypass delay and the dynamics
// processor's look-ahead. Lengths in samples. Audio thread.
#pragma once

#include "dsp/toolbox/Channels.h"

#include <cstdint>

struct DelayLineChannel
{
    std::int64_t delay = 0;    // 0 passes the input through
    std::int64_t newDelay = 0; // what a running fade switches to
    std::int64_t maxDelay = 1;
    Buffer<float> ring; // size samples
    int size = 0;       // the smallest power of two above maxDelay
    int mask = 0;
    std::int64_t writePos = 0;
    std::int64_t readPos = 0; // (writePos - delay) & mask
    float fadeGain = 1.0f;
    float fadeStep = 0.0f;
    bool fromZero = false;           // the fade started from delay 0
    std::int64_t fadeRemaining = 0;  // 2 fadeLen at its start
    std::int64_t fadeLen = 256;      // each half of a fade
    bool pending = false;            // a new delay waits for the next processing call
    bool crossfade = false;          // ... and changes with a fade
    std::int64_t requestedDelay = 0; // at most maxDelay
};

struct DelayLine
{
    int channels = 0;
    Owned<DelayLineChannel> lines[maxChannels];
};

Owned<DelayLine> DelayLineCreate (int channels, std::int64_t maxDelay);
void DelayLineInit (DelayLine&, int channels, std::int64_t maxDelay);

/// `in` and `out` may be the same buffers.
void DelayLineProcess (DelayLine&, InChannels in, OutChannels out, std::size_t n);

/// Takes effect at the next processing call, or after a running fade. Limited to each channel's maxDelay.
void DelayLineSetDelay (DelayLine&, std::int64_t delay, bool crossfade);
void DelayLineSetFadeLength (DelayLine&, std::int64_t samples);
void DelayLineClear (DelayLine&);

Owned<DelayLineChannel> DelayLineChannelCreate (std::int64_t maxDelay);
void DelayLineChannelInit (DelayLineChannel&, std::int64_t maxDelay);
void DelayLineChannelProcess (DelayLineChannel&, const float* src, float* dst, std::size_t n);

/// A request with a fade.
void DelayLineChannelRequest (DelayLineChannel&, std::int64_t delay);
/// A request that keeps the last choice of fade.
void DelayLineChannelRequestKeep (DelayLineChannel&, std::int64_t delay);
/// Applies a pending request now, unless a fade runs.
void DelayLineChannelApply (DelayLineChannel&);
std::int64_t DelayLineChannelClamp (const DelayLineChannel&, std::int64_t delay);
void DelayLineChannelSetFadeLength (DelayLineChannel&, std::int64_t samples);
void DelayLineChannelClear (DelayLineChannel&);
