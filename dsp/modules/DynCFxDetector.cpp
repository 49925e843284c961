/*
 * Measures the level of a key signal from whole half-waves, so that a reading does not swing with
 * the phase of a low tone. Feeding extends the half-wave in progress and, when it closes, adds it
 * to the current slot of a ring. A reading walks the ring backwards, adds the unfinished half-wave
 * and combines the channels. It is cached until the next feed and also updates the meter extremes.
 */
#include "dsp/modules/DynCFxDetector.h"

#include "dsp/toolbox/Numeric.h"

#include <algorithm>
#include <cmath>

// Sets the lengths and clears the rest, whereas a reset keeps the lengths. A hop of 72 gives a
// window of 288 and a longest half-wave of 2376 samples.
void HalfWaveTrackerInit (HalfWaveTracker& t, int hop)
{
    t = HalfWaveTracker {};
    t.slotSize = hop;
    t.window = 4 * hop;
    t.longest = 33 * hop;
}

void HalfWaveTrackerReset (HalfWaveTracker& t)
{
    for (HalfWaveSlot& s : t.slots)
        s = {};
    t.slot = 0;
    t.segValue = 0.0f;
    t.segCount = 0;
    t.last = 0.0f;
}

template <bool energy>
static void closeSegment (HalfWaveTracker& t, float x)
{
    HalfWaveSlot& s = t.slots[t.slot];
    s.value = energy ? s.value + t.segValue : std::max (s.value, t.segValue);
    s.count += t.segCount;
    // Half-waves are never split, so a finished slot holds more than a hop. With a hop of 72 and
    // half-waves of 24 samples, three make 72 and stay; the fourth makes 96 and moves on to the
    // oldest slot, which is cleared for reuse.
    if (s.count > t.slotSize)
    {
        t.slot = (t.slot + 1) % halfWaveSlots;
        t.slots[t.slot] = {};
    }
    t.segValue = energy ? x * x : std::fabs (x);
    t.segCount = 1;
}

// A zero continues the half-wave in progress. Both signs are cut after `longest` samples, so that a signal that
// stops on a negative sample does not hold its last peaks for ever. A sample that is no number counts as 0: an
// infinite level would leave the gain undefined for good.
template <bool energy>
static void feed (HalfWaveTracker& t, const float* x, std::size_t n)
{
    for (std::size_t i = 0; i < n; ++i)
    {
        const float v = std::isfinite (x[i]) ? x[i] : 0.0f;
        const bool signChange = t.last < 0.0f ? v > 0.0f : v < 0.0f;
        if (signChange || t.segCount >= t.longest)
            closeSegment<energy> (t, v);
        else
        {
            t.segValue = energy ? t.segValue + v * v : std::max (t.segValue, std::fabs (v));
            ++t.segCount;
        }
        // Zeros are not stored, so the sign before a run of zeros still decides whether the next
        // sample starts a new half-wave.
        if (v != 0.0f)
            t.last = v;
    }
}

void HalfWaveTrackerFeedPeak (HalfWaveTracker& t, const float* x, std::size_t n)
{
    feed<false> (t, x, n);
}

void HalfWaveTrackerFeedRms (HalfWaveTracker& t, const float* x, std::size_t n)
{
    feed<true> (t, x, n);
}

Owned<DynLevelDetector> DynLevelDetectorCreate (int channels, int hop)
{
    auto d = MemNew<DynLevelDetector>();
    d->channels = std::clamp (channels, 1, maxChannels);
    for (int c = 0; c < d->channels; ++c)
        HalfWaveTrackerInit (d->trackers[c], hop);
    DynLevelDetectorSetRms (*d, true);
    DynLevelDetectorReset (*d);
    return d;
}

void DynLevelDetectorSetRms (DynLevelDetector& d, bool on)
{
    d.rms = on;
    for (int c = 0; c < d.channels; ++c)
        d.trackers[c].rms = on;
}

void DynLevelDetectorReset (DynLevelDetector& d)
{
    for (int c = 0; c < d.channels; ++c)
        HalfWaveTrackerReset (d.trackers[c]);
    d.maxLevel = floorLevelDb;
    d.minLevel = 0.0f;
    d.cachedLevel = floorLevelDb;
    d.cachedValid = false;
    d.sampleCount = 0;
}

void DynLevelDetectorFeed (DynLevelDetector& d, InChannels x, std::size_t n)
{
    d.cachedValid = false;
    for (int c = 0; c < d.channels; ++c)
        d.rms ? HalfWaveTrackerFeedRms (d.trackers[c], x[c], n) : HalfWaveTrackerFeedPeak (d.trackers[c], x[c], n);
}

/// Calls take (slot) for the slots that the reading spans, newest first.
template <typename Take>
static void walkSlots (const HalfWaveTracker& t, Take take)
{
    int sum = 0;
    // Five slots are enough: each finished one exceeds a hop, so four of them exceed the window of
    // four hops even when the current slot is still empty.
    for (int k = 0; k < halfWaveSlots; ++k)
    {
        const HalfWaveSlot& s = t.slots[(t.slot - k + halfWaveSlots) % halfWaveSlots];
        take (s);
        sum += s.count;
        if (sum > t.window)
            break;
    }
}

float DynLevelDetectorGetLevel (DynLevelDetector& d)
{
    if (d.cachedValid)
        return d.cachedLevel;

    float level = floorLevelDb;
    if (d.rms)
    {
        double energy = 0.0;
        std::int64_t count = 0;
        for (int c = 0; c < d.channels; ++c)
        {
            const HalfWaveTracker& t = d.trackers[c];
            walkSlots (t,
                       [&] (const HalfWaveSlot& s)
                       {
                           energy += s.value;
                           count += s.count;
                       });
            // The unfinished half-wave is in no slot yet. Without it a fresh attack would go
            // unnoticed until the next sign change.
            energy += t.segValue;
            count += t.segCount;
        }
        // The mean is taken over the samples of all channels together; straight after a reset
        // there are none, and the level stays at the floor.
        if (count > 0)
            level = PowerToDb (energy / static_cast<double> (count), floorLevelDb);
    }
    else
    {
        float largest = 0.0f;
        for (int c = 0; c < d.channels; ++c)
        {
            const HalfWaveTracker& t = d.trackers[c];
            walkSlots (t, [&] (const HalfWaveSlot& s) { largest = std::max (largest, s.value); });
            largest = std::max (largest, t.segValue);
        }
        level = GainToDb (largest, floorLevelDb);
    }
    level = std::max (level, floorLevelDb);

    d.cachedLevel = level;
    d.cachedValid = true;
    if (level > d.maxLevel)
        d.maxLevel = level;
    // Silence is left out, or one silent reading would pin the minimum to the floor.
    if (level > floorLevelDb && level < d.minLevel)
        d.minLevel = level;
    return level;
}

LevelPair DynLevelDetectorReadMeters (DynLevelDetector& d)
{
    LevelPair pair;
    const float lowest = d.minLevel.take (0.0f);
    const float highest = d.maxLevel.take (floorLevelDb);
    // The extremes are taken and reset even if no samples came in; the pair is then returned
    // without them.
    if (d.sampleCount.take (0) != 0)
    {
        pair.first = lowest;
        pair.second = highest;
        pair.valid = 1;
    }
    return pair;
}
