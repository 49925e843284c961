// What the band limits of the hum module take away: the band below the high-pass limit and the band above the
// low-pass limit, each faded in and out over 128 samples when its limit is switched. Audio thread.
#pragma once

#include "dsp/toolbox/FilterState.h"

struct BandLimitMonitor
{
    float sampleRate;
    int channels;
    int hiIndex;
    bool hiOn;
    int loIndex;
    bool loOn;
    Owned<FilterState> hiFilter; // low-pass sets: the band below the high-pass limit
    Owned<FilterState> loFilter; // high-pass sets: the band above the low-pass limit
    GainRamp hiRamp;
    GainRamp loRamp;
    ChannelBuffers scratch;
};

inline constexpr std::size_t bandLimitMonitorRampLength = 128;

Owned<BandLimitMonitor> BandLimitMonitorCreate (int channels, float sampleRate);
void BandLimitMonitorInit (BandLimitMonitor&, int channels, float sampleRate);

void BandLimitMonitorSetHiOn (BandLimitMonitor&, bool on, bool crossfade);
void BandLimitMonitorSetLoOn (BandLimitMonitor&, bool on, bool crossfade);
void BandLimitMonitorSetHiFreq (BandLimitMonitor&, float f, bool crossfade);
void BandLimitMonitorSetLoFreq (BandLimitMonitor&, float f, bool crossfade);

/// out = LP(in) x hiRamp + HP(in) x loRamp. `in` and `out` must be different buffers.
void BandLimitMonitorProcess (BandLimitMonitor&, InChannels in, OutChannels out, std::size_t n);
void BandLimitMonitorReset (BandLimitMonitor&);
void BandLimitMonitorSetFadeLength (BandLimitMonitor&, int samples);
