/*
 * Checks the vector kernels, the complex helpers and the window makers against plain scalar loops
 * and values worked out by hand. Nearly all comparisons are exact, so a kernel that rounds
 * differently from its scalar definition fails here. The windows come as buffers and are copied
 * into vectors first, which can be compared as a whole.
 */
#include "dsp/toolbox/Vec.h"
#include "dsp/toolbox/Window.h"
#include "tests/support/Signals.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace
{
std::vector<float> values (const Buffer<float>& w)
{
    return { w.begin(), w.end() };
}
} // namespace

TEST (Vec, OverlappingCopiesMoveWithoutSmearing)
{
    // The ramp counts from 1, so for n = 3 the upward copy turns 1 2 3 4 into 1 1 2 3 and the
    // downward one gives 2 3 4 4. A plain ascending loop would smear the first 1 over the upward
    // copy.
    for (std::size_t n : { std::size_t { 3 }, std::size_t { 37 } })
    {
        std::vector<float> up = ramp (n + 1), down = ramp (n + 1);
        VecCopy (up.data() + 1, up.data(), n);     // dst = src + 1
        VecCopy (down.data(), down.data() + 1, n); // src = dst + 1
        for (std::size_t i = 0; i < n; ++i)
        {
            EXPECT_EQ (up[i + 1], static_cast<float> (i + 1));
            EXPECT_EQ (down[i], static_cast<float> (i + 2));
        }
    }
}

TEST (Vec, MultiChannelCopySkipsAChannelThatIsItsOwnSource)
{
    std::vector<float> a = ramp (5), b (5, 0.0f), c = ramp (5);
    float* dst[] = { a.data(), b.data() };
    const float* src[] = { a.data(), c.data() };
    VecCopyMulti (dst, src, 2, 5);
    EXPECT_EQ (a, ramp (5));
    EXPECT_EQ (b, ramp (5));
}

TEST (Vec, KernelsMatchTheirScalarDefinitions)
{
    // 37 values: blocks of 16, of 4 and single values are all used.
    const std::size_t n = 37;
    std::vector<float> x (n), y (n);
    for (std::size_t i = 0; i < n; ++i)
    {
        x[i] = std::sin (static_cast<float> (i)) * 3.0f;
        y[i] = std::cos (static_cast<float> (i) * 0.7f);
    }
    float sum = 0.0f, peak = 0.0f;
    for (float v : x)
    {
        sum += v * v;
        peak = std::max (peak, std::fabs (v));
    }
    // Float sums depend on the order of adding, so this exact match holds the kernel to the
    // rounding of the running sum above.
    EXPECT_EQ (VecMeanSquare (x.data(), static_cast<int> (n)), sum / static_cast<float> (n));
    EXPECT_EQ (VecPeakAbs (x.data(), static_cast<int> (n)), peak);
    EXPECT_EQ (VecPeakAbs (x.data(), 0), 0.0f);

    std::vector<float> d (n);
    VecSub (d.data(), x.data(), y.data(), n);
    std::vector<float> p = x;
    VecMulInPlace (p.data(), y.data(), static_cast<int> (n));
    std::vector<float> g (n);
    VecScaleCopy (g.data(), x.data(), n, 0.25f);
    // 37 floats hold 18 whole re, im pairs; the last float is left over, hence the bound on i
    // below.
    std::vector<float> power (n / 2);
    VecPowerComplex (power.data(), x.data(), n / 2);
    for (std::size_t i = 0; i < n; ++i)
    {
        EXPECT_EQ (d[i], x[i] - y[i]);
        EXPECT_EQ (p[i], x[i] * y[i]);
        EXPECT_EQ (g[i], 0.25f * x[i]);
        if (i < n / 2)
        {
            EXPECT_EQ (power[i], x[2 * i] * x[2 * i] + x[2 * i + 1] * x[2 * i + 1]);
        }
    }
}

TEST (Vec, MirrorConjFillsTheUpperHalf)
{
    // With two bins there is nothing to mirror: bin 1 is the middle one and keeps its sign.
    Complex two[] = { { 1, 2 }, { 3, 4 } };
    ComplexMirrorConj (two, 2);
    EXPECT_EQ (two[1].im, 4.0f);

    // Bins 0 to 4 are given and the 9s must be overwritten: bin 5 becomes (3, -3), bin 7 becomes
    // (1, -1).
    Complex z[8] = { { 0, 0 }, { 1, 1 }, { 2, 2 }, { 3, 3 }, { 4, 0 }, { 9, 9 }, { 9, 9 }, { 9, 9 } };
    ComplexMirrorConj (z, 8);
    for (int k = 1; k < 4; ++k)
    {
        EXPECT_EQ (z[4 + k].re, z[4 - k].re);
        EXPECT_EQ (z[4 + k].im, -z[4 - k].im);
    }
    EXPECT_EQ (ComplexNorm ({ 3, 4 }), 25.0f);
}

TEST (Window, KnownValues)
{
    EXPECT_EQ (values (WindowMakeHann (1)), std::vector<float> ({ 1.0f }));
    // The period is length + 1, here 4, so neither end is zero.
    const auto hann3 = values (WindowMakeHann (3));
    ASSERT_EQ (hann3.size(), 3u);
    EXPECT_FLOAT_EQ (hann3[0], 0.5f);
    EXPECT_FLOAT_EQ (hann3[1], 1.0f);
    EXPECT_FLOAT_EQ (hann3[2], 0.5f);

    const std::vector<float> tri5 = { 1 / 3.0f, 2 / 3.0f, 1.0f, 2 / 3.0f, 1 / 3.0f };
    EXPECT_EQ (values (WindowMakeTriangle (5)), tri5);
    EXPECT_EQ (values (WindowMakeTriangle (4)), std::vector<float> ({ 0.25f, 0.75f, 0.75f, 0.25f }));
    EXPECT_EQ (values (WindowMakeRect (3)), std::vector<float> ({ 1.0f, 1.0f, 1.0f }));
}

TEST (Window, HalvesAreTheTwoHalvesOfTheLongerWindow)
{
    const auto whole = values (WindowMakeHann (256));
    const auto rise = values (WindowMakeHannRise (128));
    const auto fall = values (WindowMakeHannFall (128));
    EXPECT_TRUE (std::equal (rise.begin(), rise.end(), whole.begin()));
    EXPECT_TRUE (std::equal (fall.begin(), fall.end(), whole.begin() + 128));
}

TEST (Window, ByNameComparesEightLetters)
{
    EXPECT_EQ (values (WindowMakeByName ("hanning", 9)), values (WindowMakeHann (9)));
    // Ten letters and, below, exactly eight both find their window; a name that is not known gives
    // a buffer with null data.
    EXPECT_EQ (values (WindowMakeByName ("triangular", 6)), values (WindowMakeTriangle (6)));
    EXPECT_EQ (values (WindowMakeByName ("rectangu", 4)), values (WindowMakeRect (4)));
    EXPECT_EQ (WindowMakeByName ("hamming", 9).data(), nullptr);
}
