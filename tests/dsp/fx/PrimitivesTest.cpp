/*
 * Checks the building blocks beneath the effects one at a time: parameters, gain ramps, rate
 * lookup, the event ring, peak metering, curve tables and running statistics. Each test fills a
 * plain struct, drives it through free functions and compares the result with values worked out by
 * hand. No state passes from one test to another.
 */
#include "dsp/fx/FxEventQueue.h"
#include "dsp/fx/FxParam.h"
#include "dsp/fx/GainRamp.h"
#include "dsp/fx/PeakMeter.h"
#include "dsp/toolbox/Curves.h"
#include "dsp/toolbox/RatePoints.h"
#include "dsp/toolbox/Stats.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

TEST (FxParam, ApplyingAPendingValueClampsItAndCallsBackOnlyOnAChange)
{
    // A lambda without captures can reach a static but not a plain local. Zeroing it separately
    // lets the test be repeated in one process.
    static int calls;
    calls = 0;
    FxParam p;
    FxParamInit (
        p, nullptr, nullptr, 0.0f, 1.0f, 0.5f, [] (FxParam&, Fx*) { ++calls; }, true);
    EXPECT_EQ (calls, 1); // notify-now

    FxParamSetPending (p, 7.0f);
    EXPECT_TRUE (FxParamApplyPending (p));
    EXPECT_EQ (p.value, 1.0f);
    EXPECT_EQ (calls, 2);

    // Setting the value it already has still counts as applied, hence true, but makes no callback.
    // The pending mark is cleared, so the next call returns false.
    FxParamSetPending (p, 1.0f);
    EXPECT_TRUE (FxParamApplyPending (p));
    EXPECT_EQ (p.changed.load(), 0);
    EXPECT_EQ (calls, 2);
    EXPECT_FALSE (FxParamApplyPending (p));

    // NaN fails every ordered comparison, so a clamp built on comparisons alone could let it
    // through. The old value must stay.
    FxParamSetNow (p, std::nanf (""));
    EXPECT_EQ (p.value, 1.0f);
}

TEST (GainRamp, RampsOverItsLengthAndEndsExactlyOnTarget)
{
    GainRamp ramp = GainRampCreate (1);
    GainRampSetLength (ramp, 480);
    GainRampSetTarget (ramp, 0.5f, true);
    std::vector<float> ones (480, 1.0f);
    float* x = ones.data();
    // Each step is 0.5 / 480, and sample 0 still gets the full gain of 1. Sample 99 has therefore
    // taken 99 steps and stands near 0.8969.
    GainRampProcess (ramp, &x, 100);
    EXPECT_EQ (ramp.remaining, 380u);
    EXPECT_NEAR (ones[99], 1.0f - 99 * 0.5f / 480, 2e-5);
    x += 100;
    GainRampProcess (ramp, &x, 380);
    EXPECT_EQ (ramp.remaining, 0u);
    EXPECT_EQ (ramp.gain, 0.5f);
    EXPECT_NEAR (ones[479], 0.5f + 0.5f / 480, 2e-5);

    GainRampSetTarget (ramp, 0.25f, false); // not queueing: a jump
    EXPECT_EQ (ramp.gain, 0.25f);
    EXPECT_EQ (ramp.remaining, 0u);

    // A ramp that has not run yet (its stage is off) and is sent back to where it stands stays there.
    GainRampSetTarget (ramp, 0.5f, true);
    // The gain already equals this target, but the ramp to 0.5 is still waiting. Unless this call
    // replaces it, the block would end at 0.5.
    GainRampSetTarget (ramp, 0.25f, true);
    std::vector<float> more (480, 1.0f);
    x = more.data();
    GainRampProcess (ramp, &x, 480);
    EXPECT_EQ (ramp.gain, 0.25f);
    EXPECT_EQ (more[479], 0.25f);
}

TEST (RatePoints, TheNearestRateWinsAndATieGoesDown)
{
    // 46050 lies exactly between 44100 and 48000 and takes the lower index; one hertz more takes
    // the upper. Rates outside the table get its first or last index.
    const struct
    {
        float rate;
        int index;
    } cases[] = { { 44100, 5 }, { 46050, 5 }, { 46051, 6 }, { 4000, 0 }, { 384000, 10 }, { 8000, 0 }, { 192000, 10 } };
    for (const auto& c : cases)
        EXPECT_EQ (RatePointIndex (c.rate), c.index) << c.rate;
}

TEST (FxEventQueue, AFullRingDropsTheNewEventAndPopsCheckTheirArguments)
{
    auto queue = FxEventQueueCreate (1000.0f, 1, 1600);
    // Ten samples at 1000 Hz put events 0.01 s apart. Push 1600 finds the ring full, so the newest
    // event kept is 1599, at 15.99 s.
    for (int i = 0; i < 1601; ++i)
    {
        FxEventQueuePush (*queue, 0, EventType::Level, static_cast<float> (i));
        FxEventQueueAdvance (*queue, 10);
    }
    std::vector<FxEvent> events (2000);
    // The count carries the room in and the number of events out. Neither no room nor a channel
    // that does not exist may consume events, as the last pop still gets all 1600.
    int count = 0;
    FxEventQueuePop (*queue, 0, events.data(), count);
    EXPECT_EQ (count, 0);
    count = 2000;
    FxEventQueuePop (*queue, 1, events.data(), count);
    EXPECT_EQ (count, 0);
    count = 2000;
    FxEventQueuePop (*queue, 0, events.data(), count);
    ASSERT_EQ (count, 1600);
    EXPECT_EQ (events[1599].value, 1599.0f);
    EXPECT_FLOAT_EQ (events[1599].time, 15.99f);
}

TEST (PeakMeter, KeepsPeaksAndClearsResidues)
{
    PeakMeter meter;
    PeakMeterInit (meter, 2);
    std::vector<float> left (7, 1e-12f), right { 0.0f, -0.5f, 0.25f, 0.0f, 0.1f, -0.75f, -1e-11f };
    float* channels[] = { left.data(), right.data() };
    PeakMeterUpdate (meter, channels, 7);
    EXPECT_EQ (left, std::vector<float> (7, 0.0f));
    EXPECT_EQ (right, (std::vector<float> { 0.0f, -0.5f, 0.25f, 0.0f, 0.1f, -0.75f, 0.0f }));
    // The peak is taken before the residue is zeroed, so it still shows 1e-12. Reading it also
    // resets it.
    EXPECT_FLOAT_EQ (PeakMeterReadChannel (meter, 0), 1e-12f);
    EXPECT_EQ (PeakMeterReadChannel (meter, 0), 0.0f);
    EXPECT_EQ (PeakMeterReadMax (meter), 0.75f);
    EXPECT_TRUE (PeakMeterTakeValid (meter));
    EXPECT_FALSE (PeakMeterTakeValid (meter));
}

TEST (Curves, LookupsHoldBeyondTheirEnds)
{
    // Each point holds a value and the rise to the next: at 1.5 that gives 1.5 + 0.5 * 0.5 = 1.75.
    const UniformCurve::Point points[] = { { 1.0f, 0.5f }, { 1.5f, 0.5f }, { 2.0f, 0.25f } };
    const UniformCurve uniform { 0.0f, 2.0f, 3, 1.0f, points };
    EXPECT_EQ (UniformCurveLookup (uniform, -5.0f), 1.0f);
    EXPECT_EQ (UniformCurveLookup (uniform, 1.5f), 1.75f);
    EXPECT_EQ (UniformCurveLookup (uniform, 3.0f), 2.25f); // the last value plus its slope

    const SortedCurve::Point sorted[] = { { 0.0f, 0.0f }, { 10.0f, 100.0f }, { 20.0f, 0.0f } };
    const SortedCurve curve { sorted, 3 };
    EXPECT_EQ (SortedCurveLookup (curve, -1.0f), 0.0f);
    EXPECT_EQ (SortedCurveLookup (curve, 5.0f), 50.0f);
    EXPECT_EQ (SortedCurveLookup (curve, 15.0f), 50.0f);
    EXPECT_EQ (SortedCurveLookup (curve, 25.0f), 0.0f);
}

TEST (Stats, KeepsTheVarianceTrueUnderALargeOffset)
{
    Stats s;
    EXPECT_EQ (StatsGetMean (s), 0.0);
    EXPECT_EQ (StatsGetStdDev (s), 0.0);
    // Squares near 1e18 are 128 apart in a double, so a plain sum of squares would lose this
    // variance. The squared deviations add up to 5, and dividing by the count of 4 gives 1.25.
    for (const double x : { 1e9 + 1, 1e9 + 2, 1e9 + 3, 1e9 + 4 })
        StatsAdd (s, x);
    EXPECT_EQ (s.count, 4);
    EXPECT_EQ (s.min, 1e9 + 1);
    EXPECT_EQ (s.max, 1e9 + 4);
    EXPECT_DOUBLE_EQ (StatsGetMean (s), 1e9 + 2.5);
    EXPECT_DOUBLE_EQ (StatsGetStdDev (s), std::sqrt (1.25));
}
