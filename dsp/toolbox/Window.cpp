/*
 * Builds tables of window values by the raised-cosine formula, as a flat run of ones, or as a
 * triangle. The Hann functions, whole, rising and falling, share one routine and differ just in
 * the offset and the period that they pass to it, so a change there reaches them all.
 */
#include "dsp/toolbox/Window.h"

#include "dsp/toolbox/Numeric.h"

#include <cmath>
#include <cstring>

namespace
{
/// 0.5 (1 - cos (2 pi (i + 1 + offset) / period)) for i < n, the cosine in double precision.
void fillRaisedCosine (float* w, std::size_t n, std::size_t offset, std::size_t period)
{
    for (std::size_t i = 0; i < n; ++i)
    {
        const double phase = static_cast<double> (i + 1 + offset) / static_cast<double> (period);
        w[i] = static_cast<float> (0.5 * (1.0 - std::cos (2.0 * pi * phase)));
    }
}

Buffer<float> raisedCosine (std::size_t n, std::size_t offset, std::size_t period)
{
    Buffer<float> w (n);
    fillRaisedCosine (w, n, offset, period);
    return w;
}
} // namespace

Buffer<float> WindowMakeHann (std::size_t n)
{
    return raisedCosine (n, 0, n + 1);
}

void WindowFillHann (float* w, std::size_t n)
{
    fillRaisedCosine (w, n, 0, n + 1);
}

Buffer<float> WindowMakeHannRise (std::size_t n)
{
    return raisedCosine (n, 0, 2 * n + 1);
}

Buffer<float> WindowMakeHannFall (std::size_t n)
{
    // The offset skips the rising n values: with n = 2 the period is 5, and the phases are 3/5 and
    // 4/5.
    return raisedCosine (n, n, 2 * n + 1);
}

Buffer<float> WindowMakeRect (std::size_t n)
{
    Buffer<float> w (n);
    w.fill (1.0f);
    return w;
}

Buffer<float> WindowMakeTriangle (std::size_t n)
{
    Buffer<float> w (n);
    // Half of n rounded up, so an odd table's middle is computed too: n = 5 gives 1/3, 2/3, 1 and
    // mirrors them, n = 4 gives 1/4, 3/4.
    const std::size_t rising = (n + 1) / 2;
    for (std::size_t k = 1; k <= rising; ++k)
    {
        const double value = n % 2 == 1 ? 2.0 * static_cast<double> (k) / static_cast<double> (n + 1)
                                        : (2.0 * static_cast<double> (k) - 1.0) / static_cast<double> (n);
        w[k - 1] = static_cast<float> (value);
        w[n - k] = w[k - 1];
    }
    return w;
}

Buffer<float> WindowMakeByName (const char* name, std::size_t n)
{
    if (std::strncmp (name, "rectangular", 8) == 0)
        return WindowMakeRect (n);
    if (std::strncmp (name, "triangular", 8) == 0)
        return WindowMakeTriangle (n);
    // With seven letters, the eighth character compared is the terminator, so this name must match
    // whole.
    if (std::strncmp (name, "hanning", 8) == 0)
        return WindowMakeHann (n);
    return {};
}
