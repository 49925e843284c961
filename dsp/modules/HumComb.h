// Ten notches on the harmonics of a fundamental, in series (notch mode), or the sum of ten band-passes on the same
// harmonics (band-sum mode), which isolates what the notches remove. Frequencies in Hz, widths in octaves. Audio
// thread.
#pragma once

#include "dsp/toolbox/EqObjInterp.h"

inline constexpr int humCombSections = 10;
inline constexpr std::size_t humCombChunk = 512;

enum class HumCombMode : int
{
    Notch,
    BandSum
};

struct HumComb
{
    float sampleRate;
    int channels;
    EqObjInterp sections[humCombSections];
    ChannelBuffers accumulator; // band-sum mode
    ChannelBuffers scratch;     // band-sum mode
    float fundamental;
    float width;
    int harmonics;
    HumCombMode mode;
    bool bypass;
};

/// 60 Hz, 0.1 octave, one harmonic, not bypassed; every section set at once.
Owned<HumComb> HumCombCreate (float sampleRate, int channels, HumCombMode);

/// Hands the settings to every section, gliding when `interpolate` is set.
void HumCombUpdate (HumComb&, bool interpolate);
void HumCombSetInterpLength (HumComb&, std::int64_t samples);

/// `in` and `out` may be the same buffers.
void HumCombProcess (HumComb&, InChannels in, OutChannels out, std::size_t n);
void HumCombReset (HumComb&);

void HumCombSetFundamental (HumComb&, float hz, bool interpolate);
void HumCombSetWidth (HumComb&, float octaves, bool interpolate);
/// Clamped to 1..10.
void HumCombSetHarmonics (HumComb&, int count, bool interpolate);
void HumCombSetBypass (HumComb&, bool on, bool interpolate);

/// The settings of section k: harmonic k + 1.
EqSettings HumCombMakeSettings (float sampleRate, float fundamental, float width, int k, float scale = 1.0f);
