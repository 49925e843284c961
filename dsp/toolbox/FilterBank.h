// Banks of steep low-pass and high-pass cascades designed in advance, one set for every 1/12 octave, so that a band
// limit can move without any design work on the audio thread. The coefficient tables are generated
// (tools/gen-filters). Read-only data: any thread.
#pragma once

#include "dsp/toolbox/FreqResp.h"

/// Sections of 1 + b1 z^-1 + b2 z^-2 over 1 + a1 z^-1 + a2 z^-2 in series; the gain multiplies the output.
template <typename T>
struct FilterCoeffSetOf
{
    int sections;
    const T* b; // (b1, b2) for each section
    const T* a; // (a1, a2) for each section
    T gain;
};

using FilterCoeffSet = FilterCoeffSetOf<double>;
using FilterCoeffSetFloat = FilterCoeffSetOf<float>;

/// One section that passes the signal unchanged.
extern const FilterCoeffSetFloat FilterPassThroughSet;

struct FilterBank
{
    int maxSections;
    int count;
    const float* normFreq; // 2f / fs of each set
    const FilterCoeffSet* lowpass;
    const FilterCoeffSet* highpass;
};

struct FilterBankEntry
{
    const char* name;
    const FilterBank* bank;
};

namespace FilterBankRow
{
enum : int
{
    Elliptic10, // the one that every operation uses
    Butterworth8,
    Butterworth6,
    Butterworth4,
    Count
};
}

extern const FilterBankEntry FilterBankList[FilterBankRow::Count];

inline constexpr int filterBankCount = 147;

/// normFreq[n] = 2^(n/12) / 4800: 5 Hz times 2^(n/12) at 48 kHz.
extern const float FilterBankNormFreq[filterBankCount];

/// The nearest set; a tie goes to the lower index, frequencies outside the table to its ends.
int FilterBankFindFreq (const FilterBank&, double f, double sampleRate);
int FilterBankFindFreqFirst (double f, double sampleRate);

const FilterCoeffSet& FilterBankLowpassSet (int index);
const FilterCoeffSet& FilterBankHighpassSet (int index);

/// The largest section count of all banks.
int FilterBankMaxSections();

/// values[i] *= |H|^2 of the set at each point. Returns the section count.
int SosMulFreqResp (const FilterCoeffSet&, const FreqRespPoint* points, float* values, int n);
void FilterBankMulRespLowpass (double f, double sampleRate, const FreqRespPoint* points, float* values, int n);
void FilterBankMulRespHighpass (double f, double sampleRate, const FreqRespPoint* points, float* values, int n);
