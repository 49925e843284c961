// The spectrum store: one power spectrum for each channel, on its way from the audio thread to a display.
// A value is |X[k]|^2 (4/L)^2 of a Hann-windowed frame of L samples, so that a full-scale sine reads about 0 dB.
// Either side holds the lock for one pass over the bins and does nothing else under it.
#pragma once

#include "dsp/DataChannel.h"
#include "dsp/toolbox/Channels.h"
#include "dsp/toolbox/TimedLock.h"

struct SpectData
{
    SpectDataInfo info;
    TimedLock lock;
    bool updated = false; // a complete spectrum is waiting to be read
    ChannelBuffers spectrum;
};

enum class SpectWrite
{
    Copy,
    Merge, // keeps the larger value of each bin
    Hold   // merges into an unread spectrum and replaces one that was read: the peaks since the last read
};

void SpectDataInit (SpectData&, SpectDataInfo);

/// Writing the last channel completes the spectrum.
void SpectDataWrite (SpectData&, const float* values, int channel, SpectWrite);
void SpectDataWriteScaled (SpectData&, const float* values, int channel, SpectWrite, float g);

/// Copies every channel when the spectrum is new; otherwise false, and nothing is copied.
bool SpectDataRead (SpectData&, OutChannels out);
void SpectDataClear (SpectData&);
SpectDataInfo SpectDataGetInfo (const SpectData&);
