/*
 * Checks the delay line with ramps, whose values show the delay directly, and with a sine for
 * fractional delays. The default kind rounds the delay to whole samples, while Linear and Cubic
 * keep the fraction. The object carries its own operations (process, tick, peek and setDelay), and
 * each call passes the object back in.
 */
#include "dsp/toolbox/FracDelay.h"

#include "tests/support/Signals.h"

#include <gtest/gtest.h>

TEST (FracDelay, RoundsToWholeSamplesAndSizesItsRing)
{
    struct Case
    {
        float maxDelay, delay;
        int size, intDelay;
    };
    // The ring sizes are powers of two, with 4 as the size for a maximum delay of 0. A delay of
    // 2.5 rounds up to 3 and 2.49 down to 2, and a negative one becomes 0.
    for (const Case c : { Case { 0, 0, 4, 0 },
                          { 10, 2.5f, 16, 3 },
                          { 10, 2.49f, 16, 2 },
                          { 10, -4, 16, 0 },
                          { 14, 14, 16, 14 },
                          { 100, 60, 128, 60 } })
    {
        auto d = FracDelayCreate (c.maxDelay, c.delay);
        EXPECT_EQ (d->size, c.size) << c.maxDelay;
        EXPECT_EQ (d->intDelay, c.intDelay) << c.delay;
        EXPECT_EQ (d->frac, 0.0f);

        const Signal x = ramp (200);
        Signal y (200);
        d->process (*d, x.data(), y.data(), 200);
        EXPECT_EQ (y, delayed (x, static_cast<std::size_t> (c.intDelay))) << c.delay;
    }
}

TEST (FracDelay, TickAndPeekAgreeWithBlocks)
{
    auto a = FracDelayCreate (20, 7);
    auto b = FracDelayCreate (20, 7);
    const Signal x = noise (0.5, 300);
    Signal blocks (300);
    a->process (*a, x.data(), blocks.data(), 300);
    for (std::size_t i = 0; i < x.size(); ++i)
    {
        // Read before the tick, which moves the line on: peek must announce the value that the
        // tick then returns.
        const float next = b->peek (*b);
        const float y = b->tick (*b, x[i]);
        ASSERT_EQ (y, next) << i;
        ASSERT_EQ (y, blocks[i]) << i;
    }
}

TEST (FracDelay, GlidesLinearlyAndEndsOnItsTarget)
{
    auto d = FracDelayCreate (64, 2);
    // A change of delay is spread over 8 samples, half a sample of delay each when going from 2 to
    // 6.
    d->glideLen = 8;
    const Signal x = ramp (100);
    Signal y (100);
    d->process (*d, x.data(), y.data(), 20);
    d->setDelay (*d, 6);
    // The glide ends inside this block. At k = 4 the delay is 4 and the output 25 - 4 = 21.
    d->process (*d, x.data() + 20, y.data() + 20, 80);
    EXPECT_EQ (d->delay, 6.0f);
    EXPECT_EQ (d->intDelay, 6);

    // On a ramp a linear interpolation between neighbours gives the ramp at the fractional delay.
    for (int k = 0; k < 8; ++k)
        EXPECT_NEAR (y[static_cast<std::size_t> (20 + k)], 21.0f + static_cast<float> (k) - (2.0f + 0.5f * k), 1e-4)
            << k;
    // From sample 28 on the delay is whole again, so the samples must be exact copies.
    for (std::size_t i = 28; i < 100; ++i)
        ASSERT_EQ (y[i], x[i - 6]);
}

TEST (FracDelay, LinearAndCubicMembersKeepFractions)
{
    const Signal x = sine (48000, 1000, 0.5, 400);
    for (const auto member : { FracDelayMember::Linear, FracDelayMember::Cubic })
    {
        auto d = FracDelayCreate (32, 3.25f, member);
        EXPECT_EQ (d->intDelay, 3);
        EXPECT_FLOAT_EQ (d->frac, 0.25f);
        Signal y (400);
        d->process (*d, x.data(), y.data(), 400);
        // The delayed sine, to the accuracy of each interpolation.
        const double tolerance = member == FracDelayMember::Linear ? 3e-3 : 2e-5;
        // The first samples are skipped because the interpolation there still reaches into the
        // empty line before the signal.
        for (std::size_t i = 10; i < 400; ++i)
        {
            const double expected = 0.5 * std::sin (twoPi * 1000.0 * (static_cast<double> (i) - 3.25) / 48000.0);
            ASSERT_NEAR (y[i], expected, tolerance) << i;
        }
    }
}

TEST (FracDelay, ResetEmptiesTheRing)
{
    auto d = FracDelayCreate (8, 4);
    Signal x = noise (0.5, 32);
    d->process (*d, x.data(), x.data(), 32);
    FracDelayReset (*d);
    // Without the reset the first four outputs would be the last four noise samples, as the delay
    // is 4.
    Signal z (8, 0.0f);
    d->process (*d, z.data(), z.data(), 8);
    EXPECT_EQ (peak (z), 0.0);
    EXPECT_EQ (d->writePos, 8);
}
