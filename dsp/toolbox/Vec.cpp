/*
 * Elementwise loops over float arrays, which the Multi versions repeat for each channel, with
 * allocation helpers, a spectrum mirror and a processor query beside them.
 */
#include "dsp/toolbox/Vec.h"

#include <algorithm>
#include <cmath>
#include <xmmintrin.h>

void VecClear (float* dst, std::size_t n)
{
    std::fill_n (dst, n, 0.0f);
}

void VecCopy (float* dst, const float* src, std::size_t n)
{
    // The direction keeps overlapping ranges intact: with dst = src + 1, a forward copy could
    // overwrite src[1] before reading it. Equal pointers need no work.
    if (dst < src)
        std::copy (src, src + n, dst);
    else if (dst > src)
        std::copy_backward (src, src + n, dst + n);
}

void VecCopyFwd (float* dst, const float* src, std::size_t n)
{
    // Unlike VecCopy, this needs a dst that does not begin inside the source range.
    std::copy_n (src, n, dst);
}

void VecAddInPlace (float* dst, const float* src, std::size_t n)
{
    for (std::size_t i = 0; i < n; ++i)
        dst[i] += src[i];
}

void VecSub (float* dst, const float* a, const float* b, std::size_t n)
{
    for (std::size_t i = 0; i < n; ++i)
        dst[i] = a[i] - b[i];
}

void VecMulInPlace (float* dst, const float* src, int n)
{
    for (int i = 0; i < n; ++i)
        dst[i] *= src[i];
}

void VecScaleInPlace (float* dst, std::size_t n, float g)
{
    for (std::size_t i = 0; i < n; ++i)
        dst[i] *= g;
}

void VecScaleCopy (float* dst, const float* src, std::size_t n, float g)
{
    for (std::size_t i = 0; i < n; ++i)
        dst[i] = g * src[i];
}

float VecPeakAbs (const float* x, int n)
{
    // By hand, because the compiler may not reorder a maximum of floats.
    const __m128 signBit = _mm_set1_ps (-0.0f);
    // Starting from zero makes an empty input give 0.
    __m128 peaks = _mm_setzero_ps();
    int i = 0;
    // _mm_max_ps returns its second operand when either is NaN, so keeping peaks second skips NaN
    // samples. The std::max for the remainder does likewise.
    for (; i + 4 <= n; i += 4)
        peaks = _mm_max_ps (_mm_andnot_ps (signBit, _mm_loadu_ps (x + i)), peaks);

    float lanes[4];
    _mm_storeu_ps (lanes, peaks);
    float peak = *std::max_element (lanes, lanes + 4);
    for (; i < n; ++i)
        peak = std::max (peak, std::fabs (x[i]));
    return peak;
}

float VecMeanSquare (const float* x, int n)
{
    float sum = 0.0f;
    for (int i = 0; i < n; ++i)
        sum += x[i] * x[i];
    return n > 0 ? sum / static_cast<float> (n) : 0.0f;
}

void VecPowerComplex (float* dst, const float* z, std::size_t n)
{
    // Real and imaginary parts alternate in z. dst may be z itself, since index k never passes the
    // pair being read.
    for (std::size_t k = 0; k < n; ++k)
        dst[k] = z[2 * k] * z[2 * k] + z[2 * k + 1] * z[2 * k + 1];
}

void VecCopyMulti (OutChannels dst, InChannels src, int channels, std::size_t n)
{
    // Overlap is handled within one channel only; a dst[0] lying over src[1] would spoil it before
    // its turn.
    for (int c = 0; c < channels; ++c)
        VecCopy (dst[c], src[c], n);
}

void VecAddMulti (OutChannels dst, InChannels src, int channels, std::size_t n)
{
    for (int c = 0; c < channels; ++c)
        VecAddInPlace (dst[c], src[c], n);
}

void VecClearMulti (OutChannels buf, int channels, std::size_t n)
{
    for (int c = 0; c < channels; ++c)
        VecClear (buf[c], n);
}

Buffer<float> VecAlloc (std::size_t n)
{
    return Buffer<float> (n);
}

Buffer<float> VecAllocOnes (std::size_t n)
{
    Buffer<float> ones (n);
    ones.fill (1.0f);
    return ones;
}

void ComplexMirrorConj (Complex* z, std::size_t size)
{
    // Fills the upper half from the lower one: for size 8, z[5], z[6] and z[7] come from z[3],
    // z[2] and z[1]. Bins 0 and 4 have no partner and stay untouched.
    const std::size_t h = size / 2;
    for (std::size_t k = 1; k < h; ++k)
        z[h + k] = ComplexConj (z[h - k]);
}

bool VecProcessorHasAvx()
{
    // Needed in case the call comes before static constructors have run.
    __builtin_cpu_init();
    return __builtin_cpu_supports ("avx");
}
