// The numbered requests by which an editor reads meters, events and spectra from the running effect.
// Message thread, through TsRestC::Dispatcher.
#pragma once

#include "dsp/fx/FxEventQueue.h"

namespace Request
{
enum : int
{
    OutputLevels = 121, // out: LevelPair, left and right
    GateLevels,         // out: LevelPair, lowest and highest level
    GateGains,          // out: LevelPair, lowest and highest gain
    ClickEvents,        // index: channel; out: FxEvent[]; count: room, then events copied
    GateEvents,         // the same; only channel 0 exists
    DenoiseSpectInfo,   // out: SpectDataInfo
    DenoiseInputSpect,  // out: a float* for each channel, with room for its bins; returns 1 when new
    DenoiseOutputSpect, // the same
    DenoiseFloorSpect,  // the same
    HumSpectInfo,       // out: SpectDataInfo
    HumSpect,           // as the other spectra
    SetHumSpect,        // index: analyser on; value: before the filters
    LearnComplete,      // out: int; reading clears it
    LearnedFloor        // index: 0..61; out: float, dB
};
}

static_assert (Request::LearnedFloor == 134);

/// Two readings in dB.
struct LevelPair
{
    float first = 0.0f;
    float second = 0.0f;
    int valid = 0;
};

/// The format of a spectrum.
struct SpectDataInfo
{
    int fftSize = 0;
    int channels = 0;

    int bins() const { return fftSize / 2 + 1; }
    bool operator== (const SpectDataInfo& other) const
    {
        return fftSize == other.fftSize && channels == other.channels;
    }
    bool operator!= (const SpectDataInfo& other) const { return !(*this == other); }
};
