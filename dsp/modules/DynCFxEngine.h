// The gain computer of the dynamics processor. Once per hop (1.5 ms) it reads the detector's level, takes the gain
// from the curve, smooths it with the attack or release coefficient and sets a linear ramp to it over the next hop.
// It can also write the complement of the gain, and post level and gain-reduction events every four hops.
// Levels and gains in dB unless a name says otherwise, times in ms. Audio thread, except the meters.
#pragma once

#include "dsp/fx/FxEventQueue.h"
#include "dsp/fx/GainRamp.h"
#include "dsp/modules/DynCFxCurve.h"
#include "dsp/modules/DynCFxDetector.h"

#include <cstdint>

struct DynGainEngine
{
    float sampleRate = 0.0f;
    int channels = 0;
    int flags = 16;
    int hopMs = 1;
    int hopSamples = 1;
    float gainDb = 0.0f; // output offset
    float thresholdDb = -30.0f;
    float ratio = 1.0f; // below 1 expands
    float gainAtThreshold = 1.0f;
    float attackMs = 20.0f;
    float releaseMs = 80.0f;
    float kneeDb = 0.0f;
    float level = -144.0f;    // the last detected
    float curveGainDb = 0.0f; // the last from the curve
    float targetGain = 1.0f;
    float smoothedGain = 1.0f;
    std::int64_t hopRemaining = 0;
    float attackCoef = 0.0f;
    float releaseCoef = 0.0f;
    float settleFraction = 0.85f;
    Relaxed<float> minGainRatio { 1.0f }; // relative to the gain at the threshold
    Relaxed<float> maxGainRatio { 1e-10f };
    Relaxed<std::int64_t> processedSamples { 0 }; // since the last meter reading
    DynCurve curve;
    FxEventQueue* queue = nullptr;
    int eventHops = 0;
    int hopsPerEvent = 4;
    float eventMinGain = 1.0f;
    float eventMaxLevel = -160.0f;
    GainRamp gainRamp;
    GainRamp complementRamp;
    DynLevelDetector* detector = nullptr;
};

/// The look-ahead inside the engine is not used: the processor delays the audio itself.
void DynGainEngineInit (DynGainEngine&, float sampleRate, int channels, float lookaheadMs, float hopMs,
                        DynLevelDetector*);
void DynGainEngineSetAttack (DynGainEngine&, float ms);
void DynGainEngineSetRelease (DynGainEngine&, float ms);
void DynGainEngineSetThreshold (DynGainEngine&, float db);
void DynGainEngineSetRatio (DynGainEngine&, float ratio);
void DynGainEngineSetGain (DynGainEngine&, float db);
void DynGainEngineSetKnee (DynGainEngine&, float db);
void DynGainEngineSetEventQueue (DynGainEngine&, FxEventQueue*);

/// After the ratio, threshold, gain or knee has changed.
void DynGainEngineUpdateCurve (DynGainEngine&);

/// Once per hop.
void DynGainEngineComputeGain (DynGainEngine&, float levelDb);

/// Starts a hop when the last one is over: reads the level, computes the gain and, with a queue, counts events.
void DynGainEngineNextHop (DynGainEngine&, bool complement, bool events);

/// Samples of the present hop still to come; a new hop starts when this is 0.
std::size_t DynGainEngineHopRoom (const DynGainEngine&);

/// Applies the gain in place; the caller cuts pieces at the hop boundaries.
void DynGainEngineProcess (DynGainEngine&, OutChannels inPlace, std::size_t n);

/// out[0 .. channels-1] = x g, out[channels .. 2 channels-1] = x (1 - g), with events when a queue is set.
void DynGainEngineProcess2 (DynGainEngine&, InChannels in, OutChannels out, std::size_t n);

/// Lowest and highest gain ratio since the last reading, valid when samples went through; then resets them.
/// Any thread.
LevelPair DynGainEngineReadReduction (DynGainEngine&);

/// The engine's part of a reset.
void DynGainEngineReset (DynGainEngine&);
