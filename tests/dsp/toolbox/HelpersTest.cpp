// The toolkit's small helpers: smoothing, two-float vectors and the atomic counters.
#include "dsp/toolbox/Atomic.h"
#include "dsp/toolbox/Smoothing.h"

#include <gtest/gtest.h>

#include <cmath>
#include <thread>
#include <vector>

TEST (Smoothing, PeakFollowerHoldsPeaksAndDecaysByItsPole)
{
    // A time of 1 / (fs / 4) puts the pole at 2 - sqrt 3 (the time is a float, hence the tolerance).
    auto s = OnePoleSmootherCreate (48000, 1.0f / 12000);
    const double pole = 2 - std::sqrt (3.0);
    EXPECT_NEAR (s->coef, pole, 1e-8);
    // The pole is about 0.268, so the two zeros give 0.268 and 0.072. The sample -0.5 counts as
    // 0.5, above the decayed 0.019, and is taken at once; 0.01 lies below the next decayed value,
    // 0.134, and leaves no mark.
    const float in[] = { 1.0f, 0.0f, 0.0f, -0.5f, 0.01f };
    float out[5];
    PeakFollowerProcess (*s, in, out, 5);
    EXPECT_FLOAT_EQ (out[0], 1.0f);
    EXPECT_FLOAT_EQ (out[1], static_cast<float> (pole));
    EXPECT_FLOAT_EQ (out[2], static_cast<float> (pole * pole));
    EXPECT_FLOAT_EQ (out[3], 0.5f);
    EXPECT_FLOAT_EQ (out[4], static_cast<float> (0.5 * pole));

    OnePoleSmootherSetTime (*s, 1.0f);
    EXPECT_GT (s->coef, 0.99);
}

TEST (Smoothing, VectorHelpers)
{
    Vec2 v { 3, 4 };
    EXPECT_FLOAT_EQ (Vec2Distance (v, { 0, 0 }), 5.0f);
    // The length before scaling comes back and the vector changes in place; a zero vector gives 0.
    EXPECT_FLOAT_EQ (Vec2Normalize (v), 5.0f);
    EXPECT_FLOAT_EQ (v.x, 0.6f);
    EXPECT_FLOAT_EQ (v.y, 0.8f);
    Vec2 zero { 0, 0 };
    EXPECT_EQ (Vec2Normalize (zero), 0.0f);
    // (1, 2) doubled is (2, 4), plus (1, 1) is (3, 5); the perpendicular turns (x, y) into (y,
    // -x).
    const Vec2 p = Vec2Perp (Vec2Add (Vec2Scale ({ 1, 2 }, 2), { 1, 1 }));
    EXPECT_EQ (p.x, 5.0f);
    EXPECT_EQ (p.y, -3.0f);
}

TEST (Atomic, CountsFromManyThreadsAndExchangesOnlyTheExpectedValue)
{
    std::atomic<std::int32_t> count { 0 };
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t)
        threads.emplace_back (
            [&]
            {
                // Each pass adds one net, so four threads reach 4 * 20000; a lost update would
                // shift the total.
                for (int i = 0; i < 20000; ++i)
                {
                    AtomicIncrement (count);
                    AtomicIncrement (count);
                    AtomicDecrement (count);
                }
            });
    for (auto& thread : threads)
        thread.join();
    EXPECT_EQ (count.load(), 80000);
    EXPECT_EQ (AtomicDecrement (count), 79999);

    // The value found comes back, swapped or not.
    EXPECT_EQ (AtomicCompareExchange (count, 5, 7), 79999) << "not the expected value: left alone";
    EXPECT_EQ (count.load(), 79999);
    EXPECT_EQ (AtomicCompareExchange (count, 79999, 7), 79999);
    EXPECT_EQ (count.load(), 7);
}
