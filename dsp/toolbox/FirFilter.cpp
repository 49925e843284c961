/*
 * Convolves one channel with order + 1 coefficients. Each chunk of input is placed behind the last
 * order inputs in history, the outputs are computed from that contiguous run, and the newest order
 * inputs are then moved to the front for the next chunk. Outputs are made in blocks of eight by
 * convolveEight, and the rest one by one.
 */
#include "dsp/toolbox/FirFilter.h"

#include "platform/TsLog.h"

#include <algorithm>
#include <cstddef>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

static const char* const logTag = "FirFilter";

Owned<FirFilter> FirFilterCreate (int order, const float* coeffs)
{
    auto f = MemNew<FirFilter>();
    f->order = std::max (order, 0);
    f->coeffs = Buffer<float> (static_cast<std::size_t> (f->order) + 1);
    f->history = Buffer<float> (static_cast<std::size_t> (f->order) + firFilterChunk);
    if (coeffs != nullptr)
        FirFilterSetCoeff (f.get(), coeffs);
    return f;
}

void FirFilterSetCoeff (FirFilter* f, const float* coeffs)
{
    if (f == nullptr || f->coeffs.data() == nullptr || coeffs == nullptr)
    {
        TS_LOG_ERROR (logTag, "FirFilterSetCoeff: f %p b %p order %d", static_cast<void*> (f),
                      static_cast<const void*> (coeffs), f != nullptr ? f->order : 0);
        return;
    }
    std::copy (coeffs, coeffs + f->order + 1, f->coeffs.begin());
}

/// Eight outputs at a time, their sums kept apart and each added in the order of the taps.
static void convolveEight (const float* c, std::size_t order, const float* x, float* y)
{
#if defined(__SSE2__)
    // x points at the first of eight new inputs; x[-order] to x[7] are read, so order earlier
    // samples must lie before it. The loads are unaligned because x - k moves by one sample per
    // tap.
    const __m128 c0 = _mm_set1_ps (c[0]);
    __m128 lo = _mm_mul_ps (c0, _mm_loadu_ps (x));
    __m128 hi = _mm_mul_ps (c0, _mm_loadu_ps (x + 4));
    for (std::size_t k = 1; k <= order; ++k)
    {
        const __m128 ck = _mm_set1_ps (c[k]);
        lo = _mm_add_ps (lo, _mm_mul_ps (ck, _mm_loadu_ps (x - k)));
        hi = _mm_add_ps (hi, _mm_mul_ps (ck, _mm_loadu_ps (x - k + 4)));
    }
    _mm_storeu_ps (y, lo);
    _mm_storeu_ps (y + 4, hi);
#else
    float acc[8];
    for (int j = 0; j < 8; ++j)
        acc[j] = c[0] * x[j];
    for (std::size_t k = 1; k <= order; ++k)
        for (int j = 0; j < 8; ++j)
            acc[j] += c[k] * x[j - static_cast<std::ptrdiff_t> (k)];
    for (int j = 0; j < 8; ++j)
        y[j] = acc[j];
#endif
}

void FirFilterProcess (FirFilter& f, const float* src, float* dst, std::size_t n)
{
    const auto order = static_cast<std::size_t> (f.order);
    const float* c = f.coeffs;
    float* x = f.history; // x[order + i] is the input of sample i of the chunk
    for (std::size_t done = 0; done < n;)
    {
        const std::size_t m = std::min (firFilterChunk, n - done);
        // Copied before this chunk's outputs are written, which lets src and dst be the same
        // buffer.
        std::copy (src + done, src + done + m, x + order);
        float* y = dst + done;
        std::size_t i = 0;
        for (; i + 8 <= m; i += 8)
            convolveEight (c, order, x + order + i, y + i);
        // The last m % 8 outputs, with the taps added in the same order as in the blocks.
        for (; i < m; ++i)
        {
            float sum = c[0] * x[order + i];
            for (std::size_t k = 1; k <= order; ++k)
                sum += c[k] * x[order + i - k];
            y[i] = sum;
        }
        // The ranges overlap when order is greater than m; a forward copy is valid because the
        // target starts before the source.
        std::copy (x + m, x + m + order, x);
        done += m;
    }
}

void FirFilterSkip (FirFilter& f, const float* src, std::size_t n)
{
    const auto order = static_cast<std::size_t> (f.order);
    float* x = f.history;
    if (n == 0)
        return;
    if (n >= order)
        std::copy (src + n - order, src + n, x);
    else
    {
        // With order 4 and n = 1, x[1..3] move to x[0..2] and src[0] becomes x[3].
        std::copy (x + n, x + order, x);
        std::copy (src, src + n, x + order - n);
    }
}

void FirFilterReset (FirFilter& f)
{
    f.history.zero();
}
