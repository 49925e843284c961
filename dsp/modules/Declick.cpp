/*
 * Delays the input, looks for clicks in the part not yet played and draws a line over those it
 * confirms. Each sample enters the ring; slideWindow and holdVariance turn it into a variance and
 * an earlier reference, confirmsClick runs its states on that pair, and startRepairLine sets up
 * the line that nextOutput plays instead of delayed samples. Ring reads count ages from one shared
 * index, which moves only at the end of a sample. The Declick functions run one independent
 * detector per channel.
 */
#include "dsp/modules/Declick.h"

#include "dsp/toolbox/Numeric.h"

#include <algorithm>
#include <cmath>

namespace
{
constexpr double windowMs = 0.5;
constexpr double guardMs = 10.0;
constexpr double stepMs = 1.0;
constexpr float initialClickMs = 2.0f;
constexpr float initialThresholdDb = 12.0f;
// Stops the decay during silence from running down into denormal numbers.
constexpr float heldFloor = 1e-16f;

// The unbiased variance needs two samples; below 4 kHz the 0.5 ms window would hold fewer.
constexpr int minWindow = 2;

// Samples between exact rebuilds of the window sums.
constexpr int resyncInterval = 4096;

float sampleAt (const DeclickDetector& d, int age)
{
    return d.ring[(d.index + age) & d.mask];
}
} // namespace

Owned<DeclickDetector> DeclickDetectorCreate (float sampleRate)
{
    auto d = MemNew<DeclickDetector>();
    DeclickDetectorInit (*d, sampleRate);
    return d;
}

void DeclickDetectorInit (DeclickDetector& d, float sampleRate)
{
    // This also drops the event queue and channel, so DeclickDetectorSetEventQueue belongs after
    // this call.
    d = DeclickDetector {};
    const int w = std::max (minWindow, MsToSamples (sampleRate, windowMs));
    const int g = MsToSamples (sampleRate, guardMs);
    const int m1 = MsToSamples (sampleRate, stepMs);

    d.sampleRate = sampleRate;
    d.winLen = w;
    d.lead = w;
    // The window sits two steps nearer the input than the guard because confirmsClick takes about
    // two steps to decide. At 48 kHz w is 24, g 480 and m1 48: a click triggers at age 384 and is
    // confirmed 98 samples later at age 482, still 22 samples short of the output at 504.
    d.winNewAge = g - 2 * m1;
    d.winOldAge = g - 2 * m1 + w;
    d.outAge = d.latency = w + g;
    // Ages 0 to latency must be held at once, hence the extra slot: 505 at 48 kHz, rounded up to
    // 512.
    d.size = static_cast<int> (NextPow2 (static_cast<std::size_t> (d.latency) + 1));
    d.mask = d.size - 1;
    d.ring = Buffer<float> (static_cast<std::size_t> (d.size));
    d.history = Buffer<float> (static_cast<std::size_t> (w));
    d.varNorm = 1.0 / (static_cast<double> (w) * (w - 1));
    d.peakSamples = d.confirmSamples = m1;
    d.decay = static_cast<float> (std::pow (10.0, -60.0 / sampleRate));
    d.untilResync = resyncInterval;
    DeclickDetectorSetThresh (d, initialThresholdDb);
    DeclickDetectorSetClickTime (d, initialClickMs);
}

void DeclickDetectorReset (DeclickDetector& d)
{
    d.state = DeclickState::Idle;
    d.interpRemaining = 0;
    d.ring.zero();
    d.history.zero();
    d.historyPos = 0;
    d.index = 0;
    // The sums must be cleared along with the ring, or they would go on counting samples that are
    // gone.
    d.winSum = d.winSumSq = 0.0;
    d.untilResync = resyncInterval;
    d.held = 0.0f;
}

void DeclickDetectorSetThresh (DeclickDetector& d, float db)
{
    d.thresholdDb = db;
    d.onRatio = DbToPower (db);
    // The fall must be three quarters of the rise in dB. At 12 dB the variance has to exceed about
    // 15.8 times the reference, then drop to about 0.126 of its peak.
    d.endRatio = DbToPower (-0.75 * db);
}

void DeclickDetectorSetClickTime (DeclickDetector& d, float ms)
{
    // The click may not reach back past the newest sample.
    const int guard = d.outAge - d.winLen;
    d.clickTimeMs = ms;
    d.clickSamples = std::clamp (MsToSamples (d.sampleRate, ms), 0, guard);
    // targetAge and outAge lie interpLen apart, so the line ends just as the target reaches the
    // output. At 48 kHz, 2 ms gives 504 - 96 - 24 = 384 and a length of 120.
    d.targetAge = d.outAge - d.clickSamples - d.winLen;
    d.interpLen = d.winLen + d.clickSamples;
}

void DeclickDetectorSetEventQueue (DeclickDetector& d, FxEventQueue* queue, int channel)
{
    d.queue = queue;
    d.channel = channel;
}

int DeclickDetectorGetLatency (const DeclickDetector& d)
{
    return d.latency;
}

/// Moves the window on by one sample and returns its variance.
static float slideWindow (DeclickDetector& d)
{
    // The newest input is already at age 0, so the sample at winNewAge has just entered the window
    // and the one at winOldAge has just left.
    const double e = sampleAt (d, d.winNewAge), o = sampleAt (d, d.winOldAge);
    d.winSum += e - o;
    d.winSumSq += e * e - o * o;
    if (--d.untilResync == 0)
    {
        d.untilResync = resyncInterval;
        double sum = 0.0, sumSq = 0.0;
        for (int age = d.winNewAge; age < d.winOldAge; ++age)
        {
            const double x = sampleAt (d, age);
            sum += x;
            sumSq += x * x;
        }
        d.winSum = sum;
        d.winSumSq = sumSq;
    }
    return static_cast<float> ((d.winLen * d.winSumSq - d.winSum * d.winSum) * d.varNorm);
}

/// Returns the held variance of winLen samples ago.
static float holdVariance (DeclickDetector& d, float v)
{
    if (v > d.held)
        d.held = v;
    else if ((d.held *= d.decay) < heldFloor)
        d.held = 0.0f;

    // This slot was written winLen calls ago, when the window held none of the samples it holds
    // now, so a sudden burst does not raise its own reference.
    const float old = d.history[d.historyPos];
    d.history[d.historyPos] = d.held;
    if (++d.historyPos == d.winLen)
        d.historyPos = 0;
    return old;
}

/// True when a click has just been confirmed.
static bool confirmsClick (DeclickDetector& d, float v, float old)
{
    switch (d.state)
    {
        case DeclickState::Idle:
            if (v > old * d.onRatio)
            {
                d.state = DeclickState::TrackingPeak;
                d.stateCount = 0;
                d.peak = v;
            }
            return false;

        case DeclickState::TrackingPeak:
            if (d.stateCount++ >= d.peakSamples)
            {
                d.state = DeclickState::CheckingFall;
                d.stateCount = 0;
            }
            else
                d.peak = std::max (d.peak, v);
            return false;

        case DeclickState::CheckingFall:
            if (d.stateCount++ < d.confirmSamples)
            {
                // One value above the limit drops the candidate, so a rise in level that lasts is
                // not taken for a click.
                if (v > d.peak * d.endRatio)
                    d.state = DeclickState::Idle;
                return false;
            }
            d.state = DeclickState::Idle;
            return true;
    }
    return false;
}

static void startRepairLine (DeclickDetector& d)
{
    if (d.queue != nullptr)
        FxEventQueuePush (*d.queue, d.channel, EventType::Click, PowerToDb (d.peak));

    // A click confirmed during a repair carries on from the line's present value, so the output
    // does not jump back to a sample being replaced.
    const float start = d.interpRemaining > 0 ? d.interpValue : sampleAt (d, d.outAge);
    const float end = sampleAt (d, d.targetAge);
    d.interpValue = start;
    d.interpRemaining = d.interpLen;
    d.interpStep = (end - start) / static_cast<float> (d.interpLen);
}

static float nextOutput (DeclickDetector& d, float delayed)
{
    if (d.interpRemaining == 0)
        return delayed;
    // The value goes out before the step is added, so the line stops one step short of its end;
    // the next delayed sample is that end.
    const float y = d.interpValue;
    d.interpValue += d.interpStep;
    --d.interpRemaining;
    return y;
}

void DeclickDetectorProcess (DeclickDetector& d, const float* in, float* out, float* removed, std::size_t n)
{
    for (std::size_t i = 0; i < n; ++i)
    {
        // The reads below count ages from this slot, so the write comes first. A NaN or infinity
        // would spoil the running sums until their next rebuild.
        d.ring[d.index] = std::isfinite (in[i]) ? in[i] : 0.0f; // a sample that is no number is taken as silence
        const float variance = slideWindow (d);
        const float before = holdVariance (d, variance);
        if (confirmsClick (d, variance, before))
            startRepairLine (d);

        const float delayed = sampleAt (d, d.outAge);
        const float y = nextOutput (d, delayed);
        out[i] = y;
        if (removed != nullptr)
            removed[i] = y - delayed;
        d.index = (d.index - 1) & d.mask;
    }
}

Owned<Declick> DeclickCreate (float sampleRate, int channels)
{
    auto declick = MemNew<Declick>();
    DeclickInit (*declick, sampleRate, channels);
    return declick;
}

// The new detectors have the default threshold and click time and no queue, so the setters must
// follow this call.
void DeclickInit (Declick& declick, float sampleRate, int channels)
{
    declick.channels = std::clamp (channels, 1, declickMaxChannels);
    declick.sampleRate = sampleRate;
    for (int c = 0; c < declick.channels; ++c)
        declick.det[c] = DeclickDetectorCreate (sampleRate);
}

void DeclickProcess (Declick& declick, InChannels in, OutChannels out, OutChannels removed, std::size_t n)
{
    for (int c = 0; c < declick.channels; ++c)
        DeclickDetectorProcess (*declick.det[c], in[c], out[c], removed != nullptr ? removed[c] : nullptr, n);
}

void DeclickReset (Declick& declick)
{
    for (int c = 0; c < declick.channels; ++c)
        DeclickDetectorReset (*declick.det[c]);
}

void DeclickSetThresh (Declick& declick, float db)
{
    for (int c = 0; c < declick.channels; ++c)
        DeclickDetectorSetThresh (*declick.det[c], db);
}

void DeclickSetClickTime (Declick& declick, float ms)
{
    for (int c = 0; c < declick.channels; ++c)
        DeclickDetectorSetClickTime (*declick.det[c], ms);
}

void DeclickSetEventQueue (Declick& declick, FxEventQueue* queue)
{
    declick.queue = queue;
    for (int c = 0; c < declick.channels; ++c)
        DeclickDetectorSetEventQueue (*declick.det[c], queue, c);
}

int DeclickGetLatency (const Declick& declick)
{
    // The detectors share one sample rate, so the first one's latency holds for all; the clamp in
    // DeclickInit ensures that it exists.
    return DeclickDetectorGetLatency (*declick.det[0]);
}
