/*
 * Runs a high-pass and a low-pass in series, with both sets taken from one row of the bank list.
 * Each limit keeps its frequency, the bank index found for it and a switch; a set is requested
 * from the filter only when the limit is on and its index changes, or when it is switched on. A
 * limit that is off is a pass-through request, and when both filters are idle in that state the
 * block is just copied.
 */
#include "dsp/toolbox/BandLimitPair.h"

#include "dsp/toolbox/Vec.h"

static constexpr double fadeSec = 0.01;

static const FilterBank& bankOf (const BandLimitPair& pair)
{
    return *pair.banks[FilterBankRow::Elliptic10].bank;
}

Owned<BandLimitPair> BandLimitPairCreate (int channels, float sampleRate)
{
    auto pair = MemNew<BandLimitPair>();
    BandLimitPairInit (*pair, channels, sampleRate);
    return pair;
}

void BandLimitPairInit (BandLimitPair& pair, int channels, float sampleRate)
{
    pair = BandLimitPair {};
    pair.sampleRate = sampleRate;
    pair.channels = channels;
    pair.lowpass = FilterStateCreate (channels, FilterBankMaxSections());
    pair.highpass = FilterStateCreate (channels, FilterBankMaxSections());
    // The cast drops any fraction: 44100 Hz gives 441 samples and 48000 Hz gives 480.
    BandLimitPairSetFadeLength (pair, static_cast<int> (sampleRate * fadeSec));
    BandLimitPairRebind (pair);
}

void BandLimitPairRebind (BandLimitPair& pair)
{
    pair.banks = FilterBankList;
    // An index into the old list says nothing about the new one. Without the -1 an equal index
    // would skip the request and leave the filter on its old set.
    pair.lowpassIndex = pair.highpassIndex = -1;
    BandLimitPairSetLowpassFreq (pair, pair.lowpassFreq, false);
    BandLimitPairSetHighpassFreq (pair, pair.highpassFreq, false);
}

void BandLimitPairSetLowpassFreq (BandLimitPair& pair, float f, bool crossfade)
{
    const int index = FilterBankFindFreq (bankOf (pair), f, pair.sampleRate);
    // Nearby frequencies can share a bank entry, and then no new crossfade is started.
    if (index != pair.lowpassIndex)
    {
        pair.lowpassIndex = index;
        if (pair.lowpassOn)
            FilterStateRequest (*pair.lowpass, bankOf (pair).lowpass[index], crossfade);
    }
    // The frequency as asked for is kept, not the bank's nearest, so that BandLimitPairRebind can
    // search again with it.
    pair.lowpassFreq = f;
}

void BandLimitPairSetHighpassFreq (BandLimitPair& pair, float f, bool crossfade)
{
    const int index = FilterBankFindFreq (bankOf (pair), f, pair.sampleRate);
    if (index != pair.highpassIndex)
    {
        pair.highpassIndex = index;
        if (pair.highpassOn)
            FilterStateRequest (*pair.highpass, bankOf (pair).highpass[index], crossfade);
    }
    pair.highpassFreq = f;
}

void BandLimitPairSetLowpassOn (BandLimitPair& pair, bool on, bool crossfade)
{
    pair.lowpassOn = on;
    if (on)
        FilterStateRequest (*pair.lowpass, bankOf (pair).lowpass[pair.lowpassIndex], crossfade);
    else
        FilterStateRequestPassThrough (*pair.lowpass, crossfade);
}

void BandLimitPairSetHighpassOn (BandLimitPair& pair, bool on, bool crossfade)
{
    pair.highpassOn = on;
    if (on)
        FilterStateRequest (*pair.highpass, bankOf (pair).highpass[pair.highpassIndex], crossfade);
    else
        FilterStateRequestPassThrough (*pair.highpass, crossfade);
}

bool BandLimitPairIsIdle (const BandLimitPair& pair)
{
    return FilterStateIsIdlePassThrough (*pair.lowpass) && FilterStateIsIdlePassThrough (*pair.highpass);
}

void BandLimitPairProcess (BandLimitPair& pair, InChannels in, OutChannels out, std::size_t n)
{
    // Both filters must be idle; with one limit on, the signal still goes through both. In place
    // there is nothing to copy.
    if (BandLimitPairIsIdle (pair))
    {
        for (int c = 0; c < pair.lowpass->channels; ++c)
            if (in[c] != out[c])
                VecCopy (out[c], in[c], n);
        return;
    }
    FilterStateProcess (*pair.highpass, in, out, n);
    // The second filter works in place on what the high-pass wrote.
    FilterStateProcess (*pair.lowpass, out, out, n);
}

void BandLimitPairReset (BandLimitPair& pair)
{
    FilterStateReset (*pair.lowpass);
    FilterStateReset (*pair.highpass);
}

void BandLimitPairSetFadeLength (BandLimitPair& pair, int samples)
{
    FilterStateSetFadeLength (*pair.lowpass, samples);
    FilterStateSetFadeLength (*pair.highpass, samples);
}
