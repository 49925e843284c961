/*
 * Hands power spectra from a writer to a reader under one lock. Writes go channel by channel
 * through writeLocked, and the last channel sets the updated flag. A read copies the spectra out
 * and clears that flag, which also tells Hold whether to merge or start afresh.
 */
#include "dsp/toolbox/SpectData.h"

#include "dsp/toolbox/Vec.h"

#include <algorithm>
#include <xmmintrin.h>

namespace
{
/// The channel's spectrum becomes g times the values, or keeps the larger of each pair.
void writeLocked (SpectData& store, const float* values, int channel, SpectWrite how, float g)
{
    float* spectrum = static_cast<OutChannels> (store.spectrum)[channel];
    const auto bins = static_cast<std::size_t> (store.info.bins());
    // Under Hold, an unread 0.5 survives a new 0.3, but once it has been read the 0.3 replaces it.
    const bool merge = how == SpectWrite::Merge || (how == SpectWrite::Hold && store.updated);
    if (merge)
    {
        // std::max (old, new) keeps the old value unless the new one is larger, as _mm_max_ps (new, old) does.
        const __m128 gain = _mm_set1_ps (g);
        std::size_t k = 0;
        for (; k + 4 <= bins; k += 4)
        {
            const __m128 scaled = _mm_mul_ps (_mm_loadu_ps (values + k), gain);
            _mm_storeu_ps (spectrum + k, _mm_max_ps (scaled, _mm_loadu_ps (spectrum + k)));
        }
        for (; k < bins; ++k)
            spectrum[k] = std::max (spectrum[k], values[k] * g);
    }
    else if (g == 1.0f)
        VecCopy (spectrum, values, bins);
    else
        VecScaleCopy (spectrum, values, bins, g);

    // The last channel must be written last, or a reader could find the others stale.
    if (channel + 1 == store.info.channels)
        store.updated = true;
}
} // namespace

void SpectDataInit (SpectData& store, SpectDataInfo info)
{
    // Init takes no lock, so it must finish before another thread uses the store.
    store.info = info;
    store.updated = false;
    TimedLockInit (store.lock, "SpectData");
    store.spectrum = ChannelBuffers (info.channels, static_cast<std::size_t> (info.bins()));
}

void SpectDataWrite (SpectData& store, const float* values, int channel, SpectWrite how)
{
    ScopedTimedLock hold (store.lock);
    writeLocked (store, values, channel, how, 1.0f);
}

void SpectDataWriteScaled (SpectData& store, const float* values, int channel, SpectWrite how, float g)
{
    ScopedTimedLock hold (store.lock);
    writeLocked (store, values, channel, how, g);
}

bool SpectDataRead (SpectData& store, OutChannels out)
{
    ScopedTimedLock hold (store.lock);
    if (!store.updated)
        return false;

    VecCopyMulti (out, static_cast<OutChannels> (store.spectrum), store.info.channels,
                  static_cast<std::size_t> (store.info.bins()));
    // The values stay in place, so Merge goes on comparing with them after a read.
    store.updated = false;
    return true;
}

void SpectDataClear (SpectData& store)
{
    ScopedTimedLock hold (store.lock);
    // Clearing the flag alone would leave old peaks for Merge to keep.
    store.spectrum.zero();
    store.updated = false;
}

SpectDataInfo SpectDataGetInfo (const SpectData& store)
{
    return store.info;
}
