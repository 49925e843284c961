// A peak meter for each channel. The audio thread updates it; an editor reads and resets it on its own thread, so
// every word is shared without a lock (a peak measured between a read and its reset may be lost).
#pragma once

#include "dsp/toolbox/Channels.h"
#include "dsp/toolbox/Relaxed.h"

#include <cstdint>

struct PeakMeter
{
    static constexpr int maxMeterChannels = 8;

    Relaxed<float> peak[maxMeterChannels];
    Relaxed<std::uint64_t> count { 0 }; // samples measured since the last read
    int numChannels = 0;
};

void PeakMeterInit (PeakMeter&, int channels);

/// Also sets every sample below 1e-10 in magnitude to 0 in the buffers themselves.
void PeakMeterUpdate (PeakMeter&, OutChannels buffers, std::size_t n);

/// The largest peak of all channels; all peaks are then 0.
float PeakMeterReadMax (PeakMeter&);
float PeakMeterReadChannel (PeakMeter&, int channel);

/// Whether anything was measured since the last call.
bool PeakMeterTakeValid (PeakMeter&);
void PeakMeterReset (PeakMeter&);
