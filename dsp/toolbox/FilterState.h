// One band-limit filter on several channels that changes its set by crossfading two cascades. A request made during
// a crossfade waits (the newest replaces an older one) and is carried out when it ends. Lengths in samples. Audio
// thread.
#pragma once

#include "dsp/fx/GainRamp.h"
#include "dsp/toolbox/SosCascade.h"

#include <cstdint>

struct FilterState
{
    int channels;
    int maxSections;
    Owned<SosCascade> active;
    Owned<SosCascade> next;
    GainRamp fadeOut;
    GainRamp fadeIn;
    int fadeLength;
    std::int64_t remaining; // of the running crossfade
    // The requested set is one of these two; the other is null.
    const FilterCoeffSet* requestedSet;
    const FilterCoeffSetFloat* requestedFloatSet;
    bool crossfadeWanted;
    bool changePending;
    ChannelBuffers scratch;
};

inline constexpr std::size_t filterStateChunk = 1024;

Owned<FilterState> FilterStateCreate (int channels, int maxSections);
/// Starts with the pass-through set loaded.
void FilterStateInit (FilterState&, int channels, int maxSections);

void FilterStateRequest (FilterState&, const FilterCoeffSet&, bool crossfade);
void FilterStateRequestPassThrough (FilterState&, bool crossfade);

/// `in` and `out` may be the same buffers.
void FilterStateProcess (FilterState&, InChannels in, OutChannels out, std::size_t n);
void FilterStateSetFadeLength (FilterState&, int samples);
void FilterStateReset (FilterState&);

bool FilterStateIsIdlePassThrough (const FilterState&);

/// The parts of a step: the active cascade alone; one crossfade of n samples without counting it down; the
/// exchange of the two cascades.
void FilterStateProcessActive (FilterState&, InChannels in, OutChannels out, std::size_t n);
void FilterStateProcessFade (FilterState&, InChannels in, OutChannels out, std::size_t n);
void FilterStateSwap (FilterState&);
