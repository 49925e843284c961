// A high-pass and a low-pass band limit from the elliptic bank, each switched on and moved by crossfades.
// Frequencies in Hz. Audio thread.
#pragma once

#include "dsp/toolbox/FilterState.h"

struct BandLimitPair
{
    float sampleRate;
    int channels;
    const FilterBankEntry* banks;
    float lowpassFreq;
    int lowpassIndex;
    bool lowpassOn;
    float highpassFreq;
    int highpassIndex;
    bool highpassOn;
    Owned<FilterState> lowpass;
    Owned<FilterState> highpass;
};

Owned<BandLimitPair> BandLimitPairCreate (int channels, float sampleRate);
/// Both limits off, with 10 ms crossfades.
void BandLimitPairInit (BandLimitPair&, int channels, float sampleRate);

void BandLimitPairSetLowpassFreq (BandLimitPair&, float f, bool crossfade);
void BandLimitPairSetHighpassFreq (BandLimitPair&, float f, bool crossfade);
void BandLimitPairSetLowpassOn (BandLimitPair&, bool on, bool crossfade);
void BandLimitPairSetHighpassOn (BandLimitPair&, bool on, bool crossfade);

/// High-pass, then low-pass. `in` and `out` may be the same buffers.
void BandLimitPairProcess (BandLimitPair&, InChannels in, OutChannels out, std::size_t n);
void BandLimitPairReset (BandLimitPair&);
void BandLimitPairSetFadeLength (BandLimitPair&, int samples);
bool BandLimitPairIsIdle (const BandLimitPair&);

/// Takes the bank list again and re-applies both frequencies without crossfade.
void BandLimitPairRebind (BandLimitPair&);
