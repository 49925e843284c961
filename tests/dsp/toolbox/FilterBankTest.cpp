/*
 * Checks the filter tables and the parts that run them: the lookup by frequency, the crossfading
 * filter state, the pair of band limits and the monitor that lets the removed band be heard. The
 * table tests compute each response from the coefficients with setDb, without any audio. The
 * processing tests turn a table index into a coefficient set, request it or switch a limit on,
 * feed blocks and compare the output with tone levels or with a separate cascade loaded with the
 * same set. Fades advance with the samples processed, so the block lengths decide which state is
 * seen.
 */
#include "dsp/toolbox/BandLimitMonitor.h"
#include "dsp/toolbox/BandLimitPair.h"
#include "dsp/toolbox/Numeric.h"
#include "tests/support/Signals.h"

#include <gtest/gtest.h>

namespace
{
/// |H| in dB at a normalised frequency (1 = Nyquist), evaluated here in double.
double setDb (const FilterCoeffSet& set, double norm)
{
    // This is the delay z^-1 at the given frequency: norm = 0 gives 1 and norm = 1 gives -1, the
    // Nyquist point.
    const std::complex<double> z = std::polar (1.0, -pi * norm);
    // The sections have a leading coefficient of 1, so the level of the whole filter sits in the
    // gain. Each section takes two consecutive entries in b and two in a.
    std::complex<double> h = set.gain;
    for (int s = 0; s < set.sections; ++s)
        h *= (1.0 + set.b[2 * s] * z + set.b[2 * s + 1] * z * z) / (1.0 + set.a[2 * s] * z + set.a[2 * s + 1] * z * z);
    return toDb (std::abs (h));
}

bool stable (const FilterCoeffSet& set)
{
    for (int s = 0; s < set.sections; ++s)
    {
        const double a1 = set.a[2 * s], a2 = set.a[2 * s + 1];
        // Both poles lie inside the unit circle exactly when these two conditions hold. For a1 =
        // -1.998608 and a2 = 0.999058 the second reads 1.998608 < 1.999058, a narrow margin. The
        // negated form also rejects NaN, for which every comparison is false.
        if (!(std::fabs (a2) < 1.0 && std::fabs (a1) < 1.0 + a2))
            return false;
    }
    return true;
}

const FilterBank& bank (int row)
{
    return *FilterBankList[row].bank;
}
} // namespace

TEST (FilterBank, TableFrequenciesStepByASemitoneFromFiveHertzAtFortyEightKilohertz)
{
    const FilterBank& b = bank (FilterBankRow::Elliptic10);
    // An assertion that stops the test, since the code below reads entry 146 directly.
    ASSERT_EQ (b.count, 147);
    // The frequencies are fractions of Nyquist, and 5 Hz of 24000 is 1 / 4800. Twelve entries make
    // an octave: entry 12 stands for 10 Hz at 48 kHz and entry 146 for about 22988 Hz.
    for (int n = 0; n < b.count; ++n)
        EXPECT_FLOAT_EQ (b.normFreq[n], static_cast<float> (std::pow (2.0, n / 12.0) / 4800.0));
    EXPECT_NEAR (b.normFreq[146], 0.957834, 1e-6);
    EXPECT_EQ (FilterBankMaxSections(), 5);
    EXPECT_STREQ (FilterBankList[0].name, "60 dB/oct, 10th order elliptical");
}

TEST (FilterBank, EllipticSetsKeepTheirRippleEdgeAndStopBand)
{
    struct Shape
    {
        double halfPower, stop; // as multiples of the edge
    };
    // Indexed by the number of sections minus 3. More sections give a steeper filter, so both
    // factors move closer to the edge.
    const Shape shapes[] = { { 1.09, 2.6 }, { 1.04, 1.6 }, { 1.02, 1.25 } };
    const FilterBank& b = bank (FilterBankRow::Elliptic10);
    for (int n = 0; n < b.count; ++n)
    {
        const FilterCoeffSet& lp = b.lowpass[n];
        const FilterCoeffSet& hp = b.highpass[n];
        // The lowest entries make do with fewer sections: 3 below entry 16, 4 below entry 32 and 5
        // from there on.
        const int sections = n < 16 ? 3 : n < 32 ? 4 : 5;
        ASSERT_EQ (lp.sections, sections) << n;
        ASSERT_EQ (hp.sections, sections) << n;
        ASSERT_TRUE (stable (lp)) << n;
        ASSERT_TRUE (stable (hp)) << n;

        const double f = b.normFreq[n];
        // Sweeps the pass band in steps of 1 % up to the edge, starting six octaves below it. The
        // limit is a ripple of 0.1 dB with a sliver for rounding.
        for (double x = f / 64; x <= f; x *= 1.01)
            ASSERT_GT (setDb (lp, x), -0.1001) << n << " " << x;
        for (double x = f; x < 1.0; x *= 1.01)
            ASSERT_GT (setDb (hp, x), -0.1001) << n << " " << x;
        // Half power just above the edge, then the 90 dB stop band: the fewer the sections, the later.
        const Shape shape = shapes[sections - 3];
        EXPECT_GT (setDb (lp, f * 1.0002), -3.0) << n;
        EXPECT_LT (setDb (lp, f * shape.halfPower), -3.0) << n;
        // The high-pass mirrors the low-pass about the edge, so its factors divide where the
        // others multiply.
        EXPECT_GT (setDb (hp, f / 1.0002), -3.0) << n;
        EXPECT_LT (setDb (hp, f / shape.halfPower), -3.0) << n;
        // For the highest entries the stop band would begin above Nyquist, and the loop then runs
        // zero times.
        for (double x = f * shape.stop; x < 1.0; x *= 1.01)
            ASSERT_LT (setDb (lp, x), -89.9) << n << " " << x;
        for (double x = f / shape.stop; x > f / 64; x /= 1.01)
            ASSERT_LT (setDb (hp, x), -89.9) << n << " " << x;
        // Above 1 the response folds back, and setDb would return the level of a mirrored, lower
        // frequency. Hence the check that 1.2 times the edge still fits.
        if (sections == 5 && f * 1.2 < 1.0)
        {
            EXPECT_LT (setDb (lp, f * 1.2), -65.9) << n;
            EXPECT_LT (setDb (hp, f / 1.2), -65.9) << n;
        }
    }
}

TEST (FilterBank, TellingSetsMatchTheirFigures)
{
    struct Figure
    {
        double b1, b2, a1, a2;
    };
    const Figure lowpass[] = {
        { -1.999317, 1, -1.998608, 0.999058 }, { -1.999226, 1, -1.996419, 0.996824 },
        { -1.998930, 1, -1.993342, 0.993653 }, { -1.997766, 1, -1.989435, 0.989613 },
        { -1.983028, 1, -1.986284, 0.986352 },
    };
    const Figure highpass[] = {
        { -1.999718, 1, -1.998654, 0.999081 }, { -1.999752, 1, -1.996092, 0.996565 },
        { -1.999820, 1, -1.990469, 0.991083 }, { -1.999914, 1, -1.973653, 0.974715 },
        { -1.999989, 1, -1.912310, 0.915023 },
    };
    // Entry 60 is five octaves above 5 Hz, that is 160 Hz at 48 kHz.
    const FilterCoeffSet& lp = FilterBankLowpassSet (60);
    const FilterCoeffSet& hp = FilterBankHighpassSet (60);
    // Compared as a ratio because the gain is so small: the absolute 3e-6 used for the other
    // values would let it be wrong by almost 10 %.
    EXPECT_NEAR (lp.gain / 3.12548e-05, 1.0, 1e-3);
    EXPECT_NEAR (hp.gain, 0.927321, 3e-6);
    for (int s = 0; s < 5; ++s)
    {
        EXPECT_NEAR (lp.b[2 * s], lowpass[s].b1, 3e-6) << s;
        // A b2 of exactly 1, with b1 between -2 and 2, puts the zeros on the unit circle, where
        // they cut true nulls into the stop band. Hence no tolerance.
        EXPECT_EQ (lp.b[2 * s + 1], lowpass[s].b2) << s;
        EXPECT_NEAR (lp.a[2 * s], lowpass[s].a1, 3e-6) << s;
        EXPECT_NEAR (lp.a[2 * s + 1], lowpass[s].a2, 3e-6) << s;
        EXPECT_NEAR (hp.b[2 * s], highpass[s].b1, 3e-6) << s;
        EXPECT_EQ (hp.b[2 * s + 1], highpass[s].b2) << s;
        EXPECT_NEAR (hp.a[2 * s], highpass[s].a1, 3e-6) << s;
        EXPECT_NEAR (hp.a[2 * s + 1], highpass[s].a2, 3e-6) << s;
    }
}

TEST (FilterBank, ButterworthSetsAreThreeDbDownAtTheTableFrequency)
{
    struct Row
    {
        int row, order;
    };
    for (const Row r : { Row { FilterBankRow::Butterworth8, 8 }, Row { FilterBankRow::Butterworth6, 6 },
                         Row { FilterBankRow::Butterworth4, 4 } })
    {
        const FilterBank& b = bank (r.row);
        EXPECT_EQ (b.maxSections, r.order / 2);
        for (int n = 0; n < b.count; ++n)
        {
            // The low-pass sets use fewer sections at low frequencies, while the high-pass sets
            // keep the full order. At 48 kHz the borders, entries 48 and 84, are 80 and 640 Hz.
            int lowSections = r.order / 2;
            if (r.order == 8)
                lowSections = n < 48 ? 2 : n < 84 ? 3 : 4;
            if (r.order == 6)
                lowSections = n < 48 ? 2 : 3;
            const FilterCoeffSet& lp = b.lowpass[n];
            const FilterCoeffSet& hp = b.highpass[n];
            ASSERT_EQ (lp.sections, lowSections) << r.order << " " << n;
            ASSERT_EQ (hp.sections, r.order / 2) << r.order << " " << n;
            ASSERT_TRUE (stable (lp) && stable (hp)) << r.order << " " << n;
            // A Butterworth filter of any order is at half power at its corner, 10 log10 (1 / 2) =
            // -3.0103 dB, so the check holds for the shortened sets too.
            EXPECT_NEAR (setDb (lp, b.normFreq[n]), -3.0103, 0.01) << r.order << " " << n;
            EXPECT_NEAR (setDb (hp, b.normFreq[n]), -3.0103, 0.01) << r.order << " " << n;
            // Coefficients 2 and 1 make a double zero at Nyquist; the -2 and 1 of the high-pass
            // make one at DC.
            for (int s = 0; s < lp.sections; ++s)
                ASSERT_TRUE (lp.b[2 * s] == 2.0 && lp.b[2 * s + 1] == 1.0);
            for (int s = 0; s < hp.sections; ++s)
                ASSERT_TRUE (hp.b[2 * s] == -2.0 && hp.b[2 * s + 1] == 1.0);
        }
    }
}

TEST (FilterBank, FindsTheNearestSetAndNeverLeavesTheTable)
{
    const double fs = 48000;
    const FilterBank& b = bank (FilterBankRow::Elliptic10);
    // The midpoint in hertz between 160 and about 169.5, near 164.8. It is a plain average, not a
    // geometric one.
    const double between = (b.normFreq[60] + static_cast<double> (b.normFreq[61])) / 2 * fs / 2;
    const double onEntry = static_cast<double> (b.normFreq[60]) * fs / 2;
    struct Case
    {
        double f;
        int index;
    };
    // A tie goes to the lower entry, and the next double above it to the upper one. Frequencies
    // outside the table, infinities included, are held at its ends, and NaN lands on the last
    // entry, so the result is a valid index in each case.
    for (const Case c : { Case { 5, 0 }, Case { 4, 0 }, Case { 24000, 146 }, Case { between, 60 },
                          Case { std::nextafter (between, 1e9), 61 }, Case { onEntry, 60 }, Case { 160, 60 },
                          Case { -1, 0 }, Case { NAN, 146 }, Case { INFINITY, 146 }, Case { -INFINITY, 0 } })
        EXPECT_EQ (FilterBankFindFreq (b, c.f, fs), c.index) << c.f;
    // The nearest entry for both is 128, at about 8127 Hz.
    EXPECT_EQ (FilterBankFindFreqFirst (8000, fs), FilterBankFindFreqFirst (8100, fs));
}

TEST (FilterBank, ResponseHelpersMultiplyInTheSet)
{
    constexpr int n = 300;
    auto points = FreqRespCreatePoints ({ 48000, 20, 20000, n });
    Buffer<float> values (n);
    // The helper multiplies into what is already there, so the curve has to start from ones.
    FillOnes (values, n);
    FilterBankMulRespLowpass (1000, 48000, points, values, n);
    const int pass = FreqRespGetIndex (500, 20, 20000, n), stop = FreqRespGetIndex (2000, 20, 20000, n);
    // The values are powers, not amplitudes, hence PowerToDb.
    EXPECT_NEAR (PowerToDb (values[pass]), 0.0, 0.11);
    EXPECT_LT (PowerToDb (values[stop]), -85.0);
}

namespace
{
// Two equal channels with the pointer array the processors take. The signals are declared before
// ptr, so they exist when their addresses are taken. A copy of the struct would still point at the
// buffers of its source.
struct Stereo
{
    Signal left, right;
    float* ptr[2];

    explicit Stereo (const Signal& x) : left (x), right (x), ptr { left.data(), right.data() } {}
    OutChannels channels() { return ptr; }
};
} // namespace

TEST (FilterState, ACrossfadeEndsOnTheNewSetInsideALongBlock)
{
    const Signal x = noise (0.1, 3000);
    const FilterCoeffSet& set = FilterBankLowpassSet (100);
    // The reference runs without a fade from sample 0, just as the requested set does inside the
    // state object.
    auto reference = SosCascadeCreate (1, 5);
    SosCascadeLoadDouble (*reference, set);
    Signal expected = x;
    float* e = expected.data();
    SosCascadeProcess (*reference, &e, &e, x.size());

    auto fs = FilterStateCreate (2, 5);
    FilterStateSetFadeLength (*fs, 480);
    FilterStateRequest (*fs, set, true);
    Stereo io (x);
    FilterStateProcess (*fs, io.channels(), io.channels(), x.size());
    for (std::size_t i = 0; i < 480; i += 17)
    {
        // No set was loaded before, so the fade starts from the untouched input and reaches the
        // filter at sample 480.
        const float g = static_cast<float> (i) / 480;
        EXPECT_NEAR (io.left[i], (1 - g) * x[i] + g * expected[i], 5e-6) << i;
    }
    // The fade ends in the middle of the block, and from there the output must be the plain
    // cascade's to the last bit.
    for (std::size_t i = 480; i < x.size(); ++i)
        ASSERT_EQ (io.left[i], expected[i]) << i;
    EXPECT_EQ (io.right, io.left);
}

TEST (FilterState, OnlyTheLastOfTwoRequestsDuringACrossfadeIsCarriedOut)
{
    auto fs = FilterStateCreate (1, 5);
    FilterStateSetFadeLength (*fs, 480);
    FilterStateRequest (*fs, FilterBankLowpassSet (100), true);
    Signal x = noise (0.1, 100);
    float* p = x.data();
    FilterStateProcess (*fs, &p, &p, x.size());
    FilterStateRequest (*fs, FilterBankLowpassSet (110), true);
    FilterStateRequest (*fs, FilterBankLowpassSet (120), true);
    // 480 less the 100 samples done: the two new requests neither restart nor shorten the running
    // fade.
    EXPECT_EQ (fs->remaining, 380);
    // One sample more than the fade needs. The waiting request must not start inside this block,
    // so the last sample is still filtered by set 100.
    Signal rest = noise (0.1, 381);
    p = rest.data();
    FilterStateProcess (*fs, &p, &p, rest.size());
    EXPECT_TRUE (fs->changePending);
    EXPECT_EQ (fs->active->gain, FilterBankLowpassSet (100).gain);
    Signal one (1);
    p = one.data();
    FilterStateProcess (*fs, &p, &p, 1);
    EXPECT_EQ (fs->next->gain, FilterBankLowpassSet (120).gain);
    // The new fade began with this block and has used up its one sample. The request for set 110
    // was replaced and leaves no trace.
    EXPECT_EQ (fs->remaining, 479);
    EXPECT_FALSE (fs->changePending);
}

TEST (BandLimitPair, BothLimitsOffPassTheSignalUntouched)
{
    auto pair = BandLimitPairCreate (2, 48000);
    const Signal x = noise (0.3, 1000);
    Stereo in (x), out (Signal (1000, 0.0f));
    // A newly created pair has both limits off, and must still copy the input when the output is
    // another buffer.
    BandLimitPairProcess (*pair, in.channels(), out.channels(), 1000);
    EXPECT_EQ (out.left, x);
    EXPECT_EQ (out.right, x);
    BandLimitPairProcess (*pair, in.channels(), in.channels(), 1000);
    EXPECT_EQ (in.left, x);
}

TEST (BandLimitPair, LimitsRemoveTheBandOutsideAndKeepTheBandInside)
{
    const double fs = 48000;
    auto pair = BandLimitPairCreate (1, fs);
    // The frequencies are chosen while the limits are off, and the last argument asks for no fade,
    // so the filters are in full effect from the first sample.
    BandLimitPairSetLowpassFreq (*pair, 4000, false);
    BandLimitPairSetHighpassFreq (*pair, 100, false);
    BandLimitPairSetLowpassOn (*pair, true, false);
    BandLimitPairSetHighpassOn (*pair, true, false);
    EXPECT_FALSE (BandLimitPairIsIdle (*pair));

    // One tone below the high-pass limit, one between the limits and one above the low-pass limit.
    Signal x = sine (fs, 30, 0.3, 96000) + sine (fs, 1000, 0.3, 96000) + sine (fs, 9000, 0.3, 96000);
    float* p = x.data();
    BandLimitPairProcess (*pair, &p, &p, x.size());
    // Drops the first second, in which the filters are still settling.
    const Signal tail = slice (x, 48000);
    EXPECT_NEAR (toneDb (tail, fs, 1000), toDb (0.3), 0.11);
    EXPECT_LT (toneDb (tail, fs, 30), toDb (0.3) - 65);
    EXPECT_LT (toneDb (tail, fs, 9000), toDb (0.3) - 65);

    // A small move stays on the same set and asks for nothing.
    BandLimitPairSetLowpassFreq (*pair, 4100, true);
    // At 48 kHz the entry nearest to both 4000 and 4100 Hz lies at about 4064 Hz.
    EXPECT_FALSE (pair->lowpass->changePending);
    EXPECT_EQ (pair->lowpass->remaining, 0);
    // The requested frequency is stored as given, not as the frequency of the table entry.
    EXPECT_EQ (pair->lowpassFreq, 4100.0f);
}

TEST (BandLimitMonitor, ASwitchedLimitFadesItsBandInWhileItsFilterCrossfades)
{
    const double fs = 48000;
    auto mon = BandLimitMonitorCreate (1, fs);
    BandLimitMonitorSetFadeLength (*mon, 480);
    BandLimitMonitorSetLoFreq (*mon, 8000, false);
    BandLimitMonitorSetHiFreq (*mon, 40, false);
    BandLimitMonitorSetLoOn (*mon, false, false);
    BandLimitMonitorSetHiOn (*mon, false, false);
    const Signal x = noise (0.2, 2000);
    Signal off (x.size());
    const float* in = x.data();
    float* out = off.data();
    BandLimitMonitorProcess (*mon, &in, &out, x.size());
    // With its limits off the monitor is silent, the opposite of the pair, which then passes the
    // signal.
    EXPECT_EQ (peak (off), 0.0);

    // The band above 8 kHz: the high-pass set at the low-pass limit's index.
    BandLimitMonitorSetLoOn (*mon, true, true);
    Signal y (x.size());
    // The output pointer still refers to the first buffer and has to be moved to the new one.
    out = y.data();
    BandLimitMonitorProcess (*mon, &in, &out, x.size());
    // The reference starts from empty state at the first sample of the second block, so the
    // monitor's filter must not carry anything over from the block it spent switched off.
    auto reference = SosCascadeCreate (1, 5);
    SosCascadeLoadDouble (*reference, FilterBankHighpassSet (FilterBankFindFreqFirst (8000, fs)));
    Signal hp = x;
    float* h = hp.data();
    SosCascadeProcess (*reference, &h, &h, hp.size());
    for (std::size_t i = 0; i < x.size(); i += 11)
    {
        // Two ramps run together: the filter crossfades from the plain input over 480 samples, and
        // the output level rises over 128. At sample 64 the mix is 0.867 x + 0.133 hp, at half
        // level.
        const double fade = std::min (1.0, i / 480.0), ramp = std::min (1.0, i / 128.0);
        EXPECT_NEAR (y[i], ((1 - fade) * x[i] + fade * hp[i]) * ramp, 1e-5) << i;
    }
}
