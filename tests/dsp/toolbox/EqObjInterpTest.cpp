/*
 * Drives the equaliser object through parameter, type and bypass changes and checks whether it
 * interpolates its coefficients or crossfades two filters, and where it ends. An Eq applies its
 * starting settings without a transition and then sets a length of 480 samples, so later changes
 * requested with a last argument of true are gradual. Transitions advance as samples are
 * processed, so a test requests a change first, then feeds blocks through run and compares
 * coefficients or output with BiquadDesign and BiquadProcess.
 */
#include "dsp/toolbox/EqObjInterp.h"
#include "dsp/toolbox/Biquad.h"
#include "tests/dsp/toolbox/ExpectCoeffs.h"
#include "tests/support/Signals.h"

#include <gtest/gtest.h>

namespace
{
constexpr float fs = 48000.0f;
constexpr int length = 480;

EqSettings peak (float f, float gainDb, float q = 1.0f)
{
    // The fields are positional and q comes before the gain, the reverse of the parameter order:
    // peak (100, 6) gives { 48000, 100, 1, 6, 1 }.
    return { fs, f, q, gainDb, 1.0f };
}

struct Eq
{
    Owned<EqObjInterp> eq;

    explicit Eq (const EqSettings& start, int type = EqType::Peaking, int channels = 1)
        : eq (EqObjInterpCreate (type, channels))
    {
        // Applied with the transition flag off, so that a test begins from a settled filter and
        // not from a fade towards it.
        EqObjInterpSet (*eq, start, type, false);
        EqObjInterpSetInterpLength (*eq, length);
    }

    // Processes in place, so x is overwritten. The result is true while a transition is still
    // running after the block.
    bool run (Signal& x)
    {
        float* p = x.data();
        return EqObjInterpProcess (*eq, &p, &p, x.size());
    }

    bool crossfading() const { return (eq->flags & EqFlags::Crossfading) != 0; }
};
} // namespace

TEST (EqObjInterp, BigStepsCrossfadeAndSmallOnesInterpolate)
{
    struct Case
    {
        EqSettings from, to;
        bool crossfade;
    };
    // The pairs sit on both sides of each limit: a frequency ratio of 2.5 crossfades and 1.8 does
    // not, a gain step of exactly 12 dB still interpolates and 12.1 does not, and a q ratio of 1.5
    // interpolates while 1.6 crossfades.
    const Case cases[] = {
        { peak (100, 6), peak (250, 6), true },
        { peak (100, 6), peak (180, 6), false },
        { peak (1000, 0), peak (1000, 12), false },
        { peak (1000, 0), peak (1000, 12.1f), true },
        { peak (1000, 0, 1), peak (1000, 0, 1.5f), false },
        { peak (1000, 0, 1), peak (1000, 0, 1.6f), true },
    };
    for (const Case& c : cases)
    {
        Eq e (c.from);
        EqObjInterpSetParams (*e.eq, c.to, true);
        EXPECT_EQ (e.crossfading(), c.crossfade) << c.to.freq << " " << c.to.gainDb;
        EXPECT_EQ (e.eq->remaining, length);
    }

    Eq typeChange (peak (1000, 6));
    // Frequency, gain and q stay the same here, so the new type alone must cause the crossfade.
    EqObjInterpSetType (*typeChange.eq, EqType::Notch, true);
    EXPECT_TRUE (typeChange.crossfading());
}

TEST (EqObjInterp, TransitionsTakeTheirLengthAndEndExactlyOnTheDesign)
{
    // From 100 Hz, 180 takes the interpolating path and 400 the crossfading one, so both endings
    // are tried.
    for (const float to : { 180.0f, 400.0f })
    {
        Eq e (peak (100, 6));
        EqObjInterpSetParams (*e.eq, peak (to, 6), true);
        // One sample short of the length: the transition must still be running, and the single
        // sample below must finish it.
        Signal x = noise (0.1, length - 1);
        EXPECT_TRUE (e.run (x));
        EXPECT_EQ (EqObjInterpGetParams (*e.eq).freq, to);
        Signal one (1);
        EXPECT_FALSE (e.run (one));
        EXPECT_TRUE (EqObjInterpIsIdle (*e.eq));
        // The target is designed afresh, so rounding error gathered over 480 steps would show up
        // here.
        expectCoeffs (e.eq->current, BiquadDesign (EqType::Peaking, peak (to, 6)));
    }
}

TEST (EqObjInterp, ACrossfadeBlendsTheTwoFiltersLinearly)
{
    // From a cut to a boost at another frequency: every output sample is the weighted sum of both filters.
    const Signal x = noise (0.1, length + 100);
    const BiquadCoeffs a = BiquadDesign (EqType::Peaking, peak (200, -12));
    const BiquadCoeffs b = BiquadDesign (EqType::Peaking, peak (2000, 12));
    Signal ya (x.size()), yb (x.size());
    double sa[2] {}, sb[2] {};
    // The old filter runs over the whole signal, because its state at sample 100 must carry the
    // history that the warm block gives the object.
    BiquadProcess (x.data(), ya.data(), x.size(), a, sa);

    Eq e (peak (200, -12));
    Signal warm = slice (x, 0, 100);
    e.run (warm);
    EqObjInterpSetParams (*e.eq, peak (2000, 12), true);
    Signal y = slice (x, 100);
    e.run (y);
    // The incoming filter starts from zero state at the moment of the change, so its reference
    // begins at sample 100 too.
    BiquadProcess (x.data() + 100, yb.data() + 100, length, b, sb);
    for (std::size_t i = 0; i < length; i += 37)
    {
        // The weight starts at 0, so the first sample is purely the old filter; at i = 240 it
        // would be one half.
        const double g = static_cast<double> (i) / length;
        EXPECT_NEAR (y[i], (1 - g) * ya[100 + i] + g * yb[100 + i], 2e-6) << i;
    }
}

TEST (EqObjInterp, ChangesDuringATransitionWaitAndOnlyTheLastOfAKindIsKept)
{
    Eq e (peak (1000, 0));
    EqObjInterpSetParams (*e.eq, peak (1000, 3), true);
    Signal x = noise (0.1, 100);
    e.run (x);
    EqObjInterpSetParams (*e.eq, peak (1000, 6), true);
    EqObjInterpSetParams (*e.eq, peak (1000, 9), true);
    // The parameters reported are those of the running transition, not of a change that waits.
    EXPECT_EQ (EqObjInterpGetParams (*e.eq).gainDb, 3.0f);

    Signal rest = noise (0.1, length - 100);
    e.run (rest);
    // Idle although the 9 dB change still waits: a waiting change is not started at the end of the
    // block that finishes the first.
    EXPECT_TRUE (EqObjInterpIsIdle (*e.eq));
    expectCoeffs (e.eq->current, BiquadDesign (EqType::Peaking, peak (1000, 3)));

    // The next block starts the waiting change, with interpolation.
    Signal next = noise (0.1, 10);
    EXPECT_TRUE (e.run (next));
    EXPECT_EQ (EqObjInterpGetParams (*e.eq).gainDb, 9.0f);
    // From 3 to 9 dB is a step of 6, within the 12 dB that interpolation covers.
    EXPECT_FALSE (e.crossfading());
}

TEST (EqObjInterp, WithoutALengthEveryChangeAppliesAtOnce)
{
    Eq e (peak (1000, 0));
    // Overrides the length given by Eq. The fivefold frequency step below would otherwise
    // crossfade.
    EqObjInterpSetInterpLength (*e.eq, 0);
    EqObjInterpSetParams (*e.eq, peak (5000, 12), true);
    EXPECT_TRUE (EqObjInterpIsIdle (*e.eq));
    expectCoeffs (e.eq->current, BiquadDesign (EqType::Peaking, peak (5000, 12)));
    EqObjInterpSetBypass (*e.eq, true, true);
    EXPECT_TRUE (EqObjInterpIsBypassed (*e.eq));
    expectCoeffs (e.eq->current, biquadIdentity);
}

TEST (EqObjInterp, BypassCrossfadesToTheIdentityAndBackByInterpolation)
{
    const EqSettings notch { fs, 60, 0.1f, 0, 1 };
    Eq e (notch, EqType::Notch);
    EqObjInterpSetBypass (*e.eq, true, true);
    EXPECT_TRUE (e.crossfading());
    // Bypass is reported once the fade to the identity is over, not when it is requested.
    EXPECT_FALSE (EqObjInterpIsBypassed (*e.eq));
    Signal x = sine (fs, 60, 0.5, length);
    e.run (x);
    EXPECT_TRUE (EqObjInterpIsBypassed (*e.eq));
    Signal passed = sine (fs, 60, 0.5, 480);
    const Signal before = passed;
    e.run (passed);
    // Exact equality: a bypassed filter must hand the samples through bit for bit.
    EXPECT_EQ (passed, before);

    EqObjInterpSetBypass (*e.eq, false, true);
    // On the way back the bypass state ends at once, while the coefficients are still moving.
    EXPECT_FALSE (EqObjInterpIsBypassed (*e.eq));
    EXPECT_FALSE (e.crossfading());
    Signal y = sine (fs, 60, 0.5, 48000);
    e.run (y);
    expectCoeffs (e.eq->current, BiquadDesign (EqType::Notch, notch));
    // The first half second is left out, so the transition and the ringing of the notch do not
    // count.
    EXPECT_LT (toneDb (slice (y, 24000), fs, 60), toDb (0.5) - 60);
}

TEST (EqObjInterp, ResetDuringACrossfadeJumpsToTheTargetWithSilentStates)
{
    Eq e (peak (100, 6), EqType::Peaking, 2);
    EqObjInterpSetParams (*e.eq, peak (1000, -6), true);
    Signal a = noise (0.1, 200), b = noise (0.1, 200, 2);
    float* p[2] = { a.data(), b.data() };
    // Stops 200 samples into a 480-sample crossfade, so the next change has to wait and the reset
    // meets both.
    EqObjInterpProcess (*e.eq, p, p, 200);
    EqObjInterpSetParams (*e.eq, peak (3000, 3), true);
    EqObjInterpReset (*e.eq);
    // The waiting change is applied too, without a transition.
    EXPECT_TRUE (EqObjInterpIsIdle (*e.eq));
    EXPECT_EQ (e.eq->remaining, 0);
    expectCoeffs (e.eq->current, BiquadDesign (EqType::Peaking, peak (3000, 3)));
    // Two channels with two state values each.
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ (e.eq->stateA[i], 0.0);
}
