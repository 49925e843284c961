/*
 * Measures a comb of second-order sections, one per harmonic of a fundamental, by sending tones
 * through it and comparing their levels before and after. Most tests process a long signal and
 * measure its second half, since narrow notches take a while to settle. Others read the sections'
 * counters, flags and states directly to follow a glide, a crossfade or a bypass sample by sample.
 * The last argument of the setters chooses between a gradual change, spread over the interpolation
 * length, and an immediate one, so the setup calls mostly pass false and the change under test
 * passes true.
 */
#include "dsp/modules/HumComb.h"
#include "tests/support/Signals.h"

#include <gtest/gtest.h>

namespace
{
// Works in place on its own copy, with the same pointer as input and output. It hands over a
// single channel pointer, so the comb must be mono. The comb keeps its state between calls, so
// successive runs act as one continuous stream.
Signal run (HumComb& comb, Signal x)
{
    float* p = x.data();
    HumCombProcess (comb, &p, &p, x.size());
    return x;
}
} // namespace

TEST (HumComb, NotchesTheChosenHarmonicsEachATenthOfAnOctaveWide)
{
    const double fs = 48000;
    auto comb = HumCombCreate (fs, 1, HumCombMode::Notch);
    HumCombSetHarmonics (*comb, 3, false);
    EXPECT_FALSE (EqObjInterpIsBypassed (comb->sections[2]));
    // Sections count from zero: three harmonics occupy 0 to 2, and section 3 is the first one left
    // in bypass.
    EXPECT_TRUE (EqObjInterpIsBypassed (comb->sections[3]));
    for (int k = 0; k < 3; ++k)
    {
        const EqSettings s = EqObjInterpGetParams (comb->sections[k]);
        // No fundamental was set, so this also pins the starting value: 60, 120 and 180 Hz.
        EXPECT_EQ (s.freq, 60.0f * (k + 1));
        EXPECT_EQ (s.q, 0.1f);
    }

    // At 60 Hz a tenth of an octave is about 4.2 Hz, which rings with a time constant near 77 ms.
    // The second that is skipped lasts some 13 of these, enough for the residue to fall below the
    // 60 dB limit.
    const std::size_t n = 96000;
    const Signal y = slice (
        run (*comb, sine (fs, 60, 0.5, n) + sine (fs, 120, 0.5, n) + sine (fs, 180, 0.5, n) + sine (fs, 240, 0.5, n)),
        n / 2);
    for (const double f : { 60.0, 120.0, 180.0 })
        EXPECT_LT (toneDb (y, fs, f), toDb (0.5) - 60) << f;
    // The fourth harmonic is not selected and must survive; the tolerance leaves room for the
    // skirt of the notch at 180 Hz.
    EXPECT_NEAR (toneDb (y, fs, 240), toDb (0.5), 0.5);
}

TEST (HumComb, MoreHarmonicsGlideInFromBypass)
{
    const double fs = 48000;
    auto comb = HumCombCreate (fs, 1, HumCombMode::Notch);
    HumCombSetInterpLength (*comb, 480);
    HumCombSetHarmonics (*comb, 3, false);
    HumCombSetHarmonics (*comb, 5, true);
    for (const int k : { 3, 4 })
    {
        EXPECT_FALSE (EqObjInterpIsBypassed (comb->sections[k]));
        // No sample has been processed yet, so the whole glide is still ahead.
        EXPECT_EQ (comb->sections[k].remaining, 480);
    }
    // 479 samples leave one step of the glide, and the single sample after them must finish it; an
    // error of one in the countdown fails one of the two checks.
    run (*comb, Signal (479));
    EXPECT_FALSE (EqObjInterpIsIdle (comb->sections[4]));
    run (*comb, Signal (1));
    EXPECT_TRUE (EqObjInterpIsIdle (comb->sections[4]));

    const std::size_t n = 96000;
    const Signal y = slice (run (*comb, sine (fs, 240, 0.5, n) + sine (fs, 300, 0.5, n)), n / 2);
    EXPECT_LT (toneDb (y, fs, 240), toDb (0.5) - 60);
    EXPECT_LT (toneDb (y, fs, 300), toDb (0.5) - 60);
}

TEST (HumComb, TenHarmonicsOfTheHighestFundamentalStayBelowNyquistAtEveryRate)
{
    for (const double fs : { 8000.0, 11025.0, 44100.0, 192000.0 })
    {
        auto comb = HumCombCreate (fs, 1, HumCombMode::Notch);
        // The tenth harmonic lands on 2000 Hz, below the 4000 Hz Nyquist limit of the lowest rate,
        // and 3000 Hz still fits there as a tone that must pass.
        HumCombSetFundamental (*comb, 200, false);
        HumCombSetHarmonics (*comb, 10, false);
        const std::size_t n = static_cast<std::size_t> (fs * 2);
        const Signal y = slice (run (*comb, sine (fs, 2000, 0.5, n) + sine (fs, 3000, 0.5, n)), n / 2);
        EXPECT_LT (toneDb (y, fs, 2000), toDb (0.5) - 60) << fs;
        EXPECT_NEAR (toneDb (y, fs, 3000), toDb (0.5), 0.1) << fs;
    }
}

TEST (HumComb, TheBandSumHoldsWhatTheNotchesTakeAway)
{
    const double fs = 48000;
    auto notch = HumCombCreate (fs, 1, HumCombMode::Notch);
    auto band = HumCombCreate (fs, 1, HumCombMode::BandSum);
    for (HumComb* c : { notch.get(), band.get() })
        HumCombSetHarmonics (*c, 2, false);
    const std::size_t n = 96000;
    const Signal x = sine (fs, 60, 0.5, n) + sine (fs, 120, 0.5, n) + sine (fs, 180, 0.5, n) + sine (fs, 1000, 0.5, n);
    const Signal y = slice (run (*band, x), n / 2);
    // The band-passes invert their centres, so the sum is the harmonics themselves, negated.
    EXPECT_NEAR (toneDb (y, fs, 60), toDb (0.5), 0.05);
    EXPECT_NEAR (toneDb (y, fs, 120), toDb (0.5), 0.05);
    // The third harmonic has no section here, so what remains of it leaks through the skirts of
    // the bands at 60 and 120 Hz.
    EXPECT_LT (toneDb (y, fs, 180), toDb (0.5) - 15);
    EXPECT_LT (toneDb (y, fs, 1000), toDb (0.5) - 30);
    const Signal z = slice (run (*notch, x), n / 2);
    // A notch and its band-pass add up to the identity (notch minus band-pass); two of each nearly so.
    EXPECT_LT (peak (z - y - slice (x, n / 2)), 0.05);

    // Off, the band sum is silence.
    HumCombSetBypass (*band, true, false);
    // Bypass means something else in each mode: a notch comb passes its input, while the band sum
    // must give exact zeros even for an input full of harmonics.
    EXPECT_EQ (peak (run (*band, x)), 0.0);
}

TEST (HumComb, ResetDuringACrossfadeJumpsToTheTargetWithSilentStates)
{
    const double fs = 48000;
    auto comb = HumCombCreate (fs, 1, HumCombMode::Notch);
    HumCombSetInterpLength (*comb, 480);
    HumCombSetFundamental (*comb, 50, false);
    HumCombSetFundamental (*comb, 150, true); // three times: a crossfade
    EXPECT_NE (comb->sections[0].flags & EqFlags::Crossfading, 0);
    // 200 of the 480 samples stop the crossfade midway, with noise left in the filter states.
    run (*comb, noise (0.2, 200));
    HumCombReset (*comb);
    EXPECT_TRUE (EqObjInterpIsIdle (comb->sections[0]));
    EXPECT_EQ (EqObjInterpGetParams (comb->sections[0]).freq, 150.0f);
    EXPECT_EQ (comb->sections[0].stateA[0], 0.0);
    EXPECT_EQ (comb->sections[0].stateA[1], 0.0);
    // Silence in must give exact silence out; anything left in a state would ring on here.
    const Signal y = run (*comb, Signal (100));
    EXPECT_EQ (peak (y), 0.0);
}

TEST (HumComb, ASectionComingOutOfBypassTakesTheNewestSettings)
{
    // A change waits while a section fades out; a newer one arrives once the section rests in bypass.
    const double fs = 48000;
    auto comb = HumCombCreate (fs, 1, HumCombMode::Notch);
    HumCombSetInterpLength (*comb, 480);
    HumCombSetHarmonics (*comb, 2, false);
    // Section 1 starts a fade of 480 samples. The 50 Hz request comes after 100 of them and has to
    // wait; after 500 samples the section rests in bypass.
    HumCombSetHarmonics (*comb, 1, true);
    run (*comb, Signal (100));
    HumCombSetFundamental (*comb, 50, true);
    run (*comb, Signal (400));
    EXPECT_TRUE (EqObjInterpIsBypassed (comb->sections[1]));
    HumCombSetFundamental (*comb, 70, true);
    HumCombSetHarmonics (*comb, 2, true);
    run (*comb, Signal (2000));
    // Twice 70 Hz. A section that woke with the request it had kept waiting would show 100 Hz.
    EXPECT_EQ (EqObjInterpGetParams (comb->sections[1]).freq, 140.0f);
}

TEST (HumComb, ASwitchUndoneWithinItsFadeEndsAsTheSettingsSay)
{
    // The second change arrives while the first still fades, so it waits; it must not be lost once the fade ends.
    struct Case
    {
        const char* name;
        void (*set) (HumComb&, bool first); // the change, then its undoing
        double probe;
        // Whether the probe tone must be gone at the end. It also sets the starting state, because
        // each case returns to where it began.
        bool notched;
    };
    const Case cases[] = {
        { "harmonics 3, 2, 3", [] (HumComb& c, bool first) { HumCombSetHarmonics (c, first ? 2 : 3, true); }, 180,
          true },
        { "on, off, on", [] (HumComb& c, bool first) { HumCombSetBypass (c, first, true); }, 60, true },
        { "off, on, off", [] (HumComb& c, bool first) { HumCombSetBypass (c, !first, true); }, 60, false },
    };
    const double fs = 48000;
    const std::size_t n = 48000;
    for (const Case& c : cases)
        for (const int channels : { 1, 2 }) // the stereo comb has its own path for sections at rest
        {
            auto comb = HumCombCreate (fs, channels, HumCombMode::Notch);
            HumCombSetInterpLength (*comb, 480);
            HumCombSetHarmonics (*comb, 3, false);
            HumCombSetBypass (*comb, !c.notched, false);
            std::vector<Signal> x (channels, sine (fs, c.probe, 0.5, n));
            float* p[2];
            const auto process = [&] (std::size_t from, std::size_t count) {
                for (int ch = 0; ch < channels; ++ch)
                    p[ch] = x[ch].data() + from;
                HumCombProcess (*comb, p, p, count);
            };
            process (0, 100);
            c.set (*comb, true);
            process (100, 100);
            // The fade began at sample 100 and would last until 580, so the undoing at 200 falls
            // inside it. The first block of 512 then spans the end of the fade.
            c.set (*comb, false);
            for (std::size_t at = 200; at < n; at += 512)
                process (at, std::min<std::size_t> (512, n - at));

            for (int ch = 0; ch < channels; ++ch)
            {
                const double db = toneDb (slice (x[ch], n / 2), fs, c.probe) - toDb (0.5);
                if (c.notched)
                    EXPECT_LT (db, -60) << c.name << ", " << channels << " channels";
                else
                    EXPECT_NEAR (db, 0, 0.01) << c.name << ", " << channels << " channels";
            }
        }
}
