#include "dsp/modules/Declick.h"

#include "dsp/toolbox/RatePoints.h"

#include "tests/dsp/modules/ModuleRig.h"
#include "tests/support/AllocationCount.h"
#include "tests/support/Signals.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
struct DeclickRig
{
    explicit DeclickRig (float rate = 48000.0f)
        : declick (DeclickCreate (rate, 1)), queue (FxEventQueueCreate (rate, 1, 1600))
    {
        DeclickSetEventQueue (*declick, queue.get());
    }

    Signal run (const Signal& x, std::size_t block = 256)
    {
        return runMono (x, removed, block,
                        [this] (auto in, auto out, auto rem, std::size_t n)
                        { DeclickProcess (*declick, in, out, rem, n); });
    }

    std::vector<FxEvent> events() { return popEvents (*queue, 1600); }

    int latency() const { return DeclickGetLatency (*declick); }

    Owned<Declick> declick;
    Owned<FxEventQueue> queue;
    Signal removed;
};

/// A quiet tone that a line can stand in for, with single-sample spikes.
Signal quietWithSpikes (std::size_t n, std::initializer_list<std::size_t> at, float height)
{
    Signal x = sine (48000, 50, 0.001, n);
    for (const std::size_t i : at)
        x[i] += height;
    return x;
}
} // namespace

TEST (Declick, DelaysByItsLatencyWhenNothingClicks)
{
    struct Case
    {
        float rate;
        int latency, ringSize;
    };
    for (const Case c : { Case { 44100, 463, 512 },
                          { 48000, 504, 512 },
                          { 8000, 84, 128 },
                          { 48800, 512, 1024 },
                          { 192000, 2016, 2048 } })
    {
        DeclickRig rig (c.rate);
        EXPECT_EQ (rig.latency(), c.latency) << c.rate;
        EXPECT_EQ (rig.declick->det[0]->size, c.ringSize) << c.rate;
        const Signal x = noise (0.1, 20000, 7);
        EXPECT_EQ (rig.run (x), delayed (x, static_cast<std::size_t> (c.latency))) << c.rate;
        EXPECT_TRUE (rig.events().empty()) << c.rate;
        EXPECT_EQ (peak (rig.removed), 0.0);
    }
}

TEST (Declick, ReplacesASpikeByAStraightLine)
{
    DeclickRig rig;
    const std::size_t at = 10000, latency = 504, w = 24, c = 96;
    const Signal x = quietWithSpikes (20000, { at }, 0.5f);
    const Signal y = rig.run (x);

    // One event, at the variance of the spike in its window: A^2 / w.
    const auto events = rig.events();
    ASSERT_EQ (events.size(), 1u);
    EXPECT_EQ (events[0].type, EventType::Click);
    EXPECT_NEAR (events[0].value, 10.0 * std::log10 (0.25 / w), 0.01);

    // The repair is a line of w + c samples from a good sample before the spike to the good sample that ends it,
    // c samples after the age at which the spike is confirmed (10 ms and two samples); everywhere else the output is
    // the delayed input.
    const std::size_t spikeOut = at + latency, length = w + c;
    std::size_t start = 0;
    while (start < y.size() && rig.removed[start + 1] == 0.0f)
        ++start;
    ASSERT_LT (start, spikeOut);
    const std::size_t end = start + length;
    EXPECT_GT (end, spikeOut);
    EXPECT_EQ (end - spikeOut, c + 2);
    EXPECT_EQ (y[start], x[start - latency]);
    EXPECT_EQ (y[end], x[end - latency]);
    for (std::size_t k = 0; k <= length; ++k)
        ASSERT_NEAR (y[start + k], y[start] + static_cast<float> (k) * (y[end] - y[start]) / length, 1e-6) << k;
    for (std::size_t i = 0; i < y.size(); ++i)
    {
        ASSERT_FLOAT_EQ (rig.removed[i], y[i] - (i >= latency ? x[i - latency] : 0.0f)) << i;
        if (i < start || i > end)
        {
            ASSERT_EQ (rig.removed[i], 0.0f) << i;
        }
    }
    EXPECT_LT (peak (slice (y, spikeOut - 200, 400)), 0.0011); // the spike is gone
}

TEST (Declick, LeavesAStepToALoudSignalAlone)
{
    DeclickRig rig;
    Signal x = Signal (10000, 0.0f) + noise (1e-4, 10000);
    const Signal loud = noise (0.3, 10000, 9);
    x.insert (x.end(), loud.begin(), loud.end());
    EXPECT_EQ (rig.run (x), delayed (x, 504));
    EXPECT_TRUE (rig.events().empty());
}

TEST (Declick, ThresholdSetsBothRatios)
{
    auto d = DeclickDetectorCreate (48000);
    EXPECT_FLOAT_EQ (d->onRatio, std::pow (10.0f, 1.2f));
    EXPECT_FLOAT_EQ (d->endRatio, std::pow (10.0f, -0.9f));
    const float on = d->onRatio, end = d->endRatio;
    DeclickDetectorSetThresh (*d, 16);
    EXPECT_NEAR (d->onRatio / on, std::pow (10.0, 0.4), 1e-5);
    EXPECT_NEAR (10.0 * std::log10 (d->endRatio / end), -3.0, 1e-5);

    DeclickDetectorSetClickTime (*d, 5);
    EXPECT_EQ (d->clickSamples, 240);
    EXPECT_EQ (d->targetAge, 480 - 240);
    EXPECT_EQ (d->interpLen, 24 + 240);
}

TEST (Declick, AClickDuringARepairContinuesTheLine)
{
    // The first click is confirmed 98 samples after it enters the window and its line runs for 120; the second,
    // 12 dB above what the first left held, is confirmed while that line still runs.
    // Under a 1 kHz tone a line strays from the signal, so a second line that started afresh would jump.
    DeclickRig rig;
    Signal x = sine (48000, 1000, 0.01, 20000);
    x[10000] += 0.3f;
    x[10100] += 3.0f;
    const Signal y = rig.run (x);
    EXPECT_EQ (rig.events().size(), 2u);
    double largestStep = 0.0;
    for (std::size_t i = 10400; i < 10800; ++i)
        largestStep = std::max (largestStep, static_cast<double> (std::fabs (y[i + 1] - y[i])));
    EXPECT_LT (largestStep, 1.4e-3); // the tone's own largest step is 1.31e-3
    EXPECT_LT (peak (slice (y, 10300, 600)), 0.011);
}

TEST (Declick, RepairsAsOnAFreshInstanceAfterMinutesOfLoudProgramme)
{
    // Three minutes of noise at -12 dB, then a quiet passage with a small click; and the quiet passage alone.
    const std::size_t quietLen = 48000, clickAt = 24000;
    Signal quiet = noise (fromDb (-70), quietLen, 5);
    quiet[clickAt] += 0.01f;

    DeclickRig fresh;
    const Signal expected = fresh.run (quiet);
    const auto freshEvents = fresh.events();
    ASSERT_EQ (freshEvents.size(), 1u);

    DeclickRig seasoned;
    const Signal loud = noise (fromDb (-12), 48000 * 60, 11);
    for (int minute = 0; minute < 3; ++minute)
        seasoned.run (loud, 4096);
    seasoned.events();
    const Signal y = seasoned.run (quiet);
    const auto events = seasoned.events();
    ASSERT_EQ (events.size(), 1u);
    EXPECT_NEAR (events[0].value, freshEvents[0].value, 0.01);
    // After the loud audio has left the window, the same output.
    EXPECT_LT (peak (slice (y - expected, 1000)), 1e-7);
    EXPECT_LT (peak (slice (y, clickAt + 504 - 200, 400)), 0.001);
}

TEST (Declick, OutputDoesNotDependOnTheBlockSize)
{
    const Signal x = quietWithSpikes (30000, { 5000, 12000, 12100, 25000 }, 0.3f) + noise (1e-3, 30000);
    DeclickRig whole;
    const Signal expected = whole.run (x, x.size());
    for (const std::size_t block : { 1u, 7u, 64u, 1000u })
    {
        DeclickRig rig;
        EXPECT_EQ (rig.run (x, block), expected) << block;
    }
}

TEST (Declick, LowRatesAreSafe)
{
    // 1234.57 Hz is below the rate at which 0.5 ms holds a sample.
    for (const float rate : { 1234.57f, 2000.0f, 3000.0f, 4000.0f })
    {
        DeclickRig rig (rate);
        EXPECT_GE (rig.declick->det[0]->winLen, 2);
        Signal x = noise (0.01, 20000, 3);
        for (std::size_t i = 1000; i < x.size(); i += 2500)
            x[i] = 0.9f;
        const Signal y = rig.run (x);
        for (const float v : y)
            ASSERT_TRUE (std::isfinite (v)) << rate;
        EXPECT_FALSE (rig.events().empty()) << rate;
        EXPECT_LT (peak (slice (y, static_cast<std::size_t> (rig.latency()))), 0.9) << rate;
    }
}

TEST (Declick, ResetEmptiesTheSignalPathAndKeepsTheSettings)
{
    DeclickRig rig;
    DeclickSetThresh (*rig.declick, 15);
    DeclickSetClickTime (*rig.declick, 4);
    rig.run (quietWithSpikes (10000, { 9800 }, 0.5f));
    DeclickReset (*rig.declick);
    const Signal x = noise (0.1, 5000, 4);
    EXPECT_EQ (rig.run (x), delayed (x, 504));
    EXPECT_FLOAT_EQ (rig.declick->det[0]->thresholdDb, 15.0f);
    EXPECT_EQ (rig.declick->det[0]->clickSamples, 192);
    EXPECT_EQ (rig.declick->det[0]->queue, rig.queue.get());
}

TEST (Declick, StereoChannelsPostTheirOwnEventsAndAllocateNothing)
{
    auto declick = DeclickCreate (48000, 2);
    auto queue = FxEventQueueCreate (48000, 2, 1600);
    DeclickSetEventQueue (*declick, queue.get());
    Signal left = quietWithSpikes (20000, { 6000 }, 0.5f), right = quietWithSpikes (20000, { 9000, 15000 }, 0.5f);
    AllocationCount count;
    float* io[] = { left.data(), right.data() };
    for (std::size_t i = 0; i < 20000; i += 500)
    {
        float* piece[] = { io[0] + i, io[1] + i };
        DeclickProcess (*declick, piece, piece, nullptr, 500);
    }
    EXPECT_EQ (count.allocations(), 0);
    FxEvent events[8];
    int n = 8;
    FxEventQueuePop (*queue, 0, events, n);
    EXPECT_EQ (n, 1);
    n = 8;
    FxEventQueuePop (*queue, 1, events, n);
    EXPECT_EQ (n, 2);
}

TEST (Declick, ASampleThatIsNoNumberIsTakenAsSilence)
{
    DeclickRig rig;
    Signal x = quietWithSpikes (30000, { 20000 }, 0.5f);
    x[5000] = NAN;
    x[6000] = -INFINITY;
    const Signal y = rig.run (x);
    for (const float v : y)
        ASSERT_TRUE (std::isfinite (v));
    EXPECT_EQ (rig.events().size(), 3u); // the two and the spike, each a click
    EXPECT_LT (peak (slice (y, 20000 + 504 - 200, 400)), 0.0011);
}

TEST (Declick, MeasuredDelayIsTheReportedLatencyAtEveryRate)
{
    for (const float rate : RatePoints)
    {
        DeclickRig rig (rate);
        const Signal x = noise (0.1, static_cast<std::size_t> (rate / 2), 8);
        const Signal y = rig.run (x, 500);
        std::size_t delay = 0;
        while (delay < 5000 && slice (y, delay, 1000) != slice (x, 0, 1000))
            ++delay;
        EXPECT_EQ (delay, static_cast<std::size_t> (rig.latency())) << rate;
    }
}
