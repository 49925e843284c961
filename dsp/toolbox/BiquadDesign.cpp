/*
 * Turns a filter type, frequency, Q or bandwidth, gain and scale into coefficients with a leading
 * denominator term of 1. BiquadDesign picks the design by type. The low-pass and high-pass types
 * share their poles, the notch and band-pass share an all-pass core, and all shelves end in
 * BiquadDesignShelf2Q. The scale goes into the numerator only, so it changes the level but not the
 * poles.
 */
#include "dsp/toolbox/BiquadDesign.h"

#include "dsp/toolbox/Curves.h"
#include "dsp/toolbox/Numeric.h"

#include <algorithm>
#include <cmath>

static constexpr double ln2 = 0.69314718055995;
static constexpr double sqrt2 = 1.4142135623731;
static constexpr double butterworthQ = 0.70710677; // the Q of the plain shelves, as a float constant

// Pairs of Q and factor in rising order of Q, over the range to which BiquadDesignVintShelf limits
// its Q. The count given to the table below must follow the number of points.
static constexpr SortedCurve::Point vintFactorPoints[] = {
    { 0.707107f, 0.53f },
    { 1.0f, 0.66f },
    { 1.2f, 0.74f },
    { 1.41421f, 0.8f },
};

/// The frequency shift of the vintage shelves against their Q.
static constexpr SortedCurve VintFactorTable { vintFactorPoints, 4 };

static double clampFreq (double fs, double f)
{
    return std::clamp (f, 0.0, fs / 2.0);
}

static double angle (double fs, double f)
{
    return SafeDiv (2.0 * pi * f, fs);
}

// `q` is passed as a bandwidth to the peaking, notch and band-pass designs, and the plain shelves
// do not take it. Mind the argument order: peaking has q before gain, the shelves gain before q.
BiquadCoeffs BiquadDesign (int type, const EqSettings& s)
{
    const double fs = s.sampleRate, f = s.freq, q = s.q, gain = s.gainDb, scale = s.scale;
    switch (type)
    {
        case EqType::Lopass: return BiquadDesignLopass (fs, f, scale);
        case EqType::Lopass2: return BiquadDesignLopass2 (fs, f, scale);
        case EqType::Hipass: return BiquadDesignHipass (fs, f, scale);
        case EqType::Peaking: return BiquadDesignPeaking (fs, f, q, gain, scale);
        case EqType::Notch: return BiquadDesignNotch (fs, f, q, scale);
        case EqType::Bandpass: return BiquadDesignBandpass (fs, f, q, scale);
        case EqType::LoShelf: return BiquadDesignLoShelf (fs, f, gain, scale);
        case EqType::HiShelf: return BiquadDesignHiShelf (fs, f, gain, scale);
        case EqType::VintLoShelf: return BiquadDesignVintLoShelf (fs, f, gain, q, scale);
        case EqType::VintHiShelf: return BiquadDesignVintHiShelf (fs, f, gain, q, scale);
        case EqType::ResLoShelf: return BiquadDesignResLoShelf (fs, f, gain, q, scale);
        case EqType::ResHiShelf: return BiquadDesignResHiShelf (fs, f, gain, q, scale);
        default: return biquadIdentity;
    }
}

struct PolePair
{
    double p, c; // radius and cosine of the angle
};

/// The poles of the two low-pass types and the high-pass: a one-pole radius at f / sqrt 2.
static PolePair lowPoles (double fs, double fc)
{
    const double g = fc / sqrt2;
    return { OnePoleCalcCoeff (fs, g), std::cos (angle (fs, g)) };
}

BiquadCoeffs BiquadDesignLopass (double fs, double f, double scale)
{
    const double fc = clampFreq (fs, f);
    // The clamp makes every frequency at or above Nyquist land here, where the low-pass becomes a
    // plain gain.
    if (fc == fs / 2.0)
        return { scale, 0.0, 0.0, 0.0, 0.0 };

    const auto [p, c] = lowPoles (fs, fc);
    // Sets the gain at DC to `scale`: there the numerator is 2k and the denominator 1 - 2pc + p^2.
    // With p = 0.8 and c = 0.9 the denominator is 0.2, k is 0.1 and the gain 1.
    const double k = (1.0 - 2.0 * p * c + p * p) * scale / 2.0;
    return { k, k, 0.0, -2.0 * p * c, p * p };
}

BiquadCoeffs BiquadDesignLopass2 (double fs, double f, double scale)
{
    const double fc = clampFreq (fs, f);
    if (fc == fs / 2.0)
        return { scale, 0.0, 0.0, 0.0, 0.0 };

    const auto [p, c] = lowPoles (fs, fc);
    // The double zero at Nyquist makes the numerator 4k at DC, hence the 4.
    const double k = (1.0 - 2.0 * p * c + p * p) * scale / 4.0;
    return { k, 2.0 * k, k, -2.0 * p * c, p * p };
}

BiquadCoeffs BiquadDesignHipass (double fs, double f, double scale)
{
    const double fc = clampFreq (fs, f);
    if (f < 0.0 || fc == 0.0)
        return { scale, 0.0, 0.0, 0.0, 0.0 };

    const auto [p, c] = lowPoles (fs, fc);
    // Normalised at Nyquist instead, where z = -1 turns the denominator into 1 + 2pc + p^2 and the
    // numerator into 4k. The double zero sits at DC.
    const double k = (1.0 + 2.0 * p * c + p * p) * scale / 4.0;
    return { k, -2.0 * k, k, -2.0 * p * c, p * p };
}

BiquadCoeffs BiquadDesignPeaking (double fs, double f, double bwOct, double gainDb, double scale)
{
    const double A = std::pow (10.0, gainDb / 20.0);
    const double w = angle (fs, clampFreq (fs, f));
    // The widest band whose upper edge, w * 2^(bw / 2), still reaches no further than pi. At w =
    // pi / 2 that is 2 octaves.
    const double bwMax = 2.0 * (std::log (pi) - SafeLog (w)) / ln2;
    const double bw = std::min (bwOct, bwMax);
    const double x = SafeDiv (bw * w * ln2, 2.0 * std::sin (w));
    const double r = std::sinh (x);
    const double rootA = A < 0.0 ? 0.0 : std::sqrt (A);
    // Dividing by the root of the gain makes a cut the exact inverse of a boost by the same dB, at
    // a scale of 1.
    const double u = SafeDiv (r * std::sin (w), rootA);
    const double c = std::cos (w);
    if (c >= 1.0)
        return biquadIdentity;

    // k is the product of the poles. At 0 dB A is 1, the numerator equals the denominator and the
    // filter is flat.
    const double k = (1.0 - u) / (1.0 + u);
    if (k <= -1.0)
        return biquadIdentity;

    return { ((1.0 - k) * A + (1.0 + k)) * scale / 2.0, -(1.0 + k) * c * scale,
             ((1.0 + k) - (1.0 - k) * A) * scale / 2.0, -(1.0 + k) * c, k };
}

struct BandEdges
{
    double c, k; // cosine of the centre, and the pole radius squared
};

/// The all-pass core of the notch and the band-pass: band edges w / r and w r, the upper one kept at or below pi.
static BandEdges bandEdges (double fs, double f, double bwOct)
{
    const double w = angle (fs, clampFreq (fs, f));
    double r = std::pow (2.0, bwOct / 2.0);
    // Narrowing r moves both edges, so they stay centred on w by ratio. With w = pi / 2 and 4
    // octaves, r falls from 4 to 2 and the edges are pi / 4 and pi.
    if (SafeDiv (pi, w) < r)
        r = pi / w;
    const double lo = SafeDiv (w, r);
    // t is the tangent of half the width between the edges; for a band wider than pi / 2 it passes
    // 1 and k turns negative.
    const double t = SafeTan ((r * w - lo) / 2.0);
    return { std::cos (w), SafeDiv (1.0 - t, 1.0 + t) };
}

BiquadCoeffs BiquadDesignNotch (double fs, double f, double bwOct, double scale)
{
    // The narrowest notch is a cent wide.
    const double bw = bwOct < 0.0008333333333333334 ? static_cast<double> (0.00083333335f) : bwOct;
    // A zero width would give k = 1, with the poles on the unit circle; the lower limit on the
    // width keeps them inside.
    const auto [c, k] = bandEdges (fs, f, bw);
    if (c >= 1.0 || k <= -1.0)
        return biquadIdentity;

    // Half the sum of the input and the all-pass, which is -1 at the centre, so the two cancel
    // there.
    const double b0 = (1.0 + k) / 2.0 * scale;
    return { b0, -(1.0 + k) * c * scale, b0, -(1.0 + k) * c, k };
}

BiquadCoeffs BiquadDesignBandpass (double fs, double f, double bwOct, double scale)
{
    const auto [c, k] = bandEdges (fs, f, bwOct);
    if (NegPart (-c) >= 1.0 || NegPart (k) >= 1.0)
        return biquadIdentity;

    // Half the difference, all-pass minus input: -1 at the centre and zero at DC and Nyquist.
    const double m = (k - 1.0) / 2.0 * scale;
    return { m, 0.0, -m, -c * (1.0 + k), k };
}

// Designs the shelf at a quarter of the sample rate and then moves it to w by an all-pass
// substitution with parameter m. qNum shapes the zeros and qDen the poles.
BiquadCoeffs BiquadDesignShelf2Q (double fs, double f, double gainDb, double qNum, double qDen, double scale, bool high)
{
    static constexpr double wMin = 1e-4, wMax = 3.141278494324434;
    const double w = fs == 0.0 ? (f >= 0.0 ? wMax : wMin) : std::clamp (2.0 * pi * f / fs, wMin, wMax);

    const double A = std::pow (10.0, gainDb / 20.0);
    // m is 0 at w = pi / 2, where a0, a1 and a2 are simply P, W and N. The limits on w keep m
    // strictly between -1 and 1.
    const double m = SafeTan ((w - pi / 2.0) / 2.0);
    const double m2 = m * m;

    // The fraction equals 1 / A, so t is A^(-1/4) and s is A^(1/4). It becomes 0 / 0 at 0 dB,
    // which is why values near that take 1. For A = 16, t is 0.5, s is 2 and s^2 / t^2 gives back
    // 16.
    const double t = std::fabs (A * A - A) <= 1e-6 ? 1.0 : std::pow ((A - 1.0) / (A * A - A), 0.25);
    const double s = std::sqrt (A) * t;
    // The sign picks the end that gets the gain: with +2 DC stays at 1 and Nyquist reaches A, with
    // -2 the other way round.
    const double v = high ? 2.0 : -2.0;

    // A Q below 0.5 counts as 0.5, so qd is at most 2.
    const double qd = 1.0 / std::max (qDen, 0.5);
    const double P = t * t + 1.0 + qd * t;
    const double N = t * t + 1.0 - qd * t;
    const double W = (1.0 - t * t) * v;
    const double a0 = W * m + P + N * m2;
    const double a1 = 2.0 * m * (N + P) + (m2 + 1.0) * W;
    const double a2 = P * m2 + W * m + N;

    const double qn = 1.0 / std::max (qNum, 0.5);
    const double G = qn * s;
    const double H = s * s + 1.0;
    const double V = (1.0 - s * s) * v;
    const double b0 = G + H + V * m + (H - G) * m2;
    const double b1 = 4.0 * m * H + (m2 + 1.0) * V;
    const double b2 = (G + H) * m2 + V * m + (H - G);

    const double K = SafeDiv (1.0, a0);
    return { K * b0 * scale, K * b1 * scale, K * b2 * scale, K * a1, K * a2 };
}

BiquadCoeffs BiquadDesignShelf (double fs, double f, double gainDb, double q, double scale, bool high)
{
    return BiquadDesignShelf2Q (fs, f, gainDb, q, q, scale, high);
}

BiquadCoeffs BiquadDesignVintShelf (double fs, double f, double gainDb, double q, double scale, bool high)
{
    const double halfRoot2 = sqrt2 / 2.0;
    const bool cut = gainDb < 0.0;
    const double g = std::fabs (gainDb);
    const double Q = std::clamp (q, halfRoot2, sqrt2);

    const double factor = SortedCurveLookup (VintFactorTable, static_cast<float> (Q));
    // Where Q lies in its range: 0 at sqrt2 / 2, 1 at sqrt2.
    const double r = (Q - halfRoot2) / halfRoot2;
    // The two Qs part as the gain grows. For Q = 1.41421 and 12 dB, qa is about 1.088 and qb about
    // 2.174. A large gain can take qa under 0.5, where BiquadDesignShelf2Q holds it.
    const double qa = Q + g * (-0.027222 * r - 0.0115 * (1.0 - r));
    const double qb = Q + g * (0.032944 * (1.0 - r) + 0.063333 * r);
    // The factors are below 1, so a high shelf moves down and a low shelf up: at 0.53, 1000 Hz
    // becomes 530 Hz or about 1887 Hz.
    const double shifted = high ? f * factor : f / factor;

    // Swapping the Qs for a cut makes it the inverse of the boost by the same dB, at a scale of 1.
    return cut ? BiquadDesignShelf2Q (fs, shifted, gainDb, qa, qb, scale, high)
               : BiquadDesignShelf2Q (fs, shifted, gainDb, qb, qa, scale, high);
}

BiquadCoeffs BiquadDesignLoShelf (double fs, double f, double gainDb, double scale)
{
    return BiquadDesignShelf (fs, f, gainDb, butterworthQ, scale, false);
}

BiquadCoeffs BiquadDesignHiShelf (double fs, double f, double gainDb, double scale)
{
    return BiquadDesignShelf (fs, f, gainDb, butterworthQ, scale, true);
}

BiquadCoeffs BiquadDesignResLoShelf (double fs, double f, double gainDb, double q, double scale)
{
    return BiquadDesignShelf (fs, f, gainDb, q, scale, false);
}

BiquadCoeffs BiquadDesignResHiShelf (double fs, double f, double gainDb, double q, double scale)
{
    return BiquadDesignShelf (fs, f, gainDb, q, scale, true);
}

BiquadCoeffs BiquadDesignVintLoShelf (double fs, double f, double gainDb, double q, double scale)
{
    return BiquadDesignVintShelf (fs, f, gainDb, q, scale, false);
}

BiquadCoeffs BiquadDesignVintHiShelf (double fs, double f, double gainDb, double q, double scale)
{
    return BiquadDesignVintShelf (fs, f, gainDb, q, scale, true);
}

FirstOrderCoeffs OnePoleDesignHipass (double fs, double f, double scale)
{
    // Written as a negation so that a NaN frequency also ends here, as a plain gain.
    if (!(f > 0.0))
        return { scale, 0.0, 0.0 };

    const double p = OnePoleCalcCoeff (fs, std::min (f, fs / 2.0));
    // Opposite numerator terms put the zero at DC, and the gain at Nyquist is 2 * b0 / (1 + p) =
    // scale. With p = 0.9 and a scale of 1, b0 is 0.95 and 1.9 / 1.9 = 1.
    const double b0 = (1.0 + p) / 2.0 * scale;
    return { b0, -b0, -p };
}
