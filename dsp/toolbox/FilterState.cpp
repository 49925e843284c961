/*
 * Filters several channels with one cascade and changes coefficients by fading to a second one. A
 * request records the wanted set and calls apply, which loads it, starts a crossfade, or leaves it
 * pending while a crossfade runs. Processing cuts the input into chunks, calls apply at the start
 * of each and counts the crossfade down; at its end the two cascades trade places.
 */
#include "dsp/toolbox/FilterState.h"

#include "dsp/toolbox/Vec.h"

#include <algorithm>

static constexpr int defaultFadeLength = 512;

Owned<FilterState> FilterStateCreate (int channels, int maxSections)
{
    auto fs = MemNew<FilterState>();
    FilterStateInit (*fs, channels, maxSections);
    return fs;
}

static void apply (FilterState& fs)
{
    if (fs.remaining > 0 || !fs.changePending)
        return;

    // Without a fade the set goes straight into the running cascade; next and the ramps are not
    // touched.
    if (!fs.crossfadeWanted || fs.fadeLength <= 0)
    {
        if (fs.requestedSet != nullptr)
            SosCascadeLoadDouble (*fs.active, *fs.requestedSet);
        else
            SosCascadeLoadFloat (*fs.active, *fs.requestedFloatSet);
        fs.changePending = false;
        return;
    }

    // After an earlier swap, next still holds the states of the filter that was faded out, which
    // must not sound in the new one.
    SosCascadeZeroStates (*fs.next);
    if (fs.requestedSet != nullptr)
        SosCascadeLoadDouble (*fs.next, *fs.requestedSet);
    else
        SosCascadeLoadFloat (*fs.next, *fs.requestedFloatSet);
    GainRampFade (fs.fadeOut, 1.0f, 0.0f, true);
    GainRampFade (fs.fadeIn, 0.0f, 1.0f, true);
    fs.changePending = false;
    fs.remaining = fs.fadeLength;
}

void FilterStateInit (FilterState& fs, int channels, int maxSections)
{
    fs = FilterState {};
    fs.channels = std::clamp (channels, 0, maxChannels);
    fs.maxSections = maxSections;
    fs.active = SosCascadeCreate (fs.channels, maxSections);
    fs.next = SosCascadeCreate (fs.channels, maxSections);
    fs.fadeOut = GainRampCreate (fs.channels);
    fs.fadeIn = GainRampCreate (fs.channels);
    fs.scratch = ChannelBuffers (fs.channels, filterStateChunk);
    FilterStateSetFadeLength (fs, defaultFadeLength);
    fs.requestedFloatSet = &FilterPassThroughSet;
    fs.changePending = true;
    // crossfadeWanted is still false here, so the pass-through set is loaded directly.
    apply (fs);
}

void FilterStateRequest (FilterState& fs, const FilterCoeffSet& set, bool crossfade)
{
    // Only the address is kept, and a waiting request is read in a later chunk, so the set has to
    // outlive the wait.
    fs.requestedSet = &set;
    fs.requestedFloatSet = nullptr;
    fs.crossfadeWanted = crossfade;
    fs.changePending = true;
    apply (fs);
}

void FilterStateRequestPassThrough (FilterState& fs, bool crossfade)
{
    fs.requestedSet = nullptr;
    fs.requestedFloatSet = &FilterPassThroughSet;
    fs.crossfadeWanted = crossfade;
    fs.changePending = true;
    apply (fs);
}

bool FilterStateIsIdlePassThrough (const FilterState& fs)
{
    // During a fade to pass-through remaining is above 0, so the cascades still run until it ends.
    return fs.requestedFloatSet == &FilterPassThroughSet && !fs.changePending && fs.remaining == 0;
}

void FilterStateProcessActive (FilterState& fs, InChannels in, OutChannels out, std::size_t n)
{
    SosCascadeProcess (*fs.active, in, out, n);
}

void FilterStateProcessFade (FilterState& fs, InChannels in, OutChannels out, std::size_t n)
{
    // in may be out, so next has to read the input before active overwrites it. scratch holds
    // filterStateChunk samples, the upper limit for n.
    SosCascadeProcess (*fs.next, in, fs.scratch, n);
    GainRampProcess (fs.fadeIn, fs.scratch, n);
    SosCascadeProcess (*fs.active, in, out, n);
    GainRampProcess (fs.fadeOut, out, n);
    VecAddMulti (out, fs.scratch, fs.channels, n);
}

void FilterStateSwap (FilterState& fs)
{
    std::swap (fs.active, fs.next);
}

static void processChunk (FilterState& fs, InChannels in, OutChannels out, std::size_t n)
{
    apply (fs);

    InCursor from (in, fs.channels);
    OutCursor to (out, fs.channels);
    // With 512 samples left and n = 700, 512 are crossfaded, the cascades swap and the other 188
    // come from the new active one. A request that waited starts with the next chunk.
    if (fs.remaining > 0)
    {
        const auto len = std::min (static_cast<std::size_t> (fs.remaining), n);
        FilterStateProcessFade (fs, from, to, len);
        from.advance (len);
        to.advance (len);
        n -= len;
        fs.remaining -= static_cast<std::int64_t> (len);
        if (fs.remaining == 0)
            FilterStateSwap (fs);
    }
    FilterStateProcessActive (fs, from, to, n);
}

void FilterStateProcess (FilterState& fs, InChannels in, OutChannels out, std::size_t n)
{
    if (FilterStateIsIdlePassThrough (fs))
    {
        for (int c = 0; c < fs.channels; ++c)
            if (in[c] != out[c])
                VecCopy (out[c], in[c], n);
        return;
    }

    InCursor from (in, fs.channels);
    OutCursor to (out, fs.channels);
    while (n > 0)
    {
        const std::size_t m = std::min (n, filterStateChunk);
        processChunk (fs, from, to, m);
        from.advance (m);
        to.advance (m);
        n -= m;
    }
}

void FilterStateSetFadeLength (FilterState& fs, int samples)
{
    fs.fadeLength = samples;
    GainRampSetLength (fs.fadeOut, static_cast<std::size_t> (std::max (samples, 0)));
    GainRampSetLength (fs.fadeIn, static_cast<std::size_t> (std::max (samples, 0)));
}

void FilterStateReset (FilterState& fs)
{
    // Only the filter memories are cleared; a running crossfade and a waiting request go on.
    SosCascadeZeroStates (*fs.active);
    SosCascadeZeroStates (*fs.next);
}
