// The denoiser's cost as a multiple of real time, printed; the check only catches a gross slowdown.
#include "dsp/modules/Denoise.h"

#include "platform/DenormalGuard.h"
#include "tests/support/Signals.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <ctime>

namespace
{
/// Seconds of processor time that this thread has used, so that other work on the machine counts less.
double threadSeconds()
{
    timespec t {};
    clock_gettime (CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double> (t.tv_sec) + 1e-9 * static_cast<double> (t.tv_nsec);
}

double realTimeMultiple (float rate, std::size_t block)
{
    auto d = DenoiseCreate (rate, 2);
    DenoiseSetThresh (*d, 9);
    DenoiseSetAmount (*d, 24);
    DenoiseSetAttack (*d, 30);
    for (int b = 0; b < numFloorBands; ++b)
        for (int c = 0; c < 2; ++c)
            DenoiseSetFloor (*d, c, b, -75);

    const auto n = static_cast<std::size_t> (rate) * 10;
    const Signal left = noise (0.01, n, 1) + sine (rate, 440, 0.2, n), right = noise (0.01, n, 2);
    Signal outLeft (n), outRight (n), removedLeft (n), removedRight (n);

    double best = 1e9;
    for (int run = 0; run < 3; ++run)
    {
        const double start = threadSeconds();
        for (std::size_t at = 0; at < n; at += block)
        {
            const float* in[] = { left.data() + at, right.data() + at };
            float* out[] = { outLeft.data() + at, outRight.data() + at };
            float* removed[] = { removedLeft.data() + at, removedRight.data() + at };
            DenoiseProcess (*d, in, out, removed, std::min (block, n - at));
        }
        best = std::min (best, threadSeconds() - start);
    }
    return 10.0 / best;
}
} // namespace

TEST (DenoiseSpeed, StereoMultipleOfRealTime)
{
    const DenormalGuard guard;
    for (float rate : { 48000.0f, 192000.0f })
    {
        const double multiple = realTimeMultiple (rate, 512);
        std::printf ("denoise, stereo, %.0f Hz: %.0f times real time\n", rate, multiple);
#if !defined(__SANITIZE_ADDRESS__) && !defined(__SANITIZE_THREAD__)
        EXPECT_GT (multiple, 10.0);
#endif
    }
}
