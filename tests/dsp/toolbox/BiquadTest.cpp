/*
 * Checks filter designs against their own transfer function, then checks the processing kernels
 * against the designs. The helpers evaluate a coefficient set on the unit circle, so gains, band
 * edges and phase can be tested without running audio. The kernel tests filter real signals,
 * whole, in pieces and as a cascade, and require the same samples from the different routes. The
 * last tests cover the logarithmic frequency axis and the power curves that filters multiply into
 * a shared array.
 */
#include "dsp/toolbox/Biquad.h"
#include "dsp/toolbox/FreqResp.h"
#include "dsp/toolbox/Numeric.h"
#include "tests/dsp/toolbox/ExpectCoeffs.h"
#include "tests/support/Signals.h"

#include <gtest/gtest.h>

namespace
{
constexpr double fs = 48000.0;

std::complex<double> response (const BiquadCoeffs& k, double rate, double f)
{
    // This is the delay of one sample, the inverse of the usual z, so the coefficients multiply
    // its rising powers. The leading denominator coefficient is taken as 1.
    const std::complex<double> z = std::polar (1.0, -twoPi * f / rate);
    return (k.b0 + k.b1 * z + k.b2 * z * z) / (1.0 + k.a1 * z + k.a2 * z * z);
}

double responseDb (const BiquadCoeffs& k, double f, double rate = fs)
{
    return toDb (std::abs (response (k, rate, f)));
}

/// Where the response crosses half power between a pass-band point and the centre of a notch.
double halfPowerPoint (const BiquadCoeffs& k, double pass, double stop)
{
    // Bisection: one end stays above half power and the other below, whichever of them is the
    // higher frequency, so the same loop finds both the lower and the upper edge. 200 halvings
    // exhaust the precision of a double.
    for (int i = 0; i < 200; ++i)
    {
        const double mid = (pass + stop) / 2;
        (std::norm (response (k, fs, mid)) > 0.5 ? pass : stop) = mid;
    }
    return pass;
}

bool isStable (const BiquadCoeffs& k)
{
    // Both poles lie inside the unit circle exactly when these two conditions hold. A double pole
    // at 0.9 has a1 = -1.8 and a2 = 0.81, and passes because 1.8 < 1.81.
    return std::fabs (k.a2) < 1.0 && std::fabs (k.a1) < 1.0 + k.a2;
}

// Fills the fields in the order rate, frequency, q, gain in dB and linear scale. The rate is the
// shared one, and the values are narrowed to float, which limits how closely such a design can
// match one made from doubles.
EqSettings settings (double f, double q, double gainDb, double scale = 1.0)
{
    return { static_cast<float> (fs), static_cast<float> (f), static_cast<float> (q), static_cast<float> (gainDb),
             static_cast<float> (scale) };
}
} // namespace

TEST (Biquad, DegenerateRequestsGiveTheIdentityOrAPlainGain)
{
    // A type number outside the known ones ignores the settings, even the 6 dB of gain.
    expectCoeffs (BiquadDesign (12, settings (1000, 1, 6)), biquadIdentity);
    expectCoeffs (BiquadDesign (-1, settings (1000, 1, 6)), biquadIdentity);
    // A lowpass at or above Nyquist has nothing left to remove and a highpass at or below zero
    // likewise, so the scale alone remains in b0.
    expectCoeffs (BiquadDesignLopass (fs, fs / 2, 0.5), { 0.5, 0, 0, 0, 0 });
    expectCoeffs (BiquadDesignLopass (fs, 30000, 0.5), { 0.5, 0, 0, 0, 0 });
    expectCoeffs (BiquadDesignHipass (fs, 0, 0.25), { 0.25, 0, 0, 0, 0 });
    expectCoeffs (BiquadDesignHipass (fs, -5, 0.25), { 0.25, 0, 0, 0, 0 });
    // Unstable or degenerate designs fall back to the identity.
    expectCoeffs (BiquadDesignPeaking (fs, 0, 1, 6, 1), biquadIdentity);
    // Frequency and width are ordinary here; the extreme cut alone triggers the fallback.
    expectCoeffs (BiquadDesignPeaking (fs, 1000, 1, -1000, 1), biquadIdentity);
    expectCoeffs (BiquadDesignNotch (fs, 0, 0.1, 1), biquadIdentity);
    expectCoeffs (BiquadDesignBandpass (fs, 0, 0.1, 1), biquadIdentity);
}

TEST (Biquad, PassFiltersHaveTheirGainsAtTheEnds)
{
    for (const double f : { 100.0, 1000.0, 10000.0 })
    {
        const BiquadCoeffs lo = BiquadDesignLopass (fs, f, 0.5);
        EXPECT_NEAR (std::abs (response (lo, fs, 0)), 0.5, 1e-9) << f;
        EXPECT_NEAR (std::abs (response (lo, fs, fs / 2)), 0.0, 1e-9) << f;
        // This type takes its level from the linear scale, not from the gain in dB, which stays
        // zero along with q.
        const BiquadCoeffs lo2 = BiquadDesign (EqType::Lopass2, settings (f, 0, 0, 2.0));
        EXPECT_NEAR (std::abs (response (lo2, fs, 0)), 2.0, 1e-9) << f;
        const BiquadCoeffs hi = BiquadDesignHipass (fs, f, 2.0);
        EXPECT_NEAR (std::abs (response (hi, fs, fs / 2)), 2.0, 1e-9) << f;
        EXPECT_NEAR (std::abs (response (hi, fs, 0)), 0.0, 1e-9) << f;
        for (const auto& k : { lo, lo2, hi })
            EXPECT_TRUE (isStable (k));
    }
    // The pole sits at the cutoff over root two, as a one-pole radius.
    const BiquadCoeffs lo = BiquadDesignLopass (fs, fs / 4 * std::sqrt (2.0), 1);
    // The cutoff is chosen so that, divided by root two, it falls on a quarter of the rate, where
    // the cosine is zero. The one-pole radius 2 - cos w - sqrt((2 - cos w)^2 - 1) then becomes 2 -
    // sqrt(3), about 0.268, and a double pole there gives a2 its square, about 0.0718.
    EXPECT_NEAR (lo.a2, std::pow (2 - std::sqrt (3.0), 2), 1e-12);
}

TEST (Biquad, PeakingHasItsGainAtTheCentreAndUnityAtTheEnds)
{
    for (const double gain : { -12.0, -3.0, 6.0, 15.0 })
    {
        const BiquadCoeffs k = BiquadDesign (EqType::Peaking, settings (2000, 1.0, gain));
        EXPECT_NEAR (responseDb (k, 2000), gain, 1e-6);
        EXPECT_NEAR (responseDb (k, 0), 0.0, 1e-6);
        EXPECT_NEAR (responseDb (k, fs / 2), 0.0, 1e-6);
    }
    // At 0 dB the peak must vanish at every probed frequency, not just at the centre and the ends.
    const BiquadCoeffs flat = BiquadDesign (EqType::Peaking, settings (2000, 1.0, 0));
    for (const double f : { 20.0, 1000.0, 2000.0, 15000.0 })
        EXPECT_NEAR (responseDb (flat, f), 0.0, 1e-9);
}

TEST (Biquad, NotchIsDeepAtTheCentreAndThreeDbDownAtItsBandEdges)
{
    for (const double bw : { 0.05, 0.1, 0.2, 1.0 })
        for (const double f : { 60.0, 600.0, 6000.0 })
        {
            const BiquadCoeffs k = BiquadDesignNotch (fs, f, bw, 1.0);
            EXPECT_LT (responseDb (k, f), -100.0);
            // The half-power points lie the band apart: f x 2^(bw/2) - f / 2^(bw/2).
            const double edge = std::pow (2.0, bw / 2);
            // One search starts from DC and the other from Nyquist, both closing in on the centre.
            // For one octave at 600 Hz the edges must lie 848.5 - 424.3 = 424.3 Hz apart.
            const double lower = halfPowerPoint (k, 0, f), upper = halfPowerPoint (k, fs / 2, f);
            EXPECT_NEAR ((upper - lower) / (f * edge - f / edge), 1.0, 1e-6) << bw << " " << f;
            // The width is held tightly, but the edges need not sit symmetrically around the
            // centre on a log axis, hence the wider tolerance.
            EXPECT_NEAR (lower * upper / (f * f), 1.0, 0.05);
            EXPECT_NEAR (responseDb (k, 0), 0.0, 1e-9);
            EXPECT_TRUE (isStable (k));
        }

    // No bandwidth means a cent; a band whose upper edge would pass Nyquist is narrowed to end there.
    expectCoeffs (BiquadDesignNotch (fs, 1000, 0, 1), BiquadDesignNotch (fs, 1000, 0.00083333335f, 1));
    // Here pi / w is 24000 / 16000 = 1.5, so the widest band allowed is 2 x log2(1.5), about 1.17
    // octaves. Half of that above 16 kHz ends at 24 kHz, which is why a request for 4 octaves
    // gives the same coefficients.
    const double w = twoPi * 16000 / fs;
    expectCoeffs (BiquadDesignNotch (fs, 16000, 4, 1), BiquadDesignNotch (fs, 16000, 2 * std::log2 (pi / w), 1));
}

TEST (Biquad, BandpassInvertsItsCentre)
{
    const BiquadCoeffs k = BiquadDesign (EqType::Bandpass, settings (1000, 0.5, 0, 0.5));
    // Compared as a complex number, because a magnitude would hide the sign: code that combines a
    // notch with its band-pass depends on it.
    const auto centre = response (k, fs, 1000);
    EXPECT_NEAR (centre.real(), -0.5, 1e-9);
    EXPECT_NEAR (centre.imag(), 0.0, 1e-9);
    EXPECT_NEAR (std::abs (response (k, fs, 0)), 0.0, 1e-12);
}

TEST (Biquad, ShelvesReachTheirGainAndHalfItAtTheCorner)
{
    const BiquadCoeffs lo = BiquadDesign (EqType::LoShelf, settings (1000, 0, 6));
    EXPECT_NEAR (responseDb (lo, 10), 6.0, 0.01);
    EXPECT_NEAR (responseDb (lo, 1000), 3.0, 0.01);
    EXPECT_NEAR (responseDb (lo, 20000), 0.0, 0.01);

    const BiquadCoeffs hi = BiquadDesign (EqType::HiShelf, settings (1000, 0, -9));
    EXPECT_NEAR (responseDb (hi, 10), 0.0, 0.01);
    // The corner carries half the gain in decibels, not in amplitude: -4.5 of -9 dB, as 3 of 6 dB
    // above.
    EXPECT_NEAR (responseDb (hi, 1000), -4.5, 0.01);
    EXPECT_NEAR (responseDb (hi, 23000), -9.0, 0.05);

    // A resonant shelf overshoots; the vintage ones keep their end gains.
    const BiquadCoeffs res = BiquadDesign (EqType::ResLoShelf, settings (1000, 2.0, 6));
    EXPECT_GT (responseDb (res, 700), responseDb (lo, 700) + 0.5);
    for (const int type : { EqType::VintLoShelf, EqType::VintHiShelf })
        for (const double gain : { -10.0, 8.0 })
        {
            const BiquadCoeffs v = BiquadDesign (type, settings (1000, 1.0, gain));
            EXPECT_TRUE (isStable (v));
            // Selects the end that carries the gain: 1 Hz for the low shelf, Nyquist for the high
            // one. The opposite end must stay at 0 dB.
            const bool low = type == EqType::VintLoShelf;
            EXPECT_NEAR (responseDb (v, low ? 1 : fs / 2), gain, 0.05);
            EXPECT_NEAR (responseDb (v, low ? fs / 2 : 1), 0.0, 0.05);
        }
}

TEST (Biquad, KernelsFilterAsTheResponseSaysAndInPieces)
{
    const BiquadCoeffs k = BiquadDesignPeaking (fs, 1000, 1, 10, 1);
    const Signal x = sine (fs, 1000, 0.1, 48000) + sine (fs, 5000, 0.1, 48000);
    Signal y (x.size());
    double state[2] {};
    BiquadProcess (x.data(), y.data(), x.size(), k, state);
    // The first half second is dropped so that the onset of the filter does not disturb the level
    // reading.
    const Signal tail = slice (y, 24000);
    EXPECT_NEAR (toneDb (tail, fs, 1000), toDb (0.1) + responseDb (k, 1000), 0.02);
    EXPECT_NEAR (toneDb (tail, fs, 5000), toDb (0.1) + responseDb (k, 5000), 0.02);

    // Two channels in place, in uneven pieces, give the single-channel result.
    Signal a = x, b = x;
    const float* in[2] = { a.data(), b.data() };
    float* out[2] = { a.data(), b.data() };
    // Two values for each of the two channels.
    double states[4] {};
    for (const std::size_t piece : { 1u, 3u, 500u, 47496u })
        BiquadProcessMulti (2, in, out, piece, k, states);
    EXPECT_EQ (a, y);
    EXPECT_EQ (b, y);
}

TEST (Biquad, ACascadeInOnePassGivesSectionAfterSectionToTheBit)
{
    // Up to eleven notches: groups of five and of fewer, on channels that differ, in place and in pieces.
    BiquadCoeffs k[11];
    for (int s = 0; s < 11; ++s)
        k[s] =
            BiquadDesign (EqType::Notch, { static_cast<float> (fs), 50.0f * static_cast<float> (s + 1), 0.1f, 0, 1 });
    const Signal left = noise (0.1, 2000, 1) + sine (fs, 100, 0.3, 2000), right = noise (0.1, 2000, 2);
    for (int sections = 1; sections <= 11; ++sections)
    {
        Signal a = left, b = right;
        // Four values per section, two for each channel, starting from zero on both routes so that
        // the results can be compared exactly.
        double apart[11][4] {};
        for (int s = 0; s < sections; ++s)
        {
            const float* in[2] = { a.data(), b.data() };
            float* out[2] = { a.data(), b.data() };
            BiquadProcessMulti (2, in, out, a.size(), k[s], apart[s]);
        }

        Signal x = left, y = right;
        double together[11][4] {};
        const BiquadCoeffs* coeffs[11];
        double* states[11];
        for (int s = 0; s < sections; ++s)
        {
            // The cascade takes pointers to coefficients and states, so the sections need not lie
            // next to each other in memory.
            coeffs[s] = &k[s];
            states[s] = together[s];
        }
        std::size_t done = 0;
        // The pieces add up to the 2000 samples. The states carry the filters over the seams,
        // while the pointers are moved on by hand.
        for (const std::size_t piece : { 1u, 3u, 500u, 1496u })
        {
            const float* in[2] = { x.data() + done, y.data() + done };
            float* out[2] = { x.data() + done, y.data() + done };
            BiquadProcessCascadeStereo (sections, coeffs, states, in, out, piece);
            done += piece;
        }
        // Equality to the bit means that the cascade may change the order of its loops but not the
        // arithmetic applied to a sample.
        EXPECT_EQ (x, a) << sections;
        EXPECT_EQ (y, b) << sections;
        // The final states must agree as well, so that a caller can change between the two routes
        // from one block to the next without a jump.
        for (int s = 0; s < sections; ++s)
            for (int i = 0; i < 4; ++i)
                EXPECT_EQ (together[s][i], apart[s][i]) << sections;
    }
}

TEST (Biquad, FirstOrderHighpassBlocksDc)
{
    const FirstOrderCoeffs k = OnePoleDesignHipass (fs, 10, 1);
    Signal dc (48000, 0.5f), y (dc.size());
    double state = 0;
    FirstOrderProcess (dc.data(), y.data(), dc.size(), k, state);
    // With an empty state the first output is just b0 times the input. One second later a 10 Hz
    // highpass has long forgotten the step.
    EXPECT_NEAR (y[0], 0.5 * k.b0, 1e-7);
    EXPECT_LT (std::fabs (y.back()), 1e-4);
    // A cutoff of zero leaves a plain gain, as with the second-order highpass.
    const FirstOrderCoeffs off = OnePoleDesignHipass (fs, 0, 0.5);
    EXPECT_EQ (off.b0, 0.5);
    EXPECT_EQ (off.b1, 0.0);
    EXPECT_EQ (off.a1, 0.0);
}

TEST (FreqResp, PointsAndResponsesFollowTheLogAxis)
{
    constexpr int n = 200;
    EXPECT_EQ (FreqRespGetIndex (10, 20, 20000, n), 0);
    EXPECT_EQ (FreqRespGetIndex (30000, 20, 20000, n), n - 1);
    // The geometric mean of the limits, about 632 Hz, is the middle of a log axis.
    EXPECT_EQ (FreqRespGetIndex (std::sqrt (20.0 * 20000.0), 20, 20000, n), n / 2);
    // Converting a NaN or an infinity to an integer is undefined in C++, so the index has to be
    // bounded without relying on that conversion.
    for (const double wild : { double (NAN), double (INFINITY), -double (INFINITY), -5.0, 0.0 })
    {
        const int i = FreqRespGetIndex (wild, 20, 20000, n);
        EXPECT_TRUE (i >= 0 && i < n) << wild;
    }

    auto points = FreqRespCreatePoints ({ static_cast<float> (fs), 20, 20000, n });
    Buffer<float> values (n);
    // Responses are multiplied into the array as power, so it must start from ones, and several
    // filters can build up one curve.
    FillOnes (values, n);
    const BiquadCoeffs k = BiquadDesignPeaking (fs, 1000, 1, -6, 1);
    EXPECT_EQ (BiquadMulFreqResp (k, points, values, n), n);
    for (int i = 0; i < n; i += 20)
    {
        // The exponent divides by n and not by n - 1, so the upper limit itself is not a point:
        // the last one, 199, lies near 19.3 kHz.
        const double f = 20.0 * std::pow (1000.0, i / static_cast<double> (n));
        EXPECT_NEAR (PowerToDb (values[i]), responseDb (k, f), 1e-3) << i;
    }

    FillOnes (values, n);
    const EqSettings notch = settings (1000, 0.1, 0);
    NotchMulFreqResp (notch, { static_cast<float> (fs), 20, 20000, n }, points, values);
    const int at = FreqRespGetIndex (1000, 20, 20000, n);
    // Index 113 stands for about 991 Hz, not exactly 1000, yet the value must be a true zero: the
    // notch marks its nearest point, so a narrow dip cannot fall between two points.
    EXPECT_EQ (values[at], 0.0f);
    EXPECT_NEAR (values[0], 1.0f, 1e-4);
    PowerToDbArray (values, n);
    // Zero power has no logarithm; the conversion gives this floor in place of minus infinity.
    EXPECT_EQ (values[at], -144.0f);
}
