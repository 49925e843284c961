/*
 * Turns the detector's level into a gain once per hop and runs the audio through ramps towards it.
 * Both process functions go through byHops, which calls DynGainEngineNextHop at each hop boundary;
 * that computes the smoothed gain and retargets the ramps before the next samples pass. Threshold,
 * ratio, gain and knee are only stored by their setters and reach the curve through
 * DynGainEngineUpdateCurve, while attack and release recompute their coefficients at once. Init
 * replaces the whole state, so an event queue has to be set after it.
 */
#include "dsp/modules/DynCFxEngine.h"

#include "dsp/toolbox/Numeric.h"

#include <algorithm>
#include <cmath>

// Factor per hop on the distance still to go, chosen so that settleFraction of a step is covered
// after ms. With 0.85, 20 ms and 72-sample hops at 48 kHz, a hop is 0.075 of the time and the
// factor is 0.15^0.075, about 0.867.
static float smoothingCoef (const DynGainEngine& e, float ms)
{
    if (ms == 0.0f)
        return 1.0f;
    const double hops = e.hopSamples * 1000.0 / (static_cast<double> (ms) * e.sampleRate);
    return static_cast<float> (std::pow (1.0 - e.settleFraction, hops));
}

void DynGainEngineInit (DynGainEngine& e, float sampleRate, int channels, float /*lookaheadMs*/, float hopMs,
                        DynLevelDetector* detector)
{
    e = DynGainEngine {};
    e.sampleRate = sampleRate;
    e.channels = channels;
    e.detector = detector;
    e.flags = 16 | (detector != nullptr ? 4 : 0);
    e.hopMs = static_cast<int> (hopMs);
    // Rounded down, so 1.5 ms is 72 samples at 48 kHz and 66 at 44.1 kHz. At least 1, since with
    // empty hops byHops would never finish. The attack and release coefficients derive from it, so
    // it is set before them.
    e.hopSamples = std::max (1, static_cast<int> (static_cast<int> (sampleRate) * hopMs / 1000.0));
    GainRampInit (e.gainRamp, channels);
    GainRampInit (e.complementRamp, channels);
    GainRampSetLength (e.gainRamp, static_cast<std::size_t> (e.hopSamples));
    GainRampSetLength (e.complementRamp, static_cast<std::size_t> (e.hopSamples));
    DynGainEngineSetAttack (e, e.attackMs);
    DynGainEngineSetRelease (e, e.releaseMs);
    DynGainEngineUpdateCurve (e);
    DynGainEngineReset (e);
}

void DynGainEngineSetAttack (DynGainEngine& e, float ms)
{
    e.attackMs = ms;
    e.attackCoef = smoothingCoef (e, ms);
}

void DynGainEngineSetRelease (DynGainEngine& e, float ms)
{
    e.releaseMs = ms;
    e.releaseCoef = smoothingCoef (e, ms);
}

void DynGainEngineSetThreshold (DynGainEngine& e, float db)
{
    e.thresholdDb = db;
}

void DynGainEngineSetRatio (DynGainEngine& e, float ratio)
{
    e.ratio = ratio;
}

void DynGainEngineSetGain (DynGainEngine& e, float db)
{
    e.gainDb = db;
}

void DynGainEngineSetKnee (DynGainEngine& e, float db)
{
    e.kneeDb = db;
}

void DynGainEngineSetEventQueue (DynGainEngine& e, FxEventQueue* queue)
{
    e.queue = queue;
}

void DynGainEngineUpdateCurve (DynGainEngine& e)
{
    e.curve = DynCurveBuild (e.ratio, e.thresholdDb, e.gainDb, e.kneeDb);
    // Gain at the curve's corner. The meter extremes are divided by it, so it has to follow each
    // change of the curve.
    e.gainAtThreshold = DbToGain (e.curve.corner.y - e.curve.corner.x);
}

void DynGainEngineComputeGain (DynGainEngine& e, float levelDb)
{
    e.level = levelDb;
    // Output level minus input level is the gain: -50 dB mapped to -70 dB gives -20 dB.
    e.curveGainDb = std::max (DynCurveEval (e.curve, levelDb) - levelDb, floorLevelDb);
    e.targetGain = DbToGain (e.curveGainDb);

    const bool rising = e.targetGain > e.smoothedGain;
    const bool compressing = e.ratio > 1.0f;
    // For a compressor a rising gain is the recovery and takes the release; for an expander, or a
    // ratio of exactly 1, it is the opening and takes the attack.
    const float coef = compressing == rising ? e.releaseCoef : e.attackCoef;
    e.smoothedGain = e.targetGain - (e.targetGain - e.smoothedGain) * coef;

    const float rel = e.smoothedGain / e.gainAtThreshold;
    if (rel < e.minGainRatio)
        e.minGainRatio = rel;
    if (rel > e.maxGainRatio)
        e.maxGainRatio = rel;
    GainRampSetTarget (e.gainRamp, e.smoothedGain, true);
}

static void countEvents (DynGainEngine& e)
{
    // The minimum starts from 1, so a gain above unity is posted as 0 dB of reduction.
    e.eventMinGain = std::min (e.eventMinGain, e.smoothedGain);
    e.eventMaxLevel = std::max (e.eventMaxLevel, e.level);
    if (++e.eventHops < e.hopsPerEvent)
        return;

    FxEventQueuePush (*e.queue, 0, EventType::Level, e.eventMaxLevel);
    FxEventQueuePush (*e.queue, 0, EventType::GainReduction, GainToDb (e.eventMinGain));
    FxEventQueueAdvance (*e.queue, static_cast<std::size_t> (e.hopsPerEvent * e.hopSamples));
    e.eventHops = 0;
    e.eventMinGain = 1.0f;
    e.eventMaxLevel = silenceDb;
}

void DynGainEngineNextHop (DynGainEngine& e, bool complement, bool events)
{
    e.hopRemaining = e.hopSamples;
    DynGainEngineComputeGain (e, DynLevelDetectorGetLevel (*e.detector));
    // Both ramps have the same length and their targets add up to 1, so the two outputs of
    // Process2 add up to the input.
    if (complement)
        GainRampSetTarget (e.complementRamp, 1.0f - e.smoothedGain, true);
    if (events && e.queue != nullptr)
        countEvents (e);
}

std::size_t DynGainEngineHopRoom (const DynGainEngine& e)
{
    return static_cast<std::size_t> (e.hopRemaining);
}

/// Cuts the block at the hop boundaries. A piece that completes a hop starts the next one before it is processed,
/// so that the gain for it comes from a level that has seen it; so does a call that finds the hop already over.
template <typename Apply>
static void byHops (DynGainEngine& e, std::size_t n, bool complement, bool events, Apply apply)
{
    // Without this, an empty block arriving at a finished hop would start a new one and smooth the
    // gain once more.
    if (n == 0)
        return;
    std::size_t done = 0;
    do
    {
        // With hops of 72 samples, 30 left and n = 100, the pieces are 30 and 70, leaving 2. After
        // a reset the first piece is empty and only starts the hop.
        const auto piece = static_cast<std::size_t> (std::min<std::int64_t> (e.hopRemaining, n - done));
        e.hopRemaining -= static_cast<std::int64_t> (piece);
        if (e.hopRemaining == 0)
            DynGainEngineNextHop (e, complement, events);
        apply (done, piece);
        e.processedSamples += static_cast<std::int64_t> (piece);
        done += piece;
    } while (done < n);
}

void DynGainEngineProcess (DynGainEngine& e, OutChannels inPlace, std::size_t n)
{
    byHops (e, n, false, false,
            [&] (std::size_t offset, std::size_t piece)
            {
                OutCursor io (inPlace, e.channels);
                io.advance (offset);
                GainRampProcess (e.gainRamp, io, io, piece);
            });
}

void DynGainEngineProcess2 (DynGainEngine& e, InChannels in, OutChannels out, std::size_t n)
{
    byHops (e, n, true, true,
            [&] (std::size_t offset, std::size_t piece)
            {
                InCursor from (in, e.channels);
                OutCursor main (out, e.channels);
                OutCursor removed (out + e.channels, e.channels);
                from.advance (offset);
                main.advance (offset);
                removed.advance (offset);
                // The complement first: the main output may be the input.
                GainRampProcess (e.complementRamp, from, removed, piece);
                GainRampProcess (e.gainRamp, from, main, piece);
            });
}

LevelPair DynGainEngineReadReduction (DynGainEngine& e)
{
    LevelPair pair;
    const float lowest = e.minGainRatio.take (1.0f);
    const float highest = e.maxGainRatio.take (1e-10f);
    // With no samples since the last reading, the extremes just taken are dropped and the pair
    // keeps its defaults.
    if (e.processedSamples.take (0) != 0)
    {
        pair.first = GainToDb (lowest);
        pair.second = GainToDb (highest);
        pair.valid = 1;
    }
    return pair;
}

void DynGainEngineReset (DynGainEngine& e)
{
    e.minGainRatio = 1.0f;
    e.maxGainRatio = 1e-10f;
    e.eventHops = 0;
    e.eventMinGain = 1.0f;
    e.eventMaxLevel = silenceDb;
    e.hopRemaining = 0;
    e.smoothedGain = 1.0f;
    GainRampSetNow (e.gainRamp, 1.0f);
    // The complement is 1 - g from the start, so that nothing leaks into it before the first hop.
    GainRampSetNow (e.complementRamp, 0.0f);
}
