#include "dsp/modules/DynCFx.h"

#include "tests/support/AllocationCount.h"
#include "tests/support/Signals.h"

#include <gtest/gtest.h>

namespace
{
/// The circle tangent to both lines at `knee` dB from their corner, found as the meeting point of the normals.
double kneeArc (double slopeBelow, double slopeAbove, double threshold, double knee, double x)
{
    const double l1 = std::hypot (1.0, slopeBelow), l2 = std::hypot (1.0, slopeAbove);
    const double sx = threshold - knee / l1, sy = threshold - knee * slopeBelow / l1;
    const double ex = threshold + knee / l2, ey = threshold + knee * slopeAbove / l2;
    // Normals: (sx, sy) + a (-slopeBelow, 1) = (ex, ey) + b (-slopeAbove, 1).
    const double a = (ex - sx + slopeAbove * (ey - sy)) / (slopeAbove - slopeBelow);
    const double cx = sx - a * slopeBelow, cy = sy + a;
    const double r = std::hypot (sx - cx, sy - cy);
    return cy + std::sqrt (r * r - (x - cx) * (x - cx));
}

struct DynRig
{
    explicit DynRig (float rate = 48000.0f, int channels = 1) : fx (rate, channels), numChannels (channels) {}

    void set (DynParam id, float value) { FxParamSetPending (fx.GetParam (id), value); }

    Signal run (const Signal& x, std::size_t block = 256)
    {
        Signal y (x.size());
        for (std::size_t i = 0; i < x.size(); i += block)
        {
            const std::size_t n = std::min (block, x.size() - i);
            const float* in[] = { x.data() + i, x.data() + i };
            float* out[] = { y.data() + i, scratch.data() };
            scratch.resize (std::max (scratch.size(), n));
            out[1] = scratch.data();
            fx.Run (in, out, n);
        }
        return y;
    }

    DynCFx fx;
    int numChannels;
    Signal scratch = Signal (4096);
};
} // namespace

TEST (DynCFx, CurveFollowsItsLinesAndKnee)
{
    // A gate of ratio 2.5 expands by 2.5 dB per dB below -30 dB; ratio 1 leaves the level alone but for the offset.
    struct Case
    {
        float ratio, threshold, offset, knee, x;
        double expected;
    };
    const Case cases[] = {
        { 1.0f / 2.5f, -30, 0, 0, -40, -55 },   { 1.0f / 2.5f, -30, 0, 0, -20, -20 },
        { 1.0f / 2.5f, -30, 0, 0, -144, -315 }, { 1.0f, -30, 6, 12, -50, -44 },
        { 1.0f, -30, -3, 0, -10, -13 },         { 1.0f / 4.0f, -40, 0, 0, -50, -80 },
        { 4.0f, -20, 0, 0, -10, -17.5 },        { 4.0f, -20, 0, 0, -30, -30 },
    };
    for (const Case& c : cases)
        EXPECT_NEAR (DynCurveEval (DynCurveBuild (c.ratio, c.threshold, c.offset, c.knee), c.x), c.expected, 1e-3)
            << c.ratio << " " << c.x;

    // With a 12 dB knee the arc meets both lines tangentially, 12 dB along each from the corner.
    const DynCurve curve = DynCurveBuild (1.0f / 2.5f, -30, 0, 12);
    const double sx = -30 - 12 / std::hypot (1.0, 2.5), ex = -30 + 12 / std::sqrt (2.0);
    EXPECT_NEAR (curve.kneeStart.x, sx, 1e-4);
    EXPECT_NEAR (curve.kneeEnd.x, ex, 1e-4);
    for (const double x : { sx + 0.01, -33.0, -30.0, -27.0, ex - 0.01 })
        EXPECT_NEAR (DynCurveEval (curve, static_cast<float> (x)), kneeArc (2.5, 1.0, -30, 12, x), 2e-3) << x;
    for (const double edge : { sx, ex })
    {
        const double h = 1e-2;
        const double below = DynCurveEval (curve, static_cast<float> (edge - h));
        const double above = DynCurveEval (curve, static_cast<float> (edge + h));
        const double at = DynCurveEval (curve, static_cast<float> (edge));
        EXPECT_NEAR ((at - below) / h, (above - at) / h, 0.02) << edge; // no corner in the slope
    }
    // Beyond the knee the lines again.
    EXPECT_NEAR (DynCurveEval (curve, -50), -30 + 2.5 * -20, 1e-3);
    EXPECT_NEAR (DynCurveEval (curve, -10), -10, 1e-3);
}

TEST (DynCFx, AttackAndReleaseSettle85PercentInTheirTime)
{
    DynLevelDetector* none = nullptr;
    DynGainEngine e;
    DynGainEngineInit (e, 48000, 1, 0, 1.5f, none);
    EXPECT_EQ (e.hopSamples, 72);
    DynGainEngineSetAttack (e, 2);
    EXPECT_NEAR (e.attackCoef, std::pow (0.15, 0.75), 1e-6);
    EXPECT_NEAR (e.attackCoef, 0.241, 1e-3);
    DynGainEngineSetRelease (e, 15);
    EXPECT_NEAR (std::pow (e.releaseCoef, 10.0), 0.15, 1e-5); // 15 ms are ten hops

    DynGainEngineInit (e, 44100, 1, 0, 1.5f, none);
    EXPECT_EQ (e.hopSamples, 66);
}

TEST (DynCFx, ExpandsASteadyToneBelowTheThreshold)
{
    // Threshold -30 dB, ratio 2.5, no knee: -40 dB loses 15 dB, -20 dB nothing.
    for (const auto& [level, loss] : { std::pair { -40.0, 15.0 }, { -20.0, 0.0 }, { -30.0, 0.0 } })
    {
        DynRig rig;
        const Signal x = sine (48000, 1000, fromDb (level), 48000);
        const Signal y = rig.run (x);
        EXPECT_NEAR (toneDb (slice (y, 24000), 48000, 1000) - toneDb (slice (x, 24000), 48000, 1000), -loss, 0.1)
            << level;
    }
}

TEST (DynCFx, SilenceReadsTheFloorAndIsHeldDown)
{
    DynRig rig;
    rig.run (Signal (4800, 0.0f));
    rig.fx.ReadLevels(); // the meters start afresh
    rig.fx.ReadGains();
    rig.run (Signal (4800, 0.0f));
    const LevelPair levels = rig.fx.ReadLevels();
    EXPECT_EQ (levels.valid, 1);
    EXPECT_FLOAT_EQ (levels.second, -144.0f);
    const LevelPair gains = rig.fx.ReadGains();
    EXPECT_EQ (gains.valid, 1);
    EXPECT_NEAR (gains.first, -144.0, 0.01); // the curve asks for -171 dB; the floor is -144
    EXPECT_EQ (rig.fx.ReadLevels().valid, 0);
    EXPECT_EQ (rig.fx.ReadGains().valid, 0);
}

TEST (DynCFx, KeyModeSevenHoldsTheLevel)
{
    DynRig rig;
    rig.run (sine (48000, 500, 0.5, 4800));
    rig.set (DynParam::KeyMode, 7);
    const Signal quiet = sine (48000, 500, 0.001, 9600);
    const Signal y = rig.run (quiet);
    // The detector still hears the loud tone, so the quiet one passes unattenuated.
    EXPECT_NEAR (toneDb (slice (y, 4800), 48000, 500), toDb (0.001), 0.1);
}

TEST (DynCFx, SwitchingOffCrossfadesToTheDryInput)
{
    DynRig rig;
    const Signal x = sine (48000, 1000, fromDb (-40), 9600);
    rig.run (slice (x, 0, 4800));
    rig.set (DynParam::Enable, 0);
    const Signal y = rig.run (slice (x, 4800));
    // 4 ms = 192 samples of crossfade, then the input itself.
    EXPECT_EQ (slice (y, 192), slice (slice (x, 4800), 192));
    EXPECT_LT (peak (slice (y, 0, 16)), fromDb (-50));
    EXPECT_FALSE (rig.fx.IsEnabled());
}

TEST (DynCFx, ProcessingAndSwitchingAllocateNothing)
{
    DynRig rig;
    rig.run (noise (0.1, 4800));
    AllocationCount count;
    for (int round = 0; round < 3; ++round)
    {
        rig.set (DynParam::Enable, static_cast<float> (round % 2));
        rig.set (DynParam::Lookahead, static_cast<float> (round));
        rig.set (DynParam::Listen, static_cast<float> (round % 2));
        rig.run (noise (0.1, 4800), 100);
    }
    EXPECT_EQ (count.allocations(), 0);
}

TEST (DynCFx, KeyEqualiserShapesWhatTheDetectorHears)
{
    // A -20 dB tone at 100 Hz is above the threshold, but the 1 kHz band-pass of the key hears it far below.
    const Signal x = sine (48000, 100, fromDb (-20), 48000);
    for (const auto& [mode, lossAtLeast] : { std::pair { 0.0f, 0.0 }, { 1.0f, 10.0 } })
    {
        DynRig rig;
        rig.set (DynParam::KeyMode, mode);
        const Signal y = rig.run (x);
        const double loss = toneDb (slice (x, 24000), 48000, 100) - toneDb (slice (y, 24000), 48000, 100);
        if (mode == 0.0f)
            EXPECT_NEAR (loss, 0.0, 0.05);
        else
            EXPECT_GT (loss, lossAtLeast);
    }
}
