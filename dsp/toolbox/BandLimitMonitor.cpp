/*
 * Splits one input into two bands, a low-pass result and a high-pass result, scales each by its
 * own gain ramp and sums them into the output. The frequency setters turn Hz into a bank index,
 * and the switches turn the stored index into a filter set. A frequency therefore goes in before
 * its switch is turned on, because both indexes are -1 after init.
 */
#include "dsp/toolbox/BandLimitMonitor.h"

#include "dsp/toolbox/Vec.h"

#include <algorithm>

static constexpr std::size_t chunk = 512;

Owned<BandLimitMonitor> BandLimitMonitorCreate (int channels, float sampleRate)
{
    auto mon = MemNew<BandLimitMonitor>();
    BandLimitMonitorInit (*mon, channels, sampleRate);
    return mon;
}

void BandLimitMonitorInit (BandLimitMonitor& mon, int channels, float sampleRate)
{
    mon = BandLimitMonitor {};
    mon.sampleRate = sampleRate;
    mon.channels = std::clamp (channels, 0, 2);
    mon.hiIndex = mon.loIndex = -1;
    mon.hiFilter = FilterStateCreate (mon.channels, FilterBankMaxSections());
    mon.loFilter = FilterStateCreate (mon.channels, FilterBankMaxSections());
    mon.hiRamp = GainRampCreate (mon.channels);
    mon.loRamp = GainRampCreate (mon.channels);
    GainRampSetLength (mon.hiRamp, bandLimitMonitorRampLength);
    GainRampSetLength (mon.loRamp, bandLimitMonitorRampLength);
    mon.scratch = ChannelBuffers (mon.channels, chunk);
}

void BandLimitMonitorSetHiOn (BandLimitMonitor& mon, bool on, bool crossfade)
{
    mon.hiOn = on;
    if (on)
        FilterStateRequest (*mon.hiFilter, FilterBankLowpassSet (mon.hiIndex), crossfade);
    // Switching off requests no other set: the filter still runs on its last one in
    // BandLimitMonitorProcess while the ramp takes the band to 0.
    GainRampSetTarget (mon.hiRamp, on ? 1.0f : 0.0f, crossfade);
}

void BandLimitMonitorSetLoOn (BandLimitMonitor& mon, bool on, bool crossfade)
{
    mon.loOn = on;
    if (on)
        FilterStateRequest (*mon.loFilter, FilterBankHighpassSet (mon.loIndex), crossfade);
    GainRampSetTarget (mon.loRamp, on ? 1.0f : 0.0f, crossfade);
}

void BandLimitMonitorSetHiFreq (BandLimitMonitor& mon, float f, bool crossfade)
{
    const int index = FilterBankFindFreqFirst (f, mon.sampleRate);
    if (index == mon.hiIndex)
        return;
    mon.hiIndex = index;
    // While the band is off only the index is kept; BandLimitMonitorSetHiOn requests the set for
    // it later.
    if (mon.hiOn)
        FilterStateRequest (*mon.hiFilter, FilterBankLowpassSet (index), crossfade);
}

void BandLimitMonitorSetLoFreq (BandLimitMonitor& mon, float f, bool crossfade)
{
    const int index = FilterBankFindFreqFirst (f, mon.sampleRate);
    if (index == mon.loIndex)
        return;
    mon.loIndex = index;
    if (mon.loOn)
        FilterStateRequest (*mon.loFilter, FilterBankHighpassSet (index), crossfade);
}

void BandLimitMonitorProcess (BandLimitMonitor& mon, InChannels in, OutChannels out, std::size_t n)
{
    InCursor from (in, mon.channels);
    OutCursor to (out, mon.channels);
    while (n > 0)
    {
        const std::size_t m = std::min (n, chunk);
        // The low band waits in scratch, which holds at most `chunk` samples, until the high band
        // is in the output.
        FilterStateProcess (*mon.hiFilter, from, mon.scratch, m);
        GainRampProcess (mon.hiRamp, mon.scratch, m);
        FilterStateProcess (*mon.loFilter, from, to, m);
        GainRampProcess (mon.loRamp, to, m);
        VecAddMulti (to, mon.scratch, mon.channels, m);
        // The cursors move only here, since both filters must read the same m samples. With n =
        // 1200 the passes take 512, 512 and 176.
        from.advance (m);
        to.advance (m);
        n -= m;
    }
}

void BandLimitMonitorReset (BandLimitMonitor& mon)
{
    FilterStateReset (*mon.hiFilter);
    FilterStateReset (*mon.loFilter);
}

// Changes the crossfades between filter sets only; the on/off ramps keep
// bandLimitMonitorRampLength.
void BandLimitMonitorSetFadeLength (BandLimitMonitor& mon, int samples)
{
    FilterStateSetFadeLength (*mon.hiFilter, samples);
    FilterStateSetFadeLength (*mon.loFilter, samples);
}
