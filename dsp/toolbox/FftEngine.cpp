/*
 * Transforms real signals to their spectrum and back through a complex transform of half the
 * length. Forward loads sample pairs into work buffer 0, runs the passes and splits the result
 * into the spectrum; the inverse splits first, runs the same passes with real and imaginary parts
 * exchanged, and interleaves. Transforms of blockedFrom points or more run as columns and then
 * rows. The methods are const but write to buffers the engine owns, so one engine serves one
 * transform at a time. The Fft functions at the end wrap an engine and convert its spectrum to a
 * packed or full complex layout.
 */
#include "dsp/toolbox/FftEngine.h"

#include "dsp/toolbox/Numeric.h"
#include "dsp/toolbox/Vec.h"

#include <algorithm>
#include <cmath>
#include <emmintrin.h>
#include <immintrin.h>

// Inside, a complex transform of N/2 points on the even and odd samples, kept as separate arrays of real and
// imaginary parts. Its passes are radix-4 (and one radix-2 for an odd power) in the self-sorting order, each from
// one buffer into the other, so that no pass reorders its output and every inner loop runs over adjacent points.
//
// A pass over n points at stride s: for p < m = n/4 and q < s, with w = e^(-2 pi i p / n),
//     a, b, c, d = x[q + s (p + j m)], j = 0..3
//     y[q + s (4p + j)] = w^j * (the 4-point transform of a, b, c, d)[j]

namespace
{
/// Floats between the halves of the work buffers. Arrays a multiple of 4 KiB apart make the processor take loads
/// for stores to other addresses and wait for them.
constexpr std::size_t workGap = 16;

// Where a pass writes: real and imaginary parts at the same index of two separate arrays. It only
// points; the engine owns the memory.
struct Split
{
    float* re;
    float* im;
};

struct CSplit
{
    const float* re;
    const float* im;
};

inline __m128 load (const float* p)
{
    return _mm_loadu_ps (p);
}

inline void store (float* p, __m128 v)
{
    _mm_storeu_ps (p, v);
}

// 0, 1, 2, 3 becomes 3, 2, 1, 0, so that the partners m - k line up with k in the split loops.
inline __m128 reversed (__m128 v)
{
    return _mm_shuffle_ps (v, v, _MM_SHUFFLE (0, 1, 2, 3));
}

struct V
{
    __m128 re, im;
};

inline V add (V a, V b)
{
    return { _mm_add_ps (a.re, b.re), _mm_add_ps (a.im, b.im) };
}

inline V sub (V a, V b)
{
    return { _mm_sub_ps (a.re, b.re), _mm_sub_ps (a.im, b.im) };
}

// (a.re + i a.im)(wr + i wi), lane by lane. The tables hold wi with the minus sign of the forward
// transform already in it, so no conjugate form is needed.
inline V mul (V a, __m128 wr, __m128 wi)
{
    return { _mm_sub_ps (_mm_mul_ps (a.re, wr), _mm_mul_ps (a.im, wi)),
             _mm_add_ps (_mm_mul_ps (a.re, wi), _mm_mul_ps (a.im, wr)) };
}

/// -i (b - d)
inline V minusITimes (V v)
{
    return { v.im, _mm_sub_ps (_mm_setzero_ps(), v.re) };
}

inline V loadV (CSplit x, std::size_t i)
{
    return { load (x.re + i), load (x.im + i) };
}

inline void storeV (Split y, std::size_t i, V v)
{
    store (y.re + i, v.re);
    store (y.im + i, v.im);
}

struct Butterfly4
{
    V y0, y1, y2, y3;
};

// The 4-point transform without twiddle factors. Inputs 1, 2, 3, 4 give a + c = 4, b + d = 6, a -
// c = -2 and -i (b - d) = 2i, so the results are 10, -2 + 2i, -2 and -2 - 2i.
inline Butterfly4 butterfly4 (V a, V b, V c, V d)
{
    const V apc = add (a, c), amc = sub (a, c), bpd = add (b, d), jbmd = minusITimes (sub (b, d));
    return { add (apc, bpd), add (amc, jbmd), sub (apc, bpd), sub (amc, jbmd) };
}

struct Scalar
{
    float re, im;
};

inline Scalar mulS (Scalar a, float wr, float wi)
{
    return { a.re * wr - a.im * wi, a.re * wi + a.im * wr };
}

// One radix-4 pass, written once for any stride; the vector forms below compute the same in the same order.
void pass4Scalar (CSplit x, Split y, std::size_t m, std::size_t s, const float* w)
{
    for (std::size_t p = 0; p < m; ++p)
    {
        // Six arrays of m floats lie one behind the other in w: real, then imaginary parts of the
        // first, second and third power of the factor, as planPasses writes them.
        const float* wr1 = w;
        const float* wi1 = w + m;
        const float* wr2 = w + 2 * m;
        const float* wi2 = w + 3 * m;
        const float* wr3 = w + 4 * m;
        const float* wi3 = w + 5 * m;
        for (std::size_t q = 0; q < s; ++q)
        {
            const Scalar a { x.re[q + s * p], x.im[q + s * p] };
            const Scalar b { x.re[q + s * (p + m)], x.im[q + s * (p + m)] };
            const Scalar c { x.re[q + s * (p + 2 * m)], x.im[q + s * (p + 2 * m)] };
            const Scalar d { x.re[q + s * (p + 3 * m)], x.im[q + s * (p + 3 * m)] };
            const Scalar apc { a.re + c.re, a.im + c.im }, amc { a.re - c.re, a.im - c.im };
            const Scalar bpd { b.re + d.re, b.im + d.im }, bmd { b.re - d.re, b.im - d.im };
            // 0 - x and not -x, because the vector forms subtract from zero too, and both then
            // give the same sign to a zero result.
            const Scalar jbmd { bmd.im, 0.0f - bmd.re };
            const Scalar y0 { apc.re + bpd.re, apc.im + bpd.im };
            const Scalar y1 = mulS ({ amc.re + jbmd.re, amc.im + jbmd.im }, wr1[p], wi1[p]);
            const Scalar y2 = mulS ({ apc.re - bpd.re, apc.im - bpd.im }, wr2[p], wi2[p]);
            const Scalar y3 = mulS ({ amc.re - jbmd.re, amc.im - jbmd.im }, wr3[p], wi3[p]);
            const Scalar ys[] = { y0, y1, y2, y3 };
            for (std::size_t j = 0; j < 4; ++j)
            {
                y.re[q + s * (4 * p + j)] = ys[j].re;
                y.im[q + s * (4 * p + j)] = ys[j].im;
            }
        }
    }
}

// Rows become columns in both parts: before, each vector holds one result for four values of p;
// after, the four results of one p.
inline void transpose (V& a, V& b, V& c, V& d)
{
    _MM_TRANSPOSE4_PS (a.re, b.re, c.re, d.re);
    _MM_TRANSPOSE4_PS (a.im, b.im, c.im, d.im);
}

// Stride 1, four values of p at a time: the results of each p are adjacent, so they are transposed to be stored.
// With onlyFirst, b, c and d are zero: the input was padded with at least three quarters of zeros.
void pass4First (CSplit x, Split y, std::size_t m, const float* w, bool onlyFirst)
{
    // m must be a multiple of 4, which runPass checks before it picks this form.
    for (std::size_t p = 0; p < m; p += 4)
    {
        const __m128 wr1 = load (w + p), wi1 = load (w + m + p);
        const __m128 wr2 = load (w + 2 * m + p), wi2 = load (w + 3 * m + p);
        const __m128 wr3 = load (w + 4 * m + p), wi3 = load (w + 5 * m + p);
        Butterfly4 r;
        if (onlyFirst)
        {
            // The 4-point transform of a, 0, 0, 0 is a in each result, so the other three quarters
            // of the input are not even read.
            const V a = loadV (x, p);
            r = { a, a, a, a };
        }
        else
            r = butterfly4 (loadV (x, p), loadV (x, p + m), loadV (x, p + 2 * m), loadV (x, p + 3 * m));
        r.y1 = mul (r.y1, wr1, wi1);
        r.y2 = mul (r.y2, wr2, wi2);
        r.y3 = mul (r.y3, wr3, wi3);
        transpose (r.y0, r.y1, r.y2, r.y3);
        storeV (y, 4 * p, r.y0);
        storeV (y, 4 * p + 4, r.y1);
        storeV (y, 4 * p + 8, r.y2);
        storeV (y, 4 * p + 12, r.y3);
    }
}

// A stride of a multiple of 4: four values of q at a time under one set of twiddle factors.
void pass4Wide (CSplit x, Split y, std::size_t m, std::size_t s, const float* w)
{
    for (std::size_t p = 0; p < m; ++p)
    {
        // in and out are moved to this p, after which q runs over adjacent floats: the four inputs
        // are s * m apart, the four outputs s apart. With m = 4, s = 16 and p = 1 it reads from
        // 16, 80, 144 and 208 and writes from 64, 80, 96 and 112.
        const CSplit in { x.re + s * p, x.im + s * p };
        const Split out { y.re + 4 * s * p, y.im + 4 * s * p };
        if (p == 0)
        {
            // Every twiddle factor is 1.
            for (std::size_t q = 0; q < s; q += 4)
            {
                const Butterfly4 r = butterfly4 (loadV (in, q), loadV (in, q + s * m), loadV (in, q + 2 * s * m),
                                                 loadV (in, q + 3 * s * m));
                storeV (out, q, r.y0);
                storeV (out, q + s, r.y1);
                storeV (out, q + 2 * s, r.y2);
                storeV (out, q + 3 * s, r.y3);
            }
            continue;
        }

        const __m128 wr1 = _mm_set1_ps (w[p]), wi1 = _mm_set1_ps (w[m + p]);
        const __m128 wr2 = _mm_set1_ps (w[2 * m + p]), wi2 = _mm_set1_ps (w[3 * m + p]);
        const __m128 wr3 = _mm_set1_ps (w[4 * m + p]), wi3 = _mm_set1_ps (w[5 * m + p]);
        for (std::size_t q = 0; q < s; q += 4)
        {
            Butterfly4 r =
                butterfly4 (loadV (in, q), loadV (in, q + s * m), loadV (in, q + 2 * s * m), loadV (in, q + 3 * s * m));
            storeV (out, q, r.y0);
            storeV (out, q + s, mul (r.y1, wr1, wi1));
            storeV (out, q + 2 * s, mul (r.y2, wr2, wi2));
            storeV (out, q + 3 * s, mul (r.y3, wr3, wi3));
        }
    }
}

// The radix-2 pass that ends an odd power: n = 2, so its only twiddle factor is 1.
void pass2Last (CSplit x, Split y, std::size_t s)
{
    std::size_t q = 0;
    // The planned strides are powers of 4, so the scalar loop below does the work only for stride
    // 1, which is the transform of two points.
    if (s % 4 == 0)
        for (; q < s; q += 4)
        {
            const V a = loadV (x, q), b = loadV (x, q + s);
            storeV (y, q, add (a, b));
            storeV (y, q + s, sub (a, b));
        }
    for (; q < s; ++q)
    {
        const float ar = x.re[q], ai = x.im[q], br = x.re[q + s], bi = x.im[q + s];
        y.re[q] = ar + br;
        y.im[q] = ai + bi;
        y.re[q + s] = ar - br;
        y.im[q + s] = ai - bi;
    }
}

// The same passes eight points at a time, for processors with AVX: each lane computes what the SSE2 forms do.

struct V8
{
    __m256 re, im;
};

// Runs, like the other VEC_AVX functions, only behind the engine's avx flag: a processor without
// AVX cannot execute these instructions.
VEC_AVX inline V8 load8 (CSplit x, std::size_t i)
{
    return { _mm256_loadu_ps (x.re + i), _mm256_loadu_ps (x.im + i) };
}

VEC_AVX inline void store8 (Split y, std::size_t i, V8 v)
{
    _mm256_storeu_ps (y.re + i, v.re);
    _mm256_storeu_ps (y.im + i, v.im);
}

VEC_AVX inline V8 add8 (V8 a, V8 b)
{
    return { _mm256_add_ps (a.re, b.re), _mm256_add_ps (a.im, b.im) };
}

VEC_AVX inline V8 sub8 (V8 a, V8 b)
{
    return { _mm256_sub_ps (a.re, b.re), _mm256_sub_ps (a.im, b.im) };
}

VEC_AVX inline V8 mul8 (V8 a, __m256 wr, __m256 wi)
{
    return { _mm256_sub_ps (_mm256_mul_ps (a.re, wr), _mm256_mul_ps (a.im, wi)),
             _mm256_add_ps (_mm256_mul_ps (a.re, wi), _mm256_mul_ps (a.im, wr)) };
}

struct Butterfly8
{
    V8 y0, y1, y2, y3;
};

VEC_AVX inline Butterfly8 butterfly8 (V8 a, V8 b, V8 c, V8 d)
{
    const V8 apc = add8 (a, c), amc = sub8 (a, c), bpd = add8 (b, d), bmd = sub8 (b, d);
    const V8 jbmd = { bmd.im, _mm256_sub_ps (_mm256_setzero_ps(), bmd.re) };
    return { add8 (apc, bpd), add8 (amc, jbmd), sub8 (apc, bpd), sub8 (amc, jbmd) };
}

/// pass4Wide for a stride of a multiple of 8.
VEC_AVX void pass4WideAvx (CSplit x, Split y, std::size_t m, std::size_t s, const float* w)
{
    for (std::size_t p = 0; p < m; ++p)
    {
        const CSplit in { x.re + s * p, x.im + s * p };
        const Split out { y.re + 4 * s * p, y.im + 4 * s * p };
        if (p == 0)
        {
            for (std::size_t q = 0; q < s; q += 8)
            {
                const Butterfly8 r = butterfly8 (load8 (in, q), load8 (in, q + s * m), load8 (in, q + 2 * s * m),
                                                 load8 (in, q + 3 * s * m));
                store8 (out, q, r.y0);
                store8 (out, q + s, r.y1);
                store8 (out, q + 2 * s, r.y2);
                store8 (out, q + 3 * s, r.y3);
            }
            continue;
        }

        const __m256 wr1 = _mm256_set1_ps (w[p]), wi1 = _mm256_set1_ps (w[m + p]);
        const __m256 wr2 = _mm256_set1_ps (w[2 * m + p]), wi2 = _mm256_set1_ps (w[3 * m + p]);
        const __m256 wr3 = _mm256_set1_ps (w[4 * m + p]), wi3 = _mm256_set1_ps (w[5 * m + p]);
        for (std::size_t q = 0; q < s; q += 8)
        {
            const Butterfly8 r =
                butterfly8 (load8 (in, q), load8 (in, q + s * m), load8 (in, q + 2 * s * m), load8 (in, q + 3 * s * m));
            store8 (out, q, r.y0);
            store8 (out, q + s, mul8 (r.y1, wr1, wi1));
            store8 (out, q + 2 * s, mul8 (r.y2, wr2, wi2));
            store8 (out, q + 3 * s, mul8 (r.y3, wr3, wi3));
        }
    }
}

// These shuffles do not cross the middle of a vector, so r0 ends up with the results of p and p +
// 4, r1 with those of p + 1 and p + 5, and so on; storeRows puts the halves in order.
VEC_AVX inline void transpose8 (__m256& r0, __m256& r1, __m256& r2, __m256& r3)
{
    // A 4x4 transpose within each half.
    const __m256 t0 = _mm256_unpacklo_ps (r0, r1), t1 = _mm256_unpackhi_ps (r0, r1);
    const __m256 t2 = _mm256_unpacklo_ps (r2, r3), t3 = _mm256_unpackhi_ps (r2, r3);
    r0 = _mm256_shuffle_ps (t0, t2, _MM_SHUFFLE (1, 0, 1, 0));
    r1 = _mm256_shuffle_ps (t0, t2, _MM_SHUFFLE (3, 2, 3, 2));
    r2 = _mm256_shuffle_ps (t1, t3, _MM_SHUFFLE (1, 0, 1, 0));
    r3 = _mm256_shuffle_ps (t1, t3, _MM_SHUFFLE (3, 2, 3, 2));
}

/// The four results of p, then of p + 1 ... p + 7, from four vectors of one result each over p.
VEC_AVX inline void storeRows (float* y, __m256 r0, __m256 r1, __m256 r2, __m256 r3)
{
    transpose8 (r0, r1, r2, r3);
    // 0x20 joins the low halves and 0x31 the high ones, which gives p and p + 1, p + 2 and p + 3,
    // then p + 4 and p + 5, p + 6 and p + 7, with four floats for each.
    _mm256_storeu_ps (y, _mm256_permute2f128_ps (r0, r1, 0x20));
    _mm256_storeu_ps (y + 8, _mm256_permute2f128_ps (r2, r3, 0x20));
    _mm256_storeu_ps (y + 16, _mm256_permute2f128_ps (r0, r1, 0x31));
    _mm256_storeu_ps (y + 24, _mm256_permute2f128_ps (r2, r3, 0x31));
}

/// pass4First for a span of a multiple of 8.
VEC_AVX void pass4FirstAvx (CSplit x, Split y, std::size_t m, const float* w, bool onlyFirst)
{
    for (std::size_t p = 0; p < m; p += 8)
    {
        const __m256 wr1 = _mm256_loadu_ps (w + p), wi1 = _mm256_loadu_ps (w + m + p);
        const __m256 wr2 = _mm256_loadu_ps (w + 2 * m + p), wi2 = _mm256_loadu_ps (w + 3 * m + p);
        const __m256 wr3 = _mm256_loadu_ps (w + 4 * m + p), wi3 = _mm256_loadu_ps (w + 5 * m + p);
        Butterfly8 r;
        if (onlyFirst)
        {
            const V8 a = load8 (x, p);
            r = { a, a, a, a };
        }
        else
            r = butterfly8 (load8 (x, p), load8 (x, p + m), load8 (x, p + 2 * m), load8 (x, p + 3 * m));
        r.y1 = mul8 (r.y1, wr1, wi1);
        r.y2 = mul8 (r.y2, wr2, wi2);
        r.y3 = mul8 (r.y3, wr3, wi3);
        storeRows (y.re + 4 * p, r.y0.re, r.y1.re, r.y2.re, r.y3.re);
        storeRows (y.im + 4 * p, r.y0.im, r.y1.im, r.y2.im, r.y3.im);
    }
}

// The first factor in the four low lanes and the second in the four high ones, to match the two
// values of p in one vector.
VEC_AVX inline __m256 twoTwiddles (float first, float second)
{
    return _mm256_insertf128_ps (_mm256_castps128_ps256 (_mm_set1_ps (first)), _mm_set1_ps (second), 1);
}

VEC_AVX inline void storeHalves (Split y, std::size_t lo, std::size_t hi, V8 v)
{
    _mm_storeu_ps (y.re + lo, _mm256_castps256_ps128 (v.re));
    _mm_storeu_ps (y.im + lo, _mm256_castps256_ps128 (v.im));
    _mm_storeu_ps (y.re + hi, _mm256_extractf128_ps (v.re, 1));
    _mm_storeu_ps (y.im + hi, _mm256_extractf128_ps (v.im, 1));
}

/// pass4Wide for a stride of 4: the inputs of p and p + 1 lie side by side, each half of a vector is one p.
VEC_AVX void pass4Stride4Avx (CSplit x, Split y, std::size_t m, const float* w)
{
    // m must be even, as p advances by 2. For p = 2 the first load covers floats 8 to 15; the
    // results of p go to 32, 36, 40 and 44, and those of p + 1 to 48, 52, 56 and 60.
    for (std::size_t p = 0; p < m; p += 2)
    {
        const std::size_t at = 4 * p;
        Butterfly8 r = butterfly8 (load8 (x, at), load8 (x, at + 4 * m), load8 (x, at + 8 * m), load8 (x, at + 12 * m));
        r.y1 = mul8 (r.y1, twoTwiddles (w[p], w[p + 1]), twoTwiddles (w[m + p], w[m + p + 1]));
        r.y2 = mul8 (r.y2, twoTwiddles (w[2 * m + p], w[2 * m + p + 1]), twoTwiddles (w[3 * m + p], w[3 * m + p + 1]));
        r.y3 = mul8 (r.y3, twoTwiddles (w[4 * m + p], w[4 * m + p + 1]), twoTwiddles (w[5 * m + p], w[5 * m + p + 1]));
        const std::size_t out = 16 * p;
        storeHalves (y, out, out + 16, r.y0);
        storeHalves (y, out + 4, out + 20, r.y1);
        storeHalves (y, out + 8, out + 24, r.y2);
        storeHalves (y, out + 12, out + 28, r.y3);
    }
}

/// pass2Last for a stride of a multiple of 8.
VEC_AVX void pass2LastAvx (CSplit x, Split y, std::size_t s)
{
    for (std::size_t q = 0; q < s; q += 8)
    {
        const V8 a = load8 (x, q), b = load8 (x, q + s);
        store8 (y, q, add8 (a, b));
        store8 (y, q + s, sub8 (a, b));
    }
}

// Swaps the halves, then reverses within each: 0 1 2 3 4 5 6 7 becomes 4 5 6 7 0 1 2 3 and then 7
// 6 5 4 3 2 1 0.
VEC_AVX inline __m256 reversed8 (__m256 v)
{
    const __m256 swapped = _mm256_permute2f128_ps (v, v, 1);
    return _mm256_permute_ps (swapped, _MM_SHUFFLE (0, 1, 2, 3));
}

/// The split of the forward transform for k = first.. in groups of 8 while k + 7 < m / 2; the next k.
VEC_AVX std::size_t splitForwardAvx (const float* zr, const float* zi, float* out, std::size_t m, const float* cosines,
                                     const float* sines, std::size_t first)
{
    const __m256 halfV = _mm256_set1_ps (0.5f);
    std::size_t k = first;
    // A group must end below m / 2 so that it does not meet its partners. With m = 32 and first =
    // 1 it does k = 1..8 with partners 24..31 and returns 9; the four-wide loop of the caller then
    // takes 9..12 and its scalar loop 13..15.
    for (; k + 7 < m / 2; k += 8)
    {
        const std::size_t r = m - k - 7;
        const __m256 ar = _mm256_loadu_ps (zr + k), ai = _mm256_loadu_ps (zi + k);
        const __m256 br = reversed8 (_mm256_loadu_ps (zr + r)), bi = reversed8 (_mm256_loadu_ps (zi + r));
        const __m256 c = _mm256_loadu_ps (cosines + k), s = _mm256_loadu_ps (sines + k);
        const __m256 sr = _mm256_add_ps (ar, br), si = _mm256_sub_ps (ai, bi);
        const __m256 dr = _mm256_sub_ps (ar, br), di = _mm256_add_ps (ai, bi);
        const __m256 t1 = _mm256_sub_ps (_mm256_mul_ps (s, dr), _mm256_mul_ps (c, di));
        const __m256 t2 = _mm256_add_ps (_mm256_mul_ps (s, di), _mm256_mul_ps (c, dr));
        _mm256_storeu_ps (out + k, _mm256_mul_ps (halfV, _mm256_sub_ps (sr, t1)));
        _mm256_storeu_ps (out + r, reversed8 (_mm256_mul_ps (halfV, _mm256_add_ps (sr, t1))));
        _mm256_storeu_ps (out + m + k, _mm256_mul_ps (halfV, _mm256_sub_ps (t2, si)));
        _mm256_storeu_ps (out + m + r, reversed8 (_mm256_mul_ps (halfV, _mm256_add_ps (si, t2))));
    }
    return k;
}

/// The split of the inverse transform, as splitForwardAvx.
VEC_AVX std::size_t splitInverseAvx (const float* in, float* yr, float* yi, std::size_t m, const float* cosines,
                                     const float* sines, std::size_t first)
{
    const __m256 zero = _mm256_setzero_ps();
    std::size_t k = first;
    for (; k + 7 < m / 2; k += 8)
    {
        const std::size_t r = m - k - 7;
        // The spectrum is stored with its imaginary parts negated, and the subtraction from zero
        // turns them back.
        const __m256 ar = _mm256_loadu_ps (in + k), ai = _mm256_sub_ps (zero, _mm256_loadu_ps (in + m + k));
        const __m256 br = reversed8 (_mm256_loadu_ps (in + r));
        const __m256 bi = _mm256_sub_ps (zero, reversed8 (_mm256_loadu_ps (in + m + r)));
        const __m256 c = _mm256_loadu_ps (cosines + k), s = _mm256_loadu_ps (sines + k);
        const __m256 sr = _mm256_add_ps (ar, br), si = _mm256_sub_ps (ai, bi);
        const __m256 dr = _mm256_sub_ps (ar, br), di = _mm256_add_ps (ai, bi);
        const __m256 u1 = _mm256_add_ps (_mm256_mul_ps (s, dr), _mm256_mul_ps (c, di));
        const __m256 u2 = _mm256_sub_ps (_mm256_mul_ps (s, di), _mm256_mul_ps (c, dr));
        _mm256_storeu_ps (yr + k, _mm256_sub_ps (sr, u1));
        _mm256_storeu_ps (yr + r, reversed8 (_mm256_add_ps (sr, u1)));
        _mm256_storeu_ps (yi + k, _mm256_sub_ps (si, u2));
        _mm256_storeu_ps (yi + r, reversed8 (_mm256_sub_ps (_mm256_sub_ps (zero, si), u2)));
    }
    return k;
}

/// Real and imaginary parts interleaved, eight pairs at a time from 0; the next index.
VEC_AVX std::size_t interleaveAvx (const float* re, const float* im, float* out, std::size_t m)
{
    std::size_t j = 0;
    for (; j + 8 <= m; j += 8)
    {
        const __m256 r8 = _mm256_loadu_ps (re + j), i8 = _mm256_loadu_ps (im + j);
        // Unpacking also works within each half: lo gets pairs 0, 1, 4, 5 and hi gets 2, 3, 6, 7,
        // which the two permutes put in order.
        const __m256 lo = _mm256_unpacklo_ps (r8, i8), hi = _mm256_unpackhi_ps (r8, i8);
        _mm256_storeu_ps (out + 2 * j, _mm256_permute2f128_ps (lo, hi, 0x20));
        _mm256_storeu_ps (out + 2 * j + 8, _mm256_permute2f128_ps (lo, hi, 0x31));
    }
    return j;
}

} // namespace

/// Points of the complex transform from which it runs as columns and rows: beyond the second-level cache, where
/// the passes over the whole array wait for memory.
constexpr std::size_t blockedFrom = 65536;

// Lists the passes for a power-of-two number of points and returns how many floats their twiddle
// factors take. With a null table it only counts, so the constructor can size one buffer and call
// again to fill it. From stride 1, 32 points give radix 4, 4 and 2 at strides 1, 4 and 16 and take
// 6 * 8 + 6 * 2 = 60 floats.
std::size_t FftEngine::planPasses (Buffer<Stage>& passes, std::size_t points, std::size_t firstStride, float* table)
{
    int radix4Passes = 0;
    bool radix2 = false;
    for (std::size_t left = points; left > 1;)
    {
        radix2 = left < 4;
        if (radix2)
            left /= 2;
        else
        {
            ++radix4Passes;
            left /= 4;
        }
    }
    passes = Buffer<Stage> (static_cast<std::size_t> (radix4Passes + (radix2 ? 1 : 0)));

    std::size_t used = 0, stride = firstStride;
    for (int i = 0; i < radix4Passes; ++i, points /= 4, stride *= 4)
    {
        const std::size_t m = points / 4;
        if (table != nullptr)
            for (std::size_t j = 1; j <= 3; ++j)
                for (std::size_t p = 0; p < m; ++p)
                {
                    // The factors repeat after points steps, and the remainder keeps the angle
                    // below one turn.
                    const double angle =
                        2.0 * pi * static_cast<double> ((j * p) % points) / static_cast<double> (points);
                    table[used + (2 * j - 2) * m + p] = static_cast<float> (std::cos (angle));
                    table[used + (2 * j - 1) * m + p] = static_cast<float> (-std::sin (angle));
                }
        passes[i] = { 4, m, stride, table != nullptr ? table + used : nullptr };
        used += 6 * m;
    }
    if (radix2)
        passes[radix4Passes] = { 2, 1, stride, nullptr };
    return used;
}

// Plans the passes and fills one twiddles buffer with all factors: the pass tables first, then for
// large sizes those between columns and rows, and at the end the cosines and sines for the split.
// Lengths 0 and 1 get no buffers, and forward and inverse handle them apart. Other lengths must be
// powers of two.
FftEngine::FftEngine (std::size_t length, bool allowAvx)
    : n (length), half (length / 2), avx (allowAvx && VecProcessorHasAvx())
{
    if (half < 1)
        return;

    const std::size_t split = 2 * (half / 2 + 1); // the cosines and sines that split the real spectrum
    scratch = Buffer<float> (2 * n + 4 * workGap);
    float* table = nullptr;
    if (half < blockedFrom)
    {
        const std::size_t passTables = planPasses (stages, half, 1, nullptr);
        twiddles = Buffer<float> (passTables + split);
        planPasses (stages, half, 1, twiddles.data());
        table = twiddles.data() + passTables;
    }
    else
    {
        int bits = 0;
        while ((std::size_t { 1 } << bits) < half)
            ++bits;
        // rows takes the extra factor of 2 when bits is odd: 65536 points become 256 rows of 256
        // columns, and 131072 become 512 rows of 256 columns.
        rows = std::size_t { 1 } << ((bits + 1) / 2);
        columns = half / rows;

        // The first stride is 4 and not 1, because four transforms lie interleaved and each counts
        // as one more value of q.
        const std::size_t columnTables = planPasses (columnPasses, rows, 4, nullptr);
        const std::size_t rowTables = planPasses (rowPasses, columns, 4, nullptr);
        const std::size_t groups = columns / 4;
        // The factor for column c = 4 q + g is built from two small tables, w^(4 q k) and w^(g k).
        // For 256 by 256 they take 32768 + 2048 floats, where a full table would take 131072.
        const std::size_t groupTables = 2 * groups * rows, laneTables = 2 * 4 * rows;
        twiddles = Buffer<float> (columnTables + rowTables + groupTables + laneTables + split);
        table = twiddles.data();
        planPasses (columnPasses, rows, 4, table);
        planPasses (rowPasses, columns, 4, table + columnTables);
        table += columnTables + rowTables;

        const auto twiddle = [this] (std::size_t power, float* re, float* im)
        {
            const double angle = 2.0 * pi * static_cast<double> (power % half) / static_cast<double> (half);
            *re = static_cast<float> (std::cos (angle));
            *im = static_cast<float> (-std::sin (angle));
        };
        // The real parts of the whole table come first and the imaginary parts groups * rows
        // further on; runColumnGroup reads them by the same offsets.
        for (std::size_t q = 0; q < groups; ++q)
            for (std::size_t k = 0; k < rows; ++k)
                twiddle (4 * q * k, table + q * rows + k, table + groups * rows + q * rows + k);
        columnTwiddle = table;
        table += groupTables;
        for (std::size_t k = 0; k < rows; ++k)
            for (std::size_t g = 0; g < 4; ++g)
                twiddle (g * k, table + 4 * k + g, table + 4 * rows + 4 * k + g);
        laneTwiddle = table;
        table += laneTables;

        // Four buffers, for the real and imaginary parts on both sides of a pass over four
        // interleaved columns or rows, so the longer of the two sets the size.
        laneScratch = Buffer<float> (4 * (4 * std::max (rows, columns) + workGap));
    }

    splitCos = table;
    splitSin = table + half / 2 + 1;
    // Up to half / 2 is enough, since the split handles k and half - k together.
    for (std::size_t k = 0; k <= half / 2; ++k)
    {
        const double angle = 2.0 * pi * static_cast<double> (k) / static_cast<double> (n);
        table[k] = static_cast<float> (std::cos (angle));
        table[half / 2 + 1 + k] = static_cast<float> (std::sin (angle));
    }
}

FftEngine::~FftEngine() = default;

// A work buffer is half real parts, a gap, half imaginary parts and a gap. For n = 1024 buffer 1
// starts at float 1056 and its imaginary parts at 1584.
float* FftEngine::workRe (int buffer) const
{
    return scratch.data() + static_cast<std::size_t> (buffer) * (n + 2 * workGap);
}

float* FftEngine::workIm (int buffer) const
{
    return workRe (buffer) + half + workGap;
}

int FftEngine::runStages (bool firstHalfOnly) const
{
    for (std::size_t step = 0; step < transformSteps(); ++step)
        runTransformStep (step, firstHalfOnly);
    return transformResult();
}

std::size_t FftEngine::transformSteps() const
{
    // One step is four columns or four rows in the large form, else one pass over all points.
    return rows != 0 ? columns / 4 + rows / 4 : stages.size();
}

void FftEngine::runTransformStep (std::size_t step, bool firstHalfOnly) const
{
    if (rows != 0)
    {
        // Every column group comes before the first row group, since a row reads from all columns.
        if (step < columns / 4)
            runColumnGroup (step);
        else
            runRowGroup (step - columns / 4);
        return;
    }
    // Even steps read buffer 0 and odd ones buffer 1, so the steps must run in order and once
    // each.
    const int from = static_cast<int> (step % 2);
    runPass (stages[step], workRe (from), workIm (from), workRe (1 - from), workIm (1 - from),
             firstHalfOnly && step == 0);
}

int FftEngine::transformResult() const
{
    // Columns are transformed in place in buffer 0 and rows are written to buffer 1; in the other
    // form an odd number of passes ends in buffer 1.
    return rows != 0 ? 1 : static_cast<int> (stages.size() % 2);
}

// Alternates between the two given pairs of arrays and returns 0 or 1 for the pair that holds the
// result. With the lane buffers, pair i is lane (2 i) and lane (2 i + 1).
int FftEngine::runPasses (const Buffer<Stage>& passes, float* re0, float* im0, float* re1, float* im1,
                          bool firstHalfOnly) const
{
    float* const re[2] = { re0, re1 };
    float* const im[2] = { im0, im1 };
    int from = 0;
    for (std::size_t i = 0; i < passes.size(); ++i, from = 1 - from)
        runPass (passes[i], re[from], im[from], re[1 - from], im[1 - from], firstHalfOnly && i == 0);
    return from;
}

void FftEngine::runPass (const Stage& stage, const float* re, const float* im, float* toRe, float* toIm,
                         bool onlyFirst) const
{
    const CSplit x { re, im };
    const Split to { toRe, toIm };
    // Picks the widest form that stride and span allow, and the order matters: a wider test must
    // come before the narrower one that the same stage also meets. With AVX and 32 points the
    // choices are pass4FirstAvx (span 8, stride 1), pass4Stride4Avx (span 2, stride 4) and
    // pass2LastAvx (stride 16). What remains for pass4Scalar is stride 1 with span 1 or 2, in
    // transforms of 4 or 8 points.
    if (avx && stage.stride % 8 == 0)
    {
        if (stage.radix == 2)
            pass2LastAvx (x, to, stage.stride);
        else
            pass4WideAvx (x, to, stage.span, stage.stride, stage.w);
    }
    else if (avx && stage.radix == 4 && stage.stride == 1 && stage.span % 8 == 0)
        pass4FirstAvx (x, to, stage.span, stage.w, onlyFirst);
    else if (avx && stage.radix == 4 && stage.stride == 4 && stage.span % 2 == 0)
        pass4Stride4Avx (x, to, stage.span, stage.w);
    else if (stage.radix == 2)
        pass2Last (x, to, stage.stride);
    else if (stage.stride == 1 && stage.span % 4 == 0)
        pass4First (x, to, stage.span, stage.w, onlyFirst);
    else if (stage.stride % 4 == 0)
        pass4Wide (x, to, stage.span, stage.stride, stage.w);
    else
        pass4Scalar (x, to, stage.span, stage.stride, stage.w);
}

// With input point columns r + c and output point k + rows j: transform each column c over its rows r, turn row k
// of column c by w^(c k), then transform each row k over its columns c. Four columns, or four rows, go through
// the passes together, one in each lane of a vector.

float* FftEngine::lane (int i) const
{
    return laneScratch.data() + static_cast<std::size_t> (i) * (4 * std::max (rows, columns) + workGap);
}

// Transforms columns 4 q to 4 q + 3 and writes them back over themselves, already turned for the
// row transforms. The lane buffers are shared by all groups, so groups must run one after another.
void FftEngine::runColumnGroup (std::size_t q) const
{
    float* re = workRe (0);
    float* im = workIm (0);
    const std::size_t groups = columns / 4;
    const std::size_t c = 4 * q;
    for (std::size_t r = 0; r < rows; ++r)
    {
        // Interleaved: float g of the vector at 4 r holds row r of column c + g.
        store (lane (0) + 4 * r, load (re + columns * r + c));
        store (lane (1) + 4 * r, load (im + columns * r + c));
    }
    const int result = runPasses (columnPasses, lane (0), lane (1), lane (2), lane (3), false);
    const float* yr = lane (2 * result);
    const float* yi = lane (2 * result + 1);
    const float* groupRe = columnTwiddle + q * rows;
    const float* groupIm = columnTwiddle + groups * rows + q * rows;
    for (std::size_t k = 0; k < rows; ++k)
    {
        // w^((c + g) k) = w^(c k) w^(g k)
        const __m128 ar = _mm_set1_ps (groupRe[k]), ai = _mm_set1_ps (groupIm[k]);
        const __m128 br = load (laneTwiddle + 4 * k), bi = load (laneTwiddle + 4 * rows + 4 * k);
        const __m128 wr = _mm_sub_ps (_mm_mul_ps (ar, br), _mm_mul_ps (ai, bi));
        const __m128 wi = _mm_add_ps (_mm_mul_ps (ar, bi), _mm_mul_ps (ai, br));
        const V v = mul ({ load (yr + 4 * k), load (yi + 4 * k) }, wr, wi);
        store (re + columns * k + c, v.re);
        store (im + columns * k + c, v.im);
    }
}

// Transforms rows k to k + 3 from buffer 0 into buffer 1, where output j of row k goes to rows * j
// + k. That leaves the points in natural order without a further reordering.
void FftEngine::runRowGroup (std::size_t group) const
{
    const float* re = workRe (0);
    const float* im = workIm (0);
    float* outRe = workRe (1);
    float* outIm = workIm (1);
    const std::size_t k = 4 * group;
    for (std::size_t c = 0; c < columns; c += 4)
    {
        // Four rows side by side: a 4 x 4 transpose.
        V r0 = { load (re + columns * k + c), load (im + columns * k + c) };
        V r1 = { load (re + columns * (k + 1) + c), load (im + columns * (k + 1) + c) };
        V r2 = { load (re + columns * (k + 2) + c), load (im + columns * (k + 2) + c) };
        V r3 = { load (re + columns * (k + 3) + c), load (im + columns * (k + 3) + c) };
        transpose (r0, r1, r2, r3);
        const V rowsOf[] = { r0, r1, r2, r3 };
        for (std::size_t j = 0; j < 4; ++j)
        {
            // Vector j now holds column c + j of all four rows, the layout the passes from stride
            // 4 expect.
            store (lane (0) + 4 * (c + j), rowsOf[j].re);
            store (lane (1) + 4 * (c + j), rowsOf[j].im);
        }
    }
    const int result = runPasses (rowPasses, lane (0), lane (1), lane (2), lane (3), false);
    const float* yr = lane (2 * result);
    const float* yi = lane (2 * result + 1);
    for (std::size_t j = 0; j < columns; ++j)
    {
        store (outRe + rows * j + k, load (yr + 4 * j));
        store (outIm + rows * j + k, load (yi + 4 * j));
    }
}

void FftEngine::forward (const float* in, float* out, std::size_t used) const
{
    for (std::size_t step = 0; step < forwardSteps(); ++step)
        forwardStep (step, in, out, used);
}

std::size_t FftEngine::forwardSteps() const
{
    return n < 2 ? 1 : transformSteps() + 2;
}

// Steps run in ascending order from 0. in is read only by step 0 and out is written only by the
// last step, so they may be the same buffer. used must be the same for each step, as the choice
// below is made again every time.
void FftEngine::forwardStep (std::size_t step, const float* in, float* out, std::size_t used) const
{
    if (n < 2)
    {
        if (n == 1)
            out[0] = used > 0 ? in[0] : 0.0f;
        return;
    }

    // Only the first quarter of the points reaches the first pass when the rest is zero.
    const bool pruned = used <= n / 4 && half >= 16;
    if (step == 0)
        loadPairs (in, used, pruned);
    else if (step <= transformSteps())
        runTransformStep (step - 1, pruned);
    else
        splitForward (out);
}

void FftEngine::loadPairs (const float* in, std::size_t used, bool pruned) const
{
    const std::size_t points = pruned ? half / 4 : half;
    float* re = workRe (0);
    float* im = workIm (0);

    // Even samples are the real parts, odd samples the imaginary parts.
    const std::size_t pairs = std::min (used, n) / 2;
    std::size_t j = 0;
    for (; j + 4 <= pairs && j + 4 <= points; j += 4)
    {
        const __m128 lo = load (in + 2 * j), hi = load (in + 2 * j + 4);
        store (re + j, _mm_shuffle_ps (lo, hi, _MM_SHUFFLE (2, 0, 2, 0)));
        store (im + j, _mm_shuffle_ps (lo, hi, _MM_SHUFFLE (3, 1, 3, 1)));
    }
    for (; j < points; ++j)
    {
        // The rest goes one point at a time, with zeros past used: used = 5 gives (in[0], in[1]),
        // (in[2], in[3]), (in[4], 0) and then zeros.
        re[j] = 2 * j < used ? in[2 * j] : 0.0f;
        im[j] = 2 * j + 1 < used ? in[2 * j + 1] : 0.0f;
    }
}

// Combines the spectra of the even and odd samples. out receives n floats: the real parts of bins
// 0 to m at the same index, and minus the imaginary part of bin k at m + k for k = 1 to m - 1.
// Bins 0 and m are real, so nothing is stored for their imaginary parts.
void FftEngine::splitForward (float* out) const
{
    const std::size_t m = half;
    const int result = transformResult();
    const float* zr = workRe (result);
    const float* zi = workIm (result);

    // X[k] = (Z[k] + conj Z[m-k]) / 2 - i e^(-2 pi i k / n) (Z[k] - conj Z[m-k]) / 2, in pairs of k and m - k.
    const float z0r = zr[0], z0i = zi[0];
    // Bin 0 is the sum of all samples and bin m the sum with alternating signs; z0r is the sum of
    // the even samples and z0i that of the odd ones.
    out[0] = z0r + z0i;
    out[m] = z0r - z0i;
    if (m >= 2)
    {
        // The bin that is its own partner: the formula reduces to the conjugate of Z[m / 2], and
        // the negated storage makes the sign of midI positive again.
        const float midR = zr[m / 2], midI = zi[m / 2];
        out[m / 2] = midR;
        out[m + m / 2] = midI;
    }

    const __m128 halfV = _mm_set1_ps (0.5f);
    std::size_t k = avx ? splitForwardAvx (zr, zi, out, m, splitCos, splitSin, 1) : 1;
    for (; k + 3 < m / 2; k += 4)
    {
        const std::size_t r = m - k - 3; // the partners, in reverse
        const __m128 ar = load (zr + k), ai = load (zi + k);
        const __m128 br = reversed (load (zr + r)), bi = reversed (load (zi + r));
        const __m128 c = load (splitCos + k), s = load (splitSin + k);
        const __m128 sr = _mm_add_ps (ar, br), si = _mm_sub_ps (ai, bi);
        const __m128 dr = _mm_sub_ps (ar, br), di = _mm_add_ps (ai, bi);
        // t1 and t2 are the real and imaginary parts of i e^(-2 pi i k / n) times the difference.
        // The same two values serve both bins of a pair, with signs changed.
        const __m128 t1 = _mm_sub_ps (_mm_mul_ps (s, dr), _mm_mul_ps (c, di));
        const __m128 t2 = _mm_add_ps (_mm_mul_ps (s, di), _mm_mul_ps (c, dr));
        store (out + k, _mm_mul_ps (halfV, _mm_sub_ps (sr, t1)));
        store (out + r, reversed (_mm_mul_ps (halfV, _mm_add_ps (sr, t1))));
        store (out + m + k, _mm_mul_ps (halfV, _mm_sub_ps (t2, si)));
        store (out + m + r, reversed (_mm_mul_ps (halfV, _mm_add_ps (si, t2))));
    }
    for (; k < m / 2; ++k)
    {
        const std::size_t r = m - k;
        const float ar = zr[k], ai = zi[k], br = zr[r], bi = zi[r];
        const float c = splitCos[k], s = splitSin[k];
        const float sr = ar + br, si = ai - bi, dr = ar - br, di = ai + bi;
        const float t1 = s * dr - c * di, t2 = s * di + c * dr;
        out[k] = 0.5f * (sr - t1);
        out[r] = 0.5f * (sr + t1);
        out[m + k] = 0.5f * (t2 - si);
        out[m + r] = 0.5f * (si + t2);
    }
}

// Not scaled: forward followed by inverse gives n times the input. in has the layout that
// splitForward writes, and it is read completely before out is written.
void FftEngine::inverse (const float* in, float* out) const
{
    if (n < 2)
    {
        if (n == 1)
            out[0] = in[0];
        return;
    }

    const std::size_t m = half;

    // Y[k] = (X[k] + conj X[m-k]) + i e^(2 pi i k / n) (X[k] - conj X[m-k]) is twice the transform of the pairs of
    // samples. The inverse transform is the forward one with real and imaginary parts exchanged, so Y is stored
    // exchanged. In pairs of k and m - k as in forward.
    float* yi = workRe (0);
    float* yr = workIm (0);
    const float x0 = in[0], xm = in[m];
    // For samples 1, 2, 3, 4 the spectrum has x0 = 10 and xm = -2, which gives 8 and 12, twice the
    // even sum 4 and the odd sum 6.
    yr[0] = x0 + xm;
    yi[0] = x0 - xm;
    if (m >= 2)
    {
        const float midR = in[m / 2], midI = -in[m + m / 2];
        yr[m / 2] = 2.0f * midR;
        yi[m / 2] = -2.0f * midI;
    }

    std::size_t k = avx ? splitInverseAvx (in, yr, yi, m, splitCos, splitSin, 1) : 1;
    for (; k + 3 < m / 2; k += 4)
    {
        const std::size_t r = m - k - 3;
        const __m128 zero = _mm_setzero_ps();
        const __m128 ar = load (in + k), ai = _mm_sub_ps (zero, load (in + m + k));
        const __m128 br = reversed (load (in + r)), bi = _mm_sub_ps (zero, reversed (load (in + m + r)));
        const __m128 c = load (splitCos + k), s = load (splitSin + k);
        const __m128 sr = _mm_add_ps (ar, br), si = _mm_sub_ps (ai, bi);
        const __m128 dr = _mm_sub_ps (ar, br), di = _mm_add_ps (ai, bi);
        const __m128 u1 = _mm_add_ps (_mm_mul_ps (s, dr), _mm_mul_ps (c, di));
        const __m128 u2 = _mm_sub_ps (_mm_mul_ps (s, di), _mm_mul_ps (c, dr));
        store (yr + k, _mm_sub_ps (sr, u1));
        store (yr + r, reversed (_mm_add_ps (sr, u1)));
        store (yi + k, _mm_sub_ps (si, u2));
        store (yi + r, reversed (_mm_sub_ps (_mm_sub_ps (zero, si), u2)));
    }
    for (; k < m / 2; ++k)
    {
        const std::size_t r = m - k;
        const float ar = in[k], ai = -in[m + k], br = in[r], bi = -in[m + r];
        const float c = splitCos[k], s = splitSin[k];
        const float sr = ar + br, si = ai - bi, dr = ar - br, di = ai + bi;
        const float u1 = s * dr + c * di, u2 = s * di - c * dr;
        yr[k] = sr - u1;
        yr[r] = sr + u1;
        yi[k] = si - u2;
        yi[r] = -si - u2;
    }

    const int result = runStages (false);

    // Exchanged back while interleaving.
    const float* re = workIm (result);
    const float* im = workRe (result);
    std::size_t j = avx ? interleaveAvx (re, im, out, m) : 0;
    for (; j + 4 <= m; j += 4)
    {
        const __m128 r4 = load (re + j), i4 = load (im + j);
        store (out + 2 * j, _mm_unpacklo_ps (r4, i4));
        store (out + 2 * j + 4, _mm_unpackhi_ps (r4, i4));
    }
    for (; j < m; ++j)
    {
        out[2 * j] = re[j];
        out[2 * j + 1] = im[j];
    }
}

// Sets up an engine and a spectrum buffer of the same size. packed picks the layout that
// FftForward writes and FftInverse expects: nonzero for size floats, zero for the full complex
// form.
Owned<FftObj> FftCreate (int packed, std::size_t size)
{
    auto fft = MemNew<FftObj>();
    fft->size = size;
    fft->packed = packed;
    fft->work = Buffer<float> (size);
    fft->engine = MemNew<FftEngine> (size);
    return fft;
}

// buf goes in as size samples and comes back as a spectrum, so the full complex form needs room
// for 2 * size floats. The engine writes to work first, and the conversion then overwrites the
// samples.
void FftForward (FftObj& fft, float* buf)
{
    fft.engine->forward (buf, fft.work);
    if (fft.packed != 0)
        FftToPacked (fft.work, buf, fft.size);
    else
        FftToComplex (fft.work, buf, fft.size);
}

void FftInverse (FftObj& fft, float* buf)
{
    if (fft.packed != 0)
        FftFromPacked (buf, fft.work, fft.size);
    else
        FftFromComplex (buf, fft.work, fft.size);
    fft.engine->inverse (fft.work, buf);

    // Takes out the factor that the engine's unscaled inverse leaves.
    const float scale = 1.0f / static_cast<float> (fft.size);
    for (std::size_t i = 0; i < fft.size; ++i)
        buf[i] *= scale;
}

// Bins 0 and h have no imaginary part, so the real part of bin h takes the free place at index 1.
// The minus turns the engine's negated imaginary parts back. Size 8 gives bins 0 and 4, then real
// and imaginary parts of bins 1, 2 and 3.
void FftToPacked (const float* engine, float* packed, std::size_t size)
{
    const std::size_t h = size / 2;
    if (size < 2)
    {
        packed[0] = engine[0];
        return;
    }
    packed[0] = engine[0];
    packed[1] = engine[h];
    for (std::size_t k = 1; k < h; ++k)
    {
        packed[2 * k] = engine[k];
        packed[2 * k + 1] = -engine[h + k];
    }
}

// The spectrum of a real signal is mirrored: bin size - k repeats bin k with the opposite
// imaginary sign. That is the sign the engine stores, hence no minus in the last line of the loop.
void FftToComplex (const float* engine, float* full, std::size_t size)
{
    const std::size_t h = size / 2;
    if (size < 2)
    {
        full[0] = engine[0];
        full[1] = 0.0f;
        return;
    }
    full[0] = engine[0];
    full[1] = 0.0f;
    full[2 * h] = engine[h];
    full[2 * h + 1] = 0.0f;
    for (std::size_t k = 1; k < h; ++k)
    {
        full[2 * k] = engine[k];
        full[2 * k + 1] = -engine[h + k];
        full[2 * (size - k)] = engine[k];
        full[2 * (size - k) + 1] = engine[h + k];
    }
}

void FftFromPacked (const float* packed, float* engine, std::size_t size)
{
    const std::size_t h = size / 2;
    if (size < 2)
    {
        engine[0] = packed[0];
        return;
    }
    // Index 1 holds the real part of bin h and not an imaginary part of bin 0, so it is fetched
    // apart and the second loop starts at 1.
    for (std::size_t k = 0; k < h; ++k)
        engine[k] = packed[2 * k];
    engine[h] = packed[1];
    for (std::size_t k = 1; k < h; ++k)
        engine[h + k] = -packed[2 * k + 1];
}

// Reads only bins 0 to h and ignores the imaginary parts of bins 0 and h; the upper half is taken
// to be the mirror image of the lower.
void FftFromComplex (const float* full, float* engine, std::size_t size)
{
    const std::size_t h = size / 2;
    if (size < 2)
    {
        engine[0] = full[0];
        return;
    }
    for (std::size_t k = 0; k <= h; ++k)
        engine[k] = full[2 * k];
    for (std::size_t k = 1; k < h; ++k)
        engine[h + k] = -full[2 * k + 1];
}

// Rounds up: 1000 gives 10, and 0 or 1 gives 0.
int FftLog2 (std::size_t n)
{
    int bits = 0;
    while ((std::size_t { 1 } << bits) < n)
        ++bits;
    return bits;
}

std::size_t FftNextPow2 (std::size_t n)
{
    std::size_t power = 1;
    // At most 30 doublings, so the result stays at 2^30 for any larger n. 1000 gives 1024, and 0
    // gives 1.
    for (int i = 0; i < 30 && power < n; ++i)
        power *= 2;
    return power;
}
