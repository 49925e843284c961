#include "dsp/modules/Denoise.h"

#include "dsp/modules/DenoiseLearn.h"
#include "dsp/toolbox/Numeric.h"
#include "dsp/toolbox/RatePoints.h"
#include "dsp/toolbox/Vec.h"
#include "dsp/toolbox/Window.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <emmintrin.h>
#include <immintrin.h>

namespace
{
constexpr int frameLengths[numRatePoints] = { 128, 128, 256, 256, 512, 512, 512, 1024, 1024, 2048, 2048 };

constexpr int kneePoints = 101;

/// A hop this much louder than the quietest held level, or a held level this much above every recent hop: 9 dB.
const float attackJumpRatio = static_cast<float> (std::pow (10.0, 0.9));

constexpr float energyFloor = 1e-16f;

struct KneeTables
{
    UniformCurve::Point points[3][kneePoints];
    KneeCurve curves[3];

    KneeTables()
    {
        double (*const shapes[3]) (double) = { [] (double x) { return 1.0 - std::sqrt (x); },
                                               [] (double x) { return 1.0 - x; },
                                               [] (double x) { return std::sqrt (1.0 - x); } };
        for (int c = 0; c < 3; ++c)
        {
            for (int i = 0; i < kneePoints; ++i)
                points[c][i].value = i < kneePoints - 1 ? static_cast<float> (shapes[c](i / 100.0)) : 0.0f;
            for (int i = 0; i < kneePoints; ++i)
                points[c][i].slope =
                    i < kneePoints - 1 ? static_cast<float> (shapes[c]((i + 1) / 100.0)) - points[c][i].value : 0.0f;
            // The lookup runs over 101 steps, so the curve reaches 0 at x = 100/101.
            curves[c] = { 0.0f, 1.0f, kneePoints, 101.0f, points[c] };
        }
    }
};

const KneeTables& kneeTables()
{
    static const KneeTables tables;
    return tables;
}

enum class CurveKind
{
    Threshold,
    Amount,
    Time
};

/// The frequencies of the 11 points of the scale curves: 20 Hz to 20 kHz in steps of 1000^(1/10).
void computePointBins (Denoise& d)
{
    const auto ratio = static_cast<float> (std::pow (1000.0, 1.0 / 10.0));
    float f = 20.0f;
    for (int p = 0; p < numScalePoints; ++p, f *= ratio)
        d.pointBin[p] = RoundToInt (static_cast<double> (d.fftSize) * f / d.sampleRate);
}

float mapCurveValue (const Denoise& d, CurveKind kind, float v)
{
    switch (kind)
    {
        case CurveKind::Threshold: return std::max (1.0f, DbToPower (v));
        case CurveKind::Amount: return std::min (1.0f, DbToGain (-v));
        case CurveKind::Time:
        {
            // A smoothing coefficient for each frame: 1 for any time up to one frame.
            const double period = 1.0 / d.frameRate, tau = v / 1000.0;
            return static_cast<float> (period / std::max (period, tau));
        }
    }
    return 0.0f;
}

void updateCurve (Denoise& d, ScaleCurve& curve, CurveKind kind)
{
    for (int p = 0; p < numScalePoints; ++p)
        curve.mapped[p] = mapCurveValue (d, kind, curve.point[p] * curve.base);

    float* perBin = curve.perBin;
    const int bins = d.bins;
    for (int k = 0; k < std::min (d.pointBin[0], bins); ++k)
        perBin[k] = curve.mapped[0];
    for (int p = 0; p + 1 < numScalePoints; ++p)
    {
        const int from = d.pointBin[p], to = d.pointBin[p + 1];
        const float step = curve.mapped[p + 1] - curve.mapped[p];
        for (int k = std::max (from, 0); k < std::min (to, bins); ++k)
            perBin[k] = curve.mapped[p] + static_cast<float> (k - from) / static_cast<float> (to - from) * step;
    }
    for (int k = std::max (d.pointBin[numScalePoints - 1], 0); k < bins; ++k)
        perBin[k] = curve.mapped[numScalePoints - 1];
    curve.dirty = false;
}

void updateDirtyCurves (Denoise& d)
{
    if (d.threshold.dirty)
        updateCurve (d, d.threshold, CurveKind::Threshold);
    if (d.amount.dirty)
        updateCurve (d, d.amount, CurveKind::Amount);
    if (d.attack.dirty)
        updateCurve (d, d.attack, CurveKind::Time);
    if (d.release.dirty)
        updateCurve (d, d.release, CurveKind::Time);
}

void initCurve (Denoise& d, ScaleCurve& curve, float base)
{
    curve.base = base;
    curve.perBin = Buffer<float> (static_cast<std::size_t> (d.bins));
    std::fill (std::begin (curve.point), std::end (curve.point), 1.0f);
    curve.dirty = true;
}

void setPoint (ScaleCurve& curve, int point, float value)
{
    if (point >= 0 && point < numScalePoints)
    {
        curve.point[point] = value;
        curve.dirty = true;
    }
}

/// The start of the newest hop in the input ring, at a frame.
int newestHop (const Denoise& d)
{
    return (d.inPos == 0 ? d.inRingLen : d.inPos) - d.H;
}

struct AttackFlags
{
    bool onset = false; // rising gains jump to their targets
    bool drop = false;  // falling gains do
};

AttackFlags detectAttacks (Denoise& d)
{
    AttackFlags flags;
    const int i = d.frameIdx;
    for (int c = 0; c < d.channels; ++c)
    {
        const float e = std::max (VecMeanSquare (d.inRing[c] + newestHop (d), d.H), energyFloor);
        d.energy[c][i] = e;
        const float h = std::max (std::max (e, d.held[c][(i + 3) % 4] * d.heldDecay), energyFloor);
        d.held[c][i] = h;

        const float quietestHeld = *std::min_element (d.held[c], d.held[c] + 4);
        const float loudestHop = *std::max_element (d.energy[c], d.energy[c] + 4);
        flags.onset = flags.onset || e / std::max (quietestHeld, energyFloor) > attackJumpRatio;
        flags.drop = flags.drop || h / loudestHop > attackJumpRatio;
    }
    return flags;
}

/// The windowed newest frame of one channel, transformed; then the power of every bin from DC to Nyquist.
void analyseChannel (Denoise& d, int c)
{
    const int L = d.L;
    const float* ring = d.inRing[c];
    float* buf = d.fftBuf;
    int start = d.inPos + d.H;
    if (start == d.inRingLen)
        start = 0;
    const int first = std::min (L, d.inRingLen - start);
    const float* window = d.window;
    for (int i = 0; i < first; ++i)
        buf[i] = ring[start + i] * window[i];
    for (int i = first; i < L; ++i)
        buf[i] = ring[i - first] * window[i];
    d.fft->engine->forward (buf, buf, static_cast<std::size_t> (L));

    // The engine layout: [k] = Re X[k] up to 2L, [2L + k] = -Im X[k] between.
    const int half = 2 * L;
    float* power = d.power;
    power[0] = buf[0] * buf[0];
    for (int k = 1; k < half; ++k)
        power[k] = buf[k] * buf[k] + buf[half + k] * buf[half + k];
    power[half] = buf[half] * buf[half];
}

/// The knee value of x in 0..1, with the index clamped to the table.
inline float kneeValue (const KneeCurve& knee, float x)
{
    const float t = (x - knee.x0) * knee.scale;
    int i = 0;
    float frac = 0.0f;
    if (t >= static_cast<float> (knee.count))
    {
        i = knee.count - 1;
        frac = 1.0f;
    }
    else if (t >= 0.0f)
    {
        i = static_cast<int> (t);
        frac = t - static_cast<float> (i);
    }
    return knee.points[i].value + frac * knee.points[i].slope;
}

/// How far bin k lies below the floor: 1 at or under it, 0 for a bin far above it.
inline float floorRatio (float floorTimesThreshold, float power)
{
    if (power > 0.0f)
        return std::min (1.0f, floorTimesThreshold / power);
    return floorTimesThreshold > 0.0f ? 1.0f : 0.0f;
}

/// Point i of a knee table in the low half: its value, then its slope.
inline __m128 loadPoint (const UniformCurve::Point* points, int i)
{
    double pair;
    std::memcpy (&pair, points + i, sizeof pair);
    return _mm_castpd_ps (_mm_set_sd (pair));
}

/// The gain law for four bins at a time; each lane computes what the scalar form below computes for one bin.
struct GainLaw
{
    const float* power;
    const float* floorPower;
    const float* thresh;
    const float* amount;
    const float* attack;
    const float* release;
    const KneeCurve& knee;
    AttackFlags flags;
    float displayScale;

    // The knee's constants, held here because stores to the arrays might otherwise change them for the compiler.
    __m128 kneeX0 = _mm_set1_ps (knee.x0), kneeScale = _mm_set1_ps (knee.scale);
    __m128 kneeLastX = _mm_set1_ps (static_cast<float> (knee.count - 1));
    const UniformCurve::Point* kneePoints = knee.points;

    /// The new gain of bin k from its old one.
    float scalar (int k, float g) const
    {
        const float x = floorRatio (floorPower[k] * thresh[k], power[k]);
        const float target = std::max (amount[k], kneeValue (knee, x));
        const float coef = target > g ? (flags.onset ? 1.0f : attack[k]) : (flags.drop ? 1.0f : release[k]);
        return g + coef * (target - g);
    }

    __m128 vector (int k, __m128 g) const
    {
        const __m128 zero = _mm_setzero_ps(), one = _mm_set1_ps (1.0f);
        const __m128 p = _mm_loadu_ps (power + k);
        const __m128 num = _mm_mul_ps (_mm_loadu_ps (floorPower + k), _mm_loadu_ps (thresh + k));

        // floorRatio: min (1, num / p) where p > 0; else 1 or 0 as num is above 0 or not.
        const __m128 positive = _mm_cmpgt_ps (p, zero);
        const __m128 ratio = _mm_min_ps (_mm_div_ps (num, p), one);
        const __m128 silent = _mm_and_ps (_mm_cmpgt_ps (num, zero), one);
        const __m128 x = _mm_or_ps (_mm_and_ps (positive, ratio), _mm_andnot_ps (positive, silent));

        // kneeValue. x lies in 0..1, so t lies in 0..count: the index is trunc (t) below count - 1 and count - 1
        // above, and frac = t - index is then 1 at t = count, as the clamped lookup has it. Clamping t first also
        // keeps any value that is not a number off the table.
        const __m128 t = _mm_mul_ps (_mm_sub_ps (x, kneeX0), kneeScale);
        const __m128i index = _mm_cvttps_epi32 (_mm_max_ps (_mm_min_ps (t, kneeLastX), zero));
        const __m128 frac = _mm_sub_ps (t, _mm_cvtepi32_ps (index));
        // Each point is a value and its slope side by side: one 8-byte load for each lane.
        const __m128 p0 = loadPoint (kneePoints, _mm_cvtsi128_si32 (index));
        const __m128 p1 = loadPoint (kneePoints, _mm_cvtsi128_si32 (_mm_shuffle_epi32 (index, 1)));
        const __m128 p2 = loadPoint (kneePoints, _mm_cvtsi128_si32 (_mm_shuffle_epi32 (index, 2)));
        const __m128 p3 = loadPoint (kneePoints, _mm_cvtsi128_si32 (_mm_shuffle_epi32 (index, 3)));
        const __m128 lo = _mm_unpacklo_ps (p0, p1), hi = _mm_unpacklo_ps (p2, p3); // v0 v1 s0 s1, v2 v3 s2 s3
        const __m128 value = _mm_movelh_ps (lo, hi), slope = _mm_movehl_ps (hi, lo);
        const __m128 kneeV = _mm_add_ps (value, _mm_mul_ps (frac, slope));

        // std::max (amount, knee) keeps amount unless knee is larger.
        const __m128 target = _mm_max_ps (kneeV, _mm_loadu_ps (amount + k));
        const __m128 rising = _mm_cmpgt_ps (target, g);
        const __m128 up = flags.onset ? one : _mm_loadu_ps (attack + k);
        const __m128 down = flags.drop ? one : _mm_loadu_ps (release + k);
        const __m128 coef = _mm_or_ps (_mm_and_ps (rising, up), _mm_andnot_ps (rising, down));
        return _mm_add_ps (g, _mm_mul_ps (coef, _mm_sub_ps (target, g)));
    }
};

/// GainLaw::vector eight bins at a time, lane for lane the same steps.
VEC_AVX inline __m256 gainLawAvx (const GainLaw& law, int k, __m256 g)
{
    const __m256 zero = _mm256_setzero_ps(), one = _mm256_set1_ps (1.0f);
    const __m256 p = _mm256_loadu_ps (law.power + k);
    const __m256 num = _mm256_mul_ps (_mm256_loadu_ps (law.floorPower + k), _mm256_loadu_ps (law.thresh + k));

    const __m256 positive = _mm256_cmp_ps (p, zero, _CMP_GT_OQ);
    const __m256 ratio = _mm256_min_ps (_mm256_div_ps (num, p), one);
    const __m256 silent = _mm256_and_ps (_mm256_cmp_ps (num, zero, _CMP_GT_OQ), one);
    const __m256 x = _mm256_or_ps (_mm256_and_ps (positive, ratio), _mm256_andnot_ps (positive, silent));

    const __m256 t = _mm256_mul_ps (_mm256_sub_ps (x, _mm256_set1_ps (law.knee.x0)), _mm256_set1_ps (law.knee.scale));
    const __m256 lastX = _mm256_set1_ps (static_cast<float> (law.knee.count - 1));
    const __m256i index = _mm256_cvttps_epi32 (_mm256_max_ps (_mm256_min_ps (t, lastX), zero));
    const __m256 frac = _mm256_sub_ps (t, _mm256_cvtepi32_ps (index));
    alignas (32) int i[8];
    _mm256_store_si256 (reinterpret_cast<__m256i*> (i), index);
    const UniformCurve::Point* points = law.kneePoints;
    const auto half = [points] (const int* four, __m128& value, __m128& slope)
    {
        const __m128 lo = _mm_unpacklo_ps (loadPoint (points, four[0]), loadPoint (points, four[1]));
        const __m128 hi = _mm_unpacklo_ps (loadPoint (points, four[2]), loadPoint (points, four[3]));
        value = _mm_movelh_ps (lo, hi);
        slope = _mm_movehl_ps (hi, lo);
    };
    __m128 v0, s0, v1, s1;
    half (i, v0, s0);
    half (i + 4, v1, s1);
    const __m256 value = _mm256_insertf128_ps (_mm256_castps128_ps256 (v0), v1, 1);
    const __m256 slope = _mm256_insertf128_ps (_mm256_castps128_ps256 (s0), s1, 1);
    const __m256 kneeV = _mm256_add_ps (value, _mm256_mul_ps (frac, slope));

    const __m256 target = _mm256_max_ps (kneeV, _mm256_loadu_ps (law.amount + k));
    const __m256 rising = _mm256_cmp_ps (target, g, _CMP_GT_OQ);
    const __m256 up = law.flags.onset ? one : _mm256_loadu_ps (law.attack + k);
    const __m256 down = law.flags.drop ? one : _mm256_loadu_ps (law.release + k);
    const __m256 coef = _mm256_or_ps (_mm256_and_ps (rising, up), _mm256_andnot_ps (rising, down));
    return _mm256_add_ps (g, _mm256_mul_ps (coef, _mm256_sub_ps (target, g)));
}

/// Bins from k on, eight at a time, while a whole group fits below `end`; the next bin.
VEC_AVX int applyGainsAvx (const GainLaw& law, float* gain, float* buf, float* outPower, int half, int k, int end)
{
    const __m256 displayScale = _mm256_set1_ps (law.displayScale);
    for (; k + 8 <= end; k += 8)
    {
        const __m256 next = gainLawAvx (law, k, _mm256_loadu_ps (gain + k));
        _mm256_storeu_ps (gain + k, next);
        _mm256_storeu_ps (buf + k, _mm256_mul_ps (_mm256_loadu_ps (buf + k), next));
        _mm256_storeu_ps (buf + half + k, _mm256_mul_ps (_mm256_loadu_ps (buf + half + k), next));
        const __m256 p = _mm256_loadu_ps (law.power + k);
        _mm256_storeu_ps (outPower + k, _mm256_mul_ps (_mm256_mul_ps (_mm256_mul_ps (next, next), p), displayScale));
    }
    return k;
}

void applyGains (Denoise& d, int c, AttackFlags flags)
{
    const int half = 2 * d.L;
    float* buf = d.fftBuf;
    float* gain = d.gain[c];
    float* outPower = d.outPower;
    const GainLaw law { d.power,         d.floorPower[c], d.threshold.perBin,
                        d.amount.perBin, d.attack.perBin, d.release.perBin,
                        *d.knee,         flags,           d.powerScale * d.powerScale };
    const __m128 displayScale = _mm_set1_ps (law.displayScale);

    // The imaginary parts sit at half + k for 0 < k < half: DC and Nyquist have none, so the Nyquist value at
    // half + 0 keeps a gain of 1 in the first group.
    const auto group = [&] (int k, bool first)
    {
        const __m128 next = law.vector (k, _mm_loadu_ps (gain + k));
        _mm_storeu_ps (gain + k, next);
        _mm_storeu_ps (buf + k, _mm_mul_ps (_mm_loadu_ps (buf + k), next));
        const __m128 imGain = first ? _mm_move_ss (next, _mm_set_ss (1.0f)) : next;
        _mm_storeu_ps (buf + half + k, _mm_mul_ps (_mm_loadu_ps (buf + half + k), imGain));
        const __m128 p = _mm_loadu_ps (law.power + k);
        _mm_storeu_ps (outPower + k, _mm_mul_ps (_mm_mul_ps (_mm_mul_ps (next, next), p), displayScale));
    };
    group (0, true);
    int k = 4;
    if (d.wideVectors)
    {
        group (4, false);
        k = applyGainsAvx (law, gain, buf, outPower, half, 8, half);
    }
    for (; k + 4 <= half; k += 4)
        group (k, false);
    for (; k <= half; ++k)
    {
        const float next = law.scalar (k, gain[k]);
        gain[k] = next;
        buf[k] *= next;
        if (k > 0 && k < half)
            buf[half + k] *= next;
        outPower[k] = next * next * law.power[k] * law.displayScale;
    }
}

/// The resynthesised frame into the output ring: the pre-echo hop faded in, four hops, the post-echo hop faded out.
void overlapAdd (Denoise& d, int c)
{
    const int H = d.H, L = d.L, N = d.fftSize, ringLen = d.outRingLen;
    // The inverse transform is N times the signal; four frames at a hop of L/4 sum to about 2.
    const float scale = 0.5f / static_cast<float> (N);
    const float* buf = d.fftBuf;
    float* ring = d.outRing[c];
    const auto slot = [&] (int hops) { return ring + (d.outPos + hops * H) % ringLen; };

    float* pre = slot (0);
    for (int i = 0; i < H; ++i)
        pre[i] += buf[N - H + i] * scale * d.fadeIn[i];
    for (int j = 0; j < 4; ++j)
    {
        float* dst = slot (j + 1);
        const float* src = buf + j * H;
        for (int i = 0; i < H; ++i)
            dst[i] += src[i] * scale;
    }
    float* post = slot (5);
    for (int i = 0; i < H; ++i)
        post[i] = buf[L + i] * scale * d.fadeOut[i];
}

void processFrame (Denoise& d)
{
    DenoiseLearnStartTest (d);
    const AttackFlags flags = d.autoAttack ? detectAttacks (d) : AttackFlags {};
    const float displayScale = d.powerScale * d.powerScale;

    for (int c = 0; c < d.channels; ++c)
    {
        analyseChannel (d, c);
        SpectDataWriteScaled (d.inSpect, d.power, c, SpectWrite::Hold, displayScale);
        if (d.isLearning)
        {
            // The spectrum passes unchanged while the floor is measured.
            DenoiseLearnAccumulate (d, c);
            SpectDataWriteScaled (d.outSpect, d.power, c, SpectWrite::Hold, displayScale);
        }
        else
        {
            applyGains (d, c, flags);
            SpectDataWrite (d.outSpect, d.outPower, c, SpectWrite::Hold);
        }
        d.fft->engine->inverse (d.fftBuf, d.fftBuf);
        overlapAdd (d, c);
    }

    if (d.isLearning)
        DenoiseLearnEndFrame (d);
    d.frameIdx = (d.frameIdx + 1) % 4;
}

/// w = x + pole w', y = b0 w + b1 w' in double precision.
void blockDc (Denoise& d, int c, const float* in, float* out, int n)
{
    double w1 = d.dcState[c];
    const double b0 = d.dcB0, b1 = d.dcB1, pole = d.dcPole;
    for (int k = 0; k < n; ++k)
    {
        const double w = in[k] + pole * w1;
        out[k] = static_cast<float> (b0 * w + b1 * w1);
        w1 = w;
    }
    d.dcState[c] = w1;
}

/// Both channels of a stereo signal side by side: two chains of dependent steps run at once.
void blockDcStereo (Denoise& d, const float* inL, const float* inR, float* outL, float* outR, int n)
{
    double wl1 = d.dcState[0], wr1 = d.dcState[1];
    const double b0 = d.dcB0, b1 = d.dcB1, pole = d.dcPole;
    for (int k = 0; k < n; ++k)
    {
        const double wl = inL[k] + pole * wl1, wr = inR[k] + pole * wr1;
        outL[k] = static_cast<float> (b0 * wl + b1 * wl1);
        outR[k] = static_cast<float> (b0 * wr + b1 * wr1);
        wl1 = wl;
        wr1 = wr;
    }
    d.dcState[0] = wl1;
    d.dcState[1] = wr1;
}
} // namespace

Owned<Denoise> DenoiseCreate (float sampleRate, int channels)
{
    auto d = MemNew<Denoise>();
    DenoiseInit (*d, sampleRate, channels);
    return d;
}

void DenoiseInit (Denoise& d, float sampleRate, int channels)
{
    d.sampleRate = sampleRate;
    d.channels = std::clamp (channels, 0, Denoise::maxChannels);
    d.L = frameLengths[RatePointIndex (sampleRate)];
    d.fft = FftCreate (0, static_cast<std::size_t> (4 * d.L));
    d.H = d.L / 4;
    d.fftSize = 4 * d.L;
    d.bins = 2 * d.L + 1;
    d.powerScale = 4.0f / static_cast<float> (d.L);
    d.displayOffset = static_cast<float> (-20.0 * std::log10 (4.0 / d.L));

    const auto bins = static_cast<std::size_t> (d.bins);
    d.fftBuf = Buffer<float> (static_cast<std::size_t> (d.fftSize));
    d.power = Buffer<float> (bins);
    for (int c = 0; c < d.channels; ++c)
    {
        d.learnAccum[c] = Buffer<float> (bins);
        d.floorPower[c] = Buffer<float> (bins);
    }
    d.outPower = Buffer<float> (bins);
    d.spectInfo = { d.fftSize, d.channels };
    SpectDataInit (d.inSpect, d.spectInfo);
    SpectDataInit (d.outSpect, d.spectInfo);
    SpectDataInit (d.floorSpect, d.spectInfo);

    d.window = WindowMakeHann (static_cast<std::size_t> (d.L));
    d.fadeIn = WindowMakeHannRise (static_cast<std::size_t> (d.H));
    d.fadeOut = WindowMakeHannFall (static_cast<std::size_t> (d.H));

    d.inRingLen = d.L + d.H;
    d.outRingLen = d.L + 2 * d.H;
    for (int c = 0; c < d.channels; ++c)
    {
        d.inRing[c] = Buffer<float> (static_cast<std::size_t> (d.inRingLen));
        d.outRing[c] = Buffer<float> (static_cast<std::size_t> (d.outRingLen));
    }
    d.inPos = d.outPos = d.sinceFrame = 0;

    d.frameRate = sampleRate / static_cast<float> (d.H);
    for (int c = 0; c < d.channels; ++c)
        d.gain[c] = Buffer<float> (bins);
    initCurve (d, d.threshold, 9.0f);
    initCurve (d, d.amount, 24.0f);
    initCurve (d, d.attack, 10.0f);
    initCurve (d, d.release, 100.0f);
    d.knee = &kneeTables().curves[0];
    d.wideVectors = VecProcessorHasAvx();
    d.autoAttack = true;
    d.heldDecay = static_cast<float> (OnePoleCalcCoeff (d.frameRate, 10.0));
    d.frameIdx = 0;

    const double fc = std::min (sampleRate / 2.0, 10.0);
    if (fc != 0.0)
    {
        d.dcPole = OnePoleCalcCoeff (sampleRate, fc);
        d.dcB0 = (1.0 + d.dcPole) / 2.0;
        d.dcB1 = -(1.0 + d.dcPole) / 2.0;
    }
    else
    {
        d.dcB0 = 1.0;
        d.dcB1 = d.dcPole = 0.0;
    }

    computePointBins (d);
    updateDirtyCurves (d);
    d.smoothScratch = Buffer<float> (bins);
    DenoiseFloorInit (d);
    DenoiseSetLearnTime (d, false, 0.5f);
}

void DenoiseProcess (Denoise& d, InChannels in, OutChannels out, OutChannels removed, std::size_t n)
{
    if (d.floorChanged)
        DenoiseUpdateFloor (d);
    updateDirtyCurves (d);

    InCursor input (in, d.channels);
    OutCursor output (out, d.channels), removedOut (removed, d.channels);
    while (n > 0)
    {
        const int c = static_cast<int> (std::min<std::size_t> (n, static_cast<std::size_t> (d.H - d.sinceFrame)));
        for (int ch = 0; ch < d.channels; ++ch)
        {
            // The filtered input of L + H samples ago, less the output due now; in and out may be one buffer.
            const float* delayed = d.inRing[ch] + d.inPos;
            const float* due = d.outRing[ch] + d.outPos;
            VecSub (removedOut[ch], delayed, due, static_cast<std::size_t> (c));
        }
        if (d.channels == 2)
            blockDcStereo (d, input[0], input[1], d.inRing[0] + d.inPos, d.inRing[1] + d.inPos, c);
        else if (d.channels == 1)
            blockDc (d, 0, input[0], d.inRing[0] + d.inPos, c);
        for (int ch = 0; ch < d.channels; ++ch)
            VecCopyFwd (output[ch], d.outRing[ch] + d.outPos, static_cast<std::size_t> (c));

        d.inPos += c;
        if (d.inPos == d.inRingLen)
            d.inPos = 0;
        d.outPos += c;
        if (d.outPos == d.outRingLen)
            d.outPos = 0;
        d.sinceFrame += c;
        if (d.sinceFrame >= d.H)
        {
            d.sinceFrame = 0;
            processFrame (d);
        }

        input.advance (static_cast<std::size_t> (c));
        output.advance (static_cast<std::size_t> (c));
        removedOut.advance (static_cast<std::size_t> (c));
        n -= static_cast<std::size_t> (c);
    }
}

void DenoiseReset (Denoise& d)
{
    for (int c = 0; c < d.channels; ++c)
    {
        d.inRing[c].zero();
        d.outRing[c].zero();
        d.dcState[c] = 0.0;
    }
    d.inPos = d.outPos = d.sinceFrame = 0;
}

int DenoiseGetLatency (const Denoise& d)
{
    return d.L + d.H;
}

SpectDataInfo DenoiseGetSpectInfo (const Denoise& d)
{
    return d.spectInfo;
}

bool DenoiseReadInSpect (Denoise& d, OutChannels out)
{
    return SpectDataRead (d.inSpect, out);
}

bool DenoiseReadOutSpect (Denoise& d, OutChannels out)
{
    return SpectDataRead (d.outSpect, out);
}

bool DenoiseReadFloorSpect (Denoise& d, OutChannels out)
{
    return SpectDataRead (d.floorSpect, out);
}

void DenoiseSetThresh (Denoise& d, float db)
{
    d.threshold.base = db;
    d.threshold.dirty = true;
}

void DenoiseSetAmount (Denoise& d, float db)
{
    d.amount.base = db;
    d.amount.dirty = true;
}

void DenoiseSetAttack (Denoise& d, float ms)
{
    d.attack.base = ms;
    d.attack.dirty = true;
}

void DenoiseSetRelease (Denoise& d, float ms)
{
    d.release.base = ms;
    d.release.dirty = true;
}

void DenoiseSetThrScale (Denoise& d, int point, float scale)
{
    setPoint (d.threshold, point, scale);
}

void DenoiseSetAmtScale (Denoise& d, int point, float scale)
{
    setPoint (d.amount, point, scale);
}

void DenoiseSetAttScale (Denoise& d, int point, float scale)
{
    setPoint (d.attack, point, scale);
}

void DenoiseSetRelScale (Denoise& d, int point, float scale)
{
    setPoint (d.release, point, scale);
}

void DenoiseSetKnee (Denoise& d, int index)
{
    d.knee = &kneeTables().curves[std::clamp (index, 0, 2)];
}

void DenoiseSetAutoAttack (Denoise& d, bool on)
{
    d.autoAttack = on;
    if (on)
        for (int c = 0; c < Denoise::maxChannels; ++c)
        {
            std::fill (std::begin (d.energy[c]), std::end (d.energy[c]), 0.0f);
            std::fill (std::begin (d.held[c]), std::end (d.held[c]), 0.0f);
        }
}
