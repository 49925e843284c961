// The level detector of the dynamics processor. Each channel's signal is cut into half-waves at its sign changes;
// half-waves are collected in five slots of one hop each, and the level is read over the last four hops: the peak,
// or the mean energy. The meters keep the extremes for the editor, which reads and resets them on its own thread.
// Levels in dB, lengths in samples. Audio thread, except the meters.
#pragma once

#include "dsp/DataChannel.h"
#include "dsp/toolbox/Channels.h"
#include "dsp/toolbox/Relaxed.h"

#include <cstdint>

struct HalfWaveSlot
{
    float value = 0.0f; // peak magnitude, or energy
    int count = 0;
};

inline constexpr int halfWaveSlots = 5;

struct HalfWaveTracker
{
    HalfWaveSlot slots[halfWaveSlots];
    int slot = 0;          // where half-waves are collected
    int window = 0;        // 4 hops: the span of a reading
    int slotSize = 0;      // a hop
    int longest = 0;       // 33 hops: a positive half-wave is cut after this
    float segValue = 0.0f; // the half-wave in progress
    int segCount = 0;
    float last = 0.0f;
    bool rms = false;
};

void HalfWaveTrackerInit (HalfWaveTracker&, int hop);
void HalfWaveTrackerReset (HalfWaveTracker&);
void HalfWaveTrackerFeedPeak (HalfWaveTracker&, const float* x, std::size_t n);
void HalfWaveTrackerFeedRms (HalfWaveTracker&, const float* x, std::size_t n);

struct DynLevelDetector
{
    HalfWaveTracker trackers[maxChannels];
    int channels = 0;
    bool rms = true;
    Relaxed<float> maxLevel { -144.0f };
    Relaxed<float> minLevel { 0.0f }; // the lowest level above -144 dB
    float cachedLevel = -144.0f;
    bool cachedValid = false;
    Relaxed<std::int64_t> sampleCount { 0 };
};

Owned<DynLevelDetector> DynLevelDetectorCreate (int channels, int hop);
void DynLevelDetectorSetRms (DynLevelDetector&, bool on);
void DynLevelDetectorReset (DynLevelDetector&);

/// Feeds every channel and counts the samples.
void DynLevelDetectorFeed (DynLevelDetector&, InChannels x, std::size_t n);
float DynLevelDetectorGetLevel (DynLevelDetector&);

/// Lowest and highest level since the last reading, valid when samples came in; then resets them. Any thread.
LevelPair DynLevelDetectorReadMeters (DynLevelDetector&);
