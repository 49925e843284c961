// The value curve, the axis and the meter holders, against values worked out by hand.
#include "gui/display/TsAxis.h"
#include "gui/layout/PanelLayout.h"
#include "gui/meters/TsMeterVal.h"

#include <gtest/gtest.h>

namespace
{
// Shared by the meter tests, so each sets its own start time before the first reading.
double fakeNow = 0.0;
double fakeClock()
{
    return fakeNow;
}
} // namespace

TEST (DisplayMapping, OutputMeterCurveInterpolatesBetweenBreakpoints)
{
    const TsValueCurve curve (Layout::outputMeterCurve);
    struct Case
    {
        float level, proportion;
    };
    // Levels beyond either end of the curve stay at 0 or 1, as -200 and 6 show.
    for (const Case c : { Case { -12.0f, 0.5f },
                          { -36.0f, 0.25f },
                          { -200.0f, 0.0f },
                          { 6.0f, 1.0f },
                          { -96.0f, 0.0f },
                          { -4.5f, 0.75f } })
        EXPECT_NEAR (curve.lookup (c.level), c.proportion, 1e-6f) << c.level;
    // A curve without breakpoints passes its input through.
    EXPECT_EQ (TsValueCurve().lookup (0.3f), 0.3f);
}

TEST (DisplayMapping, AxisMapsLogAndFlippedLinearRanges)
{
    TsAxis freq;
    freq.set (20.0f, 20000.0f, true, 300);
    // 632.46 is the geometric mean of 20 and 20000, hence halfway along 300 pixels on a log axis.
    EXPECT_EQ (freq.valueToPixel (632.46f), 150);
    EXPECT_EQ (freq.valueToPixel (20000.0f), 300);
    EXPECT_NEAR (freq.pixelToValue (150.0f), 632.46f, 0.01f);

    TsAxis level;
    level.set (-80.0f, 0.0f, false, 100);
    level.setFlip (true);
    EXPECT_EQ (level.valueToPixel (0.0f), 0);
    EXPECT_EQ (level.valueToPixel (-80.0f), 100);
    // Flipped, pixel 25 of 100 lies at 0.75 of the range: -80 + 0.75 * 80 = -20.
    EXPECT_NEAR (level.pixelToValue (25.0f), -20.0f, 1e-5f);

    level.setInvert (true);
    // Inverting mirrors the normalized value, 0.25 to 0.75; the flip, still set, affects pixels
    // only.
    EXPECT_NEAR (level.normToValue (0.25f), -20.0f, 1e-5f);
    level.set (-80.0f, 0.0f, false, 100); // clears invert and flip
    EXPECT_EQ (level.valueToPixel (0.0f), 100);
    // (40 + 80) / 80 = 1.5.
    EXPECT_NEAR (level.valueToNorm (40.0f), 1.5f, 1e-6f); // not clamped

    EXPECT_EQ (roundHalfAway (-0.5), -1);
    EXPECT_EQ (roundHalfAway (0.5), 1);
    EXPECT_EQ (roundHalfAway (-0.49), 0);
}

TEST (MeterValues, LevelFallsToTheFloorWhenNotRefreshed)
{
    TsValidMeterVal level (-96.0f);
    level.clock = fakeClock;
    fakeNow = 10.0;
    // The last reading falls at 10.45, and the loop leaves the clock at 10.5.
    for (int i = 0; i < 10; ++i, fakeNow += 0.05)
        level.set (-20.0f, true);
    EXPECT_EQ (level.get(), -20.0f);
    EXPECT_TRUE (level.takeChanged());
    EXPECT_FALSE (level.takeChanged());

    // It does not renew the level's age either, or the level would be only 0.16 s old at the next
    // look.
    level.set (-3.0f, false); // an invalid reading moves nothing
    EXPECT_EQ (level.get(), -20.0f);
    fakeNow += 0.16; // 0.21 s after the last valid reading
    EXPECT_EQ (level.get(), -96.0f);
    // Falling to the floor counts as a change, though no new reading came in.
    EXPECT_TRUE (level.takeChanged());
}

TEST (MeterValues, PeakHoldsHalfASecondThenFallsAt24DbPerSecond)
{
    TsPeakIndMeterVal peak (-96.0f, 24.0f);
    peak.clock = fakeClock;
    fakeNow = 0.0;
    peak.set (-6.0f, true);
    fakeNow = 0.49;
    EXPECT_EQ (peak.get(), -6.0f);
    // Nor does it restart the hold, which would then last until 0.99 and leave no fall to see at
    // 1.01.
    peak.set (-10.0f, true); // not a new peak
    EXPECT_EQ (peak.get(), -6.0f);
    fakeNow = 0.51; // the fall starts at the first look after the hold
    EXPECT_EQ (peak.get(), -6.0f);
    // Half a second after the look at 0.51: -6 - 0.5 * 24 = -18. Dropping that look would move the
    // start of the fall.
    fakeNow = 1.01;
    EXPECT_NEAR (peak.get(), -18.0f, 1e-3f);
    fakeNow = 10.0;
    EXPECT_EQ (peak.get(), -96.0f);
    // Above the fallen value, so it is a new peak despite being lower than the first.
    peak.set (-50.0f, true); // holding again
    fakeNow = 10.3;
    EXPECT_EQ (peak.get(), -50.0f);
}
