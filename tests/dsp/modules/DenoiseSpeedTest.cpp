// The denoiser's cost, printed as a multiple of real time beside the cost of its transforms alone. The check is
// that the transforms stay most of the work: it holds on a loaded machine and under an emulator alike.
#include "dsp/modules/Denoise.h"
#include "dsp/toolbox/Vec.h"

#include "platform/DenormalGuard.h"
#include "tests/support/Signals.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>

namespace
{
template <typename Work>
double seconds (Work&& work)
{
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double> (std::chrono::steady_clock::now() - start).count();
}
} // namespace

TEST (DenoiseSpeed, TransformsAreMostOfTheCost)
{
    const DenormalGuard guard;
    for (float rate : { 48000.0f, 192000.0f })
    {
        auto d = DenoiseCreate (rate, 2);
        DenoiseSetThresh (*d, 9);
        DenoiseSetAmount (*d, 24);
        DenoiseSetAttack (*d, 30);
        for (int b = 0; b < numFloorBands; ++b)
            for (int c = 0; c < 2; ++c)
                DenoiseSetFloor (*d, c, b, -75);

        const double duration = rate > 96000 ? 1 : 2;
        const auto n = static_cast<std::size_t> (rate * duration);
        const Signal left = noise (0.01, n, 1) + sine (rate, 440, 0.2, n), right = noise (0.01, n, 2);
        Signal outLeft (n), outRight (n), removedLeft (n), removedRight (n);
        const std::size_t block = 512;
        const auto runDenoiser = [&]
        {
            for (std::size_t at = 0; at < n; at += block)
            {
                const float* in[] = { left.data() + at, right.data() + at };
                float* out[] = { outLeft.data() + at, outRight.data() + at };
                float* removed[] = { removedLeft.data() + at, removedRight.data() + at };
                DenoiseProcess (*d, in, out, removed, std::min (block, n - at));
            }
        };

        // One forward transform of a padded frame and one inverse, for each hop and channel.
        FftEngine engine (static_cast<std::size_t> (d->fftSize));
        std::vector<float> frame (left.begin(), left.begin() + d->fftSize);
        const std::size_t transforms = 2 * n / static_cast<std::size_t> (d->H);
        const auto runTransforms = [&]
        {
            for (std::size_t i = 0; i < transforms; ++i)
            {
                engine.forward (frame.data(), frame.data(), static_cast<std::size_t> (d->L));
                engine.inverse (frame.data(), frame.data());
                frame[0] = left[i % n]; // new data, kept finite by the round trip's gain of N
                VecScaleInPlace (frame.data(), frame.size(), 1.0f / static_cast<float> (d->fftSize));
            }
        };

        // Turn about, so that both see the same load on the machine; the fastest of each counts.
        double denoise = 1e9, fft = 1e9;
        for (int run = 0; run < 3; ++run)
        {
            denoise = std::min (denoise, seconds (runDenoiser));
            fft = std::min (fft, seconds (runTransforms));
        }

        std::printf ("denoise, stereo, %.0f Hz: %.0f times real time; its transforms alone %.0f times\n", rate,
                     duration / denoise, duration / fft);
#if defined(NDEBUG) && !defined(__SANITIZE_ADDRESS__) && !defined(__SANITIZE_THREAD__)
        EXPECT_LT (denoise, 4 * fft);
#endif
    }
}
