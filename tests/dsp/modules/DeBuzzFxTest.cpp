/*
 * Runs a comb filter over tones, noise and silence, checking its gains, coefficients and delay in
 * both modes. Settings are left pending and take effect in the next run. Before the first block
 * they apply at once, which is why many tests begin with a run of a single sample; later changes
 * to the frequency or bypass glide in steps of 10 ms, or 480 samples at 48 kHz.
 */
#include "dsp/modules/DeBuzzFx.h"
#include "tests/support/Signals.h"

#include <gtest/gtest.h>

namespace
{
constexpr double fs = 48000.0;

// A mono effect that keeps its state between runs, so successive calls to run form one continuous
// stream.
struct Comb
{
    DeBuzzFx fx;

    explicit Comb (DeBuzzFx::Mode mode, double rate = fs) : fx (static_cast<float> (rate), 1, mode) {}

    // Taken by value because the effect works in place; the caller's signal stays intact for
    // comparison.
    Signal run (Signal x)
    {
        float* p = x.data();
        fx.Run (&p, &p, x.size());
        return x;
    }

    /// The steady gain at one frequency, after the comb has settled.
    double gainDb (double f)
    {
        // The comb is not reset first, so the dropped 12000 samples must also outlast what earlier
        // runs left in it. The tone is made at fs, so a comb built for another rate cannot be
        // measured here.
        const Signal y = run (sine (fs, f, 0.5, 24000));
        return toneDb (slice (y, 12000), fs, f) - toDb (0.5);
    }
};
} // namespace

TEST (DeBuzzFx, RemovalNotchesEveryMultipleAndPassesHalfWay)
{
    Comb comb (DeBuzzFx::Mode::Removal);
    FxParamSetPending (comb.fx.width, 40);
    comb.run (Signal (1));
    // The frequency was never set, so this is the default of 60 Hz: 48000 / 60 = 800 samples.
    EXPECT_EQ (comb.fx.GetDelay(), 800);
    const double g1 = 0.997382;
    EXPECT_NEAR (comb.fx.GetCoeffs().g, 0.1228, 1e-4);
    EXPECT_NEAR (comb.fx.GetCoeffs().g, std::pow (g1, 800), 1e-3);
    // This equals (1 + 0.1228) / 2, which brings the gain half way between the notches to 1.
    EXPECT_NEAR (comb.fx.GetCoeffs().s, 0.5614, 1e-4);

    // A multiple of 60 Hz fits whole periods into 800 samples, ten of them at 600 Hz, so the
    // delayed copy cancels the input.
    for (const double f : { 60.0, 120.0, 180.0, 600.0, 1200.0 })
        EXPECT_LT (comb.gainDb (f), -60.0) << f;
    // These fit an odd number of half periods, 1.5 at 90 Hz, so the delayed copy arrives inverted.
    for (const double f : { 30.0, 90.0, 150.0, 630.0, 1230.0 })
        EXPECT_NEAR (comb.gainDb (f), 0.0, 0.01) << f;

    // DC is a multiple too.
    const Signal y = comb.run (Signal (24000, 0.5f));
    EXPECT_LT (std::fabs (y.back()), 1e-6);
}

TEST (DeBuzzFx, ComplementPassesTheTeethAndIsNotTheRest)
{
    Comb comb (DeBuzzFx::Mode::Complement);
    FxParamSetPending (comb.fx.width, 40);
    comb.run (Signal (1));
    // Here it is 1 - 0.1228, which gives the teeth a gain of 1.
    EXPECT_NEAR (comb.fx.GetCoeffs().s, 0.8772, 1e-4);
    EXPECT_EQ (comb.fx.GetCoeffs().c, 0.0f);
    for (const double f : { 60.0, 120.0, 600.0 })
        EXPECT_NEAR (comb.gainDb (f), 0.0, 0.01) << f;
    // Half way, the gain is 0.8772 / 1.1228 = 0.7812. Removal passes these frequencies in full, so
    // the two modes do not add up to the input.
    for (const double f : { 30.0, 90.0, 630.0 })
        EXPECT_NEAR (comb.gainDb (f), toDb (0.7812), 0.01) << f;
}

TEST (DeBuzzFx, BypassGlidesForTenMillisecondsThenCopiesOrSilences)
{
    for (const auto mode : { DeBuzzFx::Mode::Removal, DeBuzzFx::Mode::Complement })
    {
        Comb comb (mode);
        FxParamSetPending (comb.fx.width, 40);
        comb.run (sine (fs, 60, 0.5, 4800));
        FxParamSetPending (comb.fx.bypass, 1);
        const Signal x = sine (fs, 60, 0.5, 4800) + noise (0.1, 4800);
        const Signal y = comb.run (x);
        EXPECT_TRUE (comb.fx.IsBypassed());
        // Still the comb during the glide (float steps, so within a few millionths of its end), then exactly the
        // input or nothing.
        const bool removal = mode == DeBuzzFx::Mode::Removal;
        EXPECT_NE (y[100], removal ? x[100] : 0.0f);
        // Equality is exact although the coefficients below only come within 1e-5 of their ends,
        // so after 480 samples the output must no longer depend on them.
        EXPECT_EQ (slice (y, 480), removal ? slice (x, 480) : Signal (4320, 0.0f));
        const DeBuzzFx::Coeffs end = comb.fx.GetCoeffs();
        EXPECT_NEAR (end.g, 0.0, 1e-5);
        EXPECT_NEAR (end.c, 0.0, 1e-5);
        EXPECT_NEAR (end.s, removal ? 1.0 : 0.0, 1e-5);
    }
}

TEST (DeBuzzFx, ComingBackFromBypassBringsNoOldAudio)
{
    Comb comb (DeBuzzFx::Mode::Complement);
    comb.run (sine (fs, 60, 0.5, 4800));
    FxParamSetPending (comb.fx.bypass, 1);
    comb.run (sine (fs, 60, 0.5, 4800));
    comb.run (Signal (4800));
    FxParamSetPending (comb.fx.bypass, 0);
    // With silence going in, anything other than an exact zero would be audio held from before the
    // bypass.
    EXPECT_EQ (peak (comb.run (Signal (4800))), 0.0);
}

TEST (DeBuzzFx, AFrequencyChangeFadesOutMovesTheDelayAndFadesBackIn)
{
    Comb comb (DeBuzzFx::Mode::Removal);
    FxParamSetPending (comb.fx.width, 40);
    comb.run (Signal (1));
    FxParamSetPending (comb.fx.frequency, 50);

    // The first 480 samples only fade out. The delay must still be 800 at their end, because
    // moving it earlier would jump within audible comb output.
    comb.run (sine (fs, 60, 0.5, 480));
    EXPECT_EQ (comb.fx.GetDelay(), 800);
    EXPECT_NEAR (comb.fx.GetCoeffs().g, 0.0, 1e-5);
    EXPECT_NEAR (comb.fx.GetCoeffs().c, 0.0, 1e-5);

    comb.run (sine (fs, 60, 0.5, 480));
    EXPECT_EQ (comb.fx.GetDelay(), 960);
    // The feedback must be the one for 960 samples, not the one that went with 800.
    EXPECT_NEAR (comb.fx.GetCoeffs().g, DeBuzzFeedback (40, fs, 960), 1e-5);
    EXPECT_NEAR (comb.fx.GetCoeffs().c, -1.0, 1e-5);
    // 100 Hz is a multiple of 50 but not of 60, so only the moved comb notches it.
    EXPECT_LT (comb.gainDb (100), -60.0);
}

TEST (DeBuzzFx, AFrequencyChangedLiveEndsAsAFreshCombAtTheNewFrequency)
{
    // The feedback is g1 to the power of the delay, so it must follow the delay.
    struct Case
    {
        const char* name;
        DeBuzzFx::Mode mode;
        float from, to;
        bool afterReset; // the change applies at once, before the comb runs again
    };
    // The cases lengthen the delay (800 to 2400) and shorten it (960 to 240). Feedback left over
    // from 800 samples would be 0.1228 where 2400 needs about 0.0019.
    const Case cases[] = {
        { "removal, 60 to 20 Hz", DeBuzzFx::Mode::Removal, 60, 20, false },
        { "complement, 60 to 20 Hz", DeBuzzFx::Mode::Complement, 60, 20, false },
        { "removal, 50 to 200 Hz", DeBuzzFx::Mode::Removal, 50, 200, false },
        { "removal, 60 to 20 Hz after a reset", DeBuzzFx::Mode::Removal, 60, 20, true },
    };
    for (const Case& c : cases)
    {
        Comb live (c.mode), fresh (c.mode);
        for (Comb* comb : { &live, &fresh })
            FxParamSetPending (comb->fx.width, 40);
        FxParamSetPending (live.fx.frequency, c.from);
        FxParamSetPending (fresh.fx.frequency, c.to);
        // Only the live comb hears noise here; the fresh one gets a single sample, enough to apply
        // its settings without a fade.
        live.run (noise (0.1, 4800, 3));
        fresh.run (Signal (1));
        if (c.afterReset)
            live.fx.Reset();
        FxParamSetPending (live.fx.frequency, c.to);
        live.run (noise (0.1, 4800, 5)); // the fades take 20 ms

        const DeBuzzFx::Coeffs a = live.fx.GetCoeffs(), b = fresh.fx.GetCoeffs();
        EXPECT_EQ (live.fx.GetDelay(), fresh.fx.GetDelay()) << c.name;
        EXPECT_NEAR (a.g, b.g, 1e-5) << c.name;
        EXPECT_NEAR (a.c, b.c, 1e-5) << c.name;
        EXPECT_NEAR (a.s, b.s, 1e-5) << c.name;
        // What is left of the different histories dies away within the first half second.
        const Signal x = noise (0.1, 48000, 7);
        // Both combs get the same noise, so their difference shows only what their pasts left
        // behind.
        EXPECT_LT (peak (slice (live.run (x) - fresh.run (x), 24000)), 1e-4) << c.name;
    }
}

TEST (DeBuzzFx, TheLowestFrequencyFillsTheDelayLine)
{
    Comb comb (DeBuzzFx::Mode::Removal, 44100);
    FxParamSetPending (comb.fx.frequency, 20);
    comb.run (Signal (1));
    // 44100 / 20 = 2205 samples, of which a 40 Hz tone fills exactly two periods.
    EXPECT_EQ (comb.fx.GetDelay(), 2205);
    Signal x = sine (44100, 40, 0.5, 44100);
    float* p = x.data();
    comb.fx.Run (&p, &p, x.size());
    EXPECT_LT (toneDb (slice (x, 22050), 44100, 40), toDb (0.5) - 40);
}
