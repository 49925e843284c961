/*
 * Finds the designed filter set nearest to a wanted frequency and multiplies its power response
 * into a curve. The frequency is normalised to the sample rate, the search turns it into an index,
 * and the index picks a low-pass or high-pass set. The lookups without a bank argument share the
 * elliptic row of FilterBankList, so index and set stay matched.
 */
#include "dsp/toolbox/FilterBank.h"

#include <algorithm>

static const float passThroughPairs[2] = { 0.0f, 0.0f };

const FilterCoeffSetFloat FilterPassThroughSet { 1, passThroughPairs, passThroughPairs, 1.0f };

static const FilterBank& ellipticBank()
{
    return *FilterBankList[FilterBankRow::Elliptic10].bank;
}

// Distances are linear in frequency, not in octaves. 1 kHz at 48 kHz gives x = 200 / 4800; in
// FilterBankNormFreq entries 91 and 92 are about 191.8 / 4800 and 203.2 / 4800, so the result is
// 92.
int FilterBankFindFreq (const FilterBank& bank, double f, double sampleRate)
{
    // Written so that a NaN falls through to the last set.
    const double x = 2.0 * f / sampleRate;
    const float* table = bank.normFreq;
    if (table[0] >= x)
        return 0;

    for (int i = 0; i < bank.count - 1; ++i)
    {
        if (x == table[i])
            return i;
        if (table[i] < x && x < table[i + 1])
            return x - table[i] > table[i + 1] - x ? i + 1 : i;
    }
    return bank.count - 1;
}

int FilterBankFindFreqFirst (double f, double sampleRate)
{
    return FilterBankFindFreq (ellipticBank(), f, sampleRate);
}

const FilterCoeffSet& FilterBankLowpassSet (int index)
{
    const FilterBank& bank = ellipticBank();
    return bank.lowpass[std::clamp (index, 0, bank.count - 1)];
}

const FilterCoeffSet& FilterBankHighpassSet (int index)
{
    const FilterBank& bank = ellipticBank();
    return bank.highpass[std::clamp (index, 0, bank.count - 1)];
}

int FilterBankMaxSections()
{
    int most = 1;
    for (const FilterBankEntry& entry : FilterBankList)
        most = std::max (most, entry.bank->maxSections);
    return most;
}

int SosMulFreqResp (const FilterCoeffSet& set, const FreqRespPoint* points, float* values, int n)
{
    for (int s = 0; s < set.sections; ++s)
    {
        // The gain goes into the numerator of the last section alone, so the product holds it
        // once, squared.
        const double g = s == set.sections - 1 ? set.gain : 1.0;
        const BiquadCoeffs section { g, g * set.b[2 * s], g * set.b[2 * s + 1], set.a[2 * s], set.a[2 * s + 1] };
        BiquadMulFreqResp (section, points, values, n);
    }
    return set.sections;
}

void FilterBankMulRespLowpass (double f, double sampleRate, const FreqRespPoint* points, float* values, int n)
{
    SosMulFreqResp (FilterBankLowpassSet (FilterBankFindFreqFirst (f, sampleRate)), points, values, n);
}

void FilterBankMulRespHighpass (double f, double sampleRate, const FreqRespPoint* points, float* values, int n)
{
    SosMulFreqResp (FilterBankHighpassSet (FilterBankFindFreqFirst (f, sampleRate)), points, values, n);
}
