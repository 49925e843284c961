/*
 * Checks the transform engine and the FftCreate wrapper against a plain double-precision DFT,
 * known spectra and round trips, for sizes from 1 to 131072. The engine packs a real signal's
 * spectrum into N floats, which engineBin turns back into complex bins for comparison with dftBin.
 * Scaling differs between the two interfaces: the engine's inverse returns N times the signal,
 * while FftInverse restores the original level. Tests that compare two ways to the same result,
 * such as padded and full frames or narrow and wide passes, demand equal bits instead of a
 * tolerance.
 */
#include "dsp/toolbox/FftEngine.h"

#include "tests/support/Signals.h"

#include <gtest/gtest.h>

#include <complex>
#include <vector>

namespace
{
using Spectrum = std::vector<std::complex<double>>;

/// The plain DFT in double precision, at the bins asked for.
std::complex<double> dftBin (const Signal& x, std::size_t k)
{
    // The twiddle factor by repeated multiplication, exact enough in double precision and quick under an emulator.
    const std::size_t n = x.size();
    // Taking k modulo n keeps the angle within one turn. The negative sign makes this the forward
    // transform.
    const std::complex<double> step = std::polar (1.0, -twoPi * static_cast<double> (k % n) / static_cast<double> (n));
    std::complex<double> sum, w = 1.0;
    // The factor w is advanced after each sample, so the first sample is weighted by 1 and polar
    // is called once per bin instead of n times.
    for (std::size_t i = 0; i < n; ++i, w *= step)
        sum += static_cast<double> (x[i]) * w;
    return sum;
}

/// Every bin of a small transform; a spread of bins, the edges included, of a large one.
std::vector<std::size_t> binsToCheck (std::size_t n)
{
    std::vector<std::size_t> bins;
    // Up to 2048 points every bin from 0 to n / 2 is affordable, 1025 of them at the most. Bins
    // above n / 2 are conjugates of lower ones for a real signal and would add nothing.
    if (n <= 2048)
    {
        for (std::size_t k = 0; k <= n / 2; ++k)
            bins.push_back (k);
        return bins;
    }
    for (std::size_t k : { std::size_t { 0 }, std::size_t { 1 }, std::size_t { 2 }, n / 4, n / 2 - 1, n / 2 })
        bins.push_back (k);
    // The step grows with n to bound the cost, as each reference bin takes n multiplications. For
    // n = 131072 it is 65536 / 61 + 7 = 1081, which gives 61 more bins.
    for (std::size_t k = 3; k < n / 2; k += n / 2 / 61 + 7)
        bins.push_back (k);
    return bins;
}

// Reads one bin of the engine's layout: out[0] to out[h] hold the real parts, and out[h + 1] to
// out[n - 1] the negated imaginary parts of bins 1 to h - 1.
std::complex<double> engineBin (const std::vector<float>& out, std::size_t k)
{
    const std::size_t h = out.size() / 2;
    if (out.size() == 1)
        return out[0];
    // Bins 0 and h of a real signal have no imaginary part and no slot for one: out[h + 0] is the
    // real part of bin h, and out[h + h] lies past the end.
    const double im = k == 0 || k == h ? 0.0 : -out[h + k];
    return { out[k], im };
}

/// Single-precision rounding grows with the number of passes; an engine that is wrong by one bin misses by far more.
double tolerance (const Signal& x)
{
    const double n = static_cast<double> (x.size());
    // The bound follows the signal's level, the root of n and the number of passes. For n = 1024
    // it is 2e-7 * 32 * 11, about 7e-5 times the RMS value. The small constant keeps it above zero
    // for a silent signal.
    return 2e-7 * std::sqrt (n) * (1.0 + std::log2 (n)) * std::pow (10.0, rmsDb (x) / 20.0) + 1e-12;
}
} // namespace

TEST (Fft, ForwardMatchesThePlainTransformAtEverySize)
{
    for (int bits = 0; bits <= 17; ++bits)
    {
        const std::size_t n = std::size_t { 1 } << bits;
        const Signal x = noise (0.3, n, static_cast<std::uint32_t> (bits + 1));
        FftEngine engine (n, false);
        std::vector<float> out (n);
        engine.forward (x.data(), out.data());

        const double tol = tolerance (x);
        double worst = 0.0;
        for (std::size_t k : binsToCheck (n))
            worst = std::max (worst, std::abs (engineBin (out, k) - dftBin (x, k)));
        EXPECT_LT (worst, tol) << "N = " << n;
    }
}

TEST (Fft, InverseGivesNTimesTheSignalAtEverySize)
{
    for (int bits = 0; bits <= 17; ++bits)
    {
        const std::size_t n = std::size_t { 1 } << bits;
        const Signal x = noise (0.3, n, static_cast<std::uint32_t> (bits + 40));
        FftEngine engine (n);
        std::vector<float> spectrum (n), back (n);
        engine.forward (x.data(), spectrum.data());
        engine.inverse (spectrum.data(), back.data());

        double worst = 0.0;
        for (std::size_t i = 0; i < n; ++i)
            worst = std::max (worst, std::fabs (back[i] / static_cast<double> (n) - x[i]));
        // The limit widens by 3e-7 for each doubling, from 3e-7 at N = 1 to 5.4e-6 at N = 131072.
        EXPECT_LT (worst, 3e-7 * (1 + bits)) << "N = " << n;
    }
}

TEST (Fft, InverseMatchesThePlainInverseTransform)
{
    // A spectrum of independent values, not one that forward produced, so that both halves of the split are tried.
    for (std::size_t n :
         { std::size_t { 2 }, std::size_t { 8 }, std::size_t { 32 }, std::size_t { 512 }, std::size_t { 2048 } })
    {
        const Signal spectrum = noise (1.0, n, 7);
        FftEngine engine (n);
        std::vector<float> out (n);
        engine.inverse (spectrum.data(), out.data());

        const std::size_t h = n / 2;
        for (std::size_t i = 0; i < n; ++i)
        {
            const std::complex<double> step =
                std::polar (1.0, twoPi * static_cast<double> (i) / static_cast<double> (n));
            std::complex<double> w = 1.0;
            double sum = 0.0;
            for (std::size_t k = 0; k < n; ++k, w *= step)
            {
                // Bins above h are taken from their mirror image with the imaginary sign flipped:
                // with n = 8, bin 7 reads bin 1 and conjugates it.
                const std::size_t kk = k <= h ? k : n - k;
                const double re = spectrum[kk];
                double im = kk == 0 || kk == h ? 0.0 : -spectrum[h + kk];
                if (k > h)
                    im = -im;
                // The imaginary parts cancel between mirrored bins, so summing the real parts is
                // enough.
                sum += (std::complex<double> (re, im) * w).real();
            }
            ASSERT_NEAR (out[i], sum, 1e-5 * std::sqrt (static_cast<double> (n))) << "N = " << n << ", i = " << i;
        }
    }
}

TEST (Fft, PaddedFrameGivesTheSameSpectrumAndInPlaceWorks)
{
    for (std::size_t n : { std::size_t { 64 }, std::size_t { 512 }, std::size_t { 2048 }, std::size_t { 8192 } })
    {
        Signal x = noise (0.5, n, 3);
        std::fill (x.begin() + static_cast<std::ptrdiff_t> (n / 4), x.end(), 0.0f);
        Signal garbage = x;
        // The tail holds huge values, so reading even one sample past n / 4 would swamp the
        // spectrum.
        std::fill (garbage.begin() + static_cast<std::ptrdiff_t> (n / 4), garbage.end(), 1e30f);

        FftEngine engine (n);
        std::vector<float> full (n), padded (n);
        engine.forward (x.data(), full.data());
        // The third argument is the number of samples to read; the rest of the frame counts as
        // zeros without being looked at.
        engine.forward (garbage.data(), padded.data(), n / 4);
        EXPECT_EQ (full, padded) << "N = " << n;

        std::vector<float> inPlace (x.begin(), x.end());
        engine.forward (inPlace.data(), inPlace.data());
        EXPECT_EQ (full, inPlace);

        std::vector<float> back (n);
        engine.inverse (full.data(), back.data());
        // This overwrites the reference spectrum, so it has to come after the other uses of full.
        engine.inverse (full.data(), full.data());
        EXPECT_EQ (back, full);
    }
}

TEST (Fft, LayoutsOfAnImpulse)
{
    // x = impulse at n = 1: X[k] = e^(-2 pi i k / 8).
    const float r = 0.70710678f;
    Signal x (8, 0.0f);
    x[1] = 1.0f;
    FftEngine engine (8);
    std::vector<float> out (8);
    engine.forward (x.data(), out.data());
    // The real parts of bins 0 to 4 are cos (2 pi k / 8). The last three values are the negated
    // imaginary parts of bins 1 to 3, hence positive: r, 1, r.
    const float engineLayout[] = { 1, r, 0, -r, -1, r, 1, r };
    for (int i = 0; i < 8; ++i)
        EXPECT_NEAR (out[i], engineLayout[i], 1e-6) << i;

    auto packed = FftCreate (1, 8);
    Signal buf = x;
    FftForward (*packed, buf.data());
    // Here the two purely real bins, 0 and 4, share the first pair. Bins 1 to 3 follow as real and
    // imaginary parts with their sign kept, so bin 1 is r, -r.
    const float packedLayout[] = { 1, -1, r, -r, 0, -1, -r, -r };
    for (int i = 0; i < 8; ++i)
        EXPECT_NEAR (buf[i], packedLayout[i], 1e-6) << i;
}

TEST (Fft, RoundTripsInBothLayouts)
{
    for (int packed : { 0, 1 })
        for (std::size_t n :
             { std::size_t { 1 }, std::size_t { 2 }, std::size_t { 16 }, std::size_t { 512 }, std::size_t { 131072 } })
        {
            const Signal x = noise (0.25, n, 11);
            auto fft = FftCreate (packed, n);
            // The full layout stores N complex bins and needs 2 N floats; the packed one fits in
            // N. In both, the samples go into the first N places.
            Signal buf (packed != 0 ? n : 2 * n, 0.0f);
            std::copy (x.begin(), x.end(), buf.begin());
            FftForward (*fft, buf.data());
            FftInverse (*fft, buf.data());
            double worst = 0.0;
            for (std::size_t i = 0; i < n; ++i)
                worst = std::max (worst, std::fabs (static_cast<double> (buf[i]) - x[i]));
            EXPECT_LT (worst, 4e-7) << "packed " << packed << ", N = " << n;
        }
}

TEST (Fft, FullLayoutIsConjugateSymmetricAndItsUpperHalfIsIgnored)
{
    const std::size_t n = 64;
    const Signal x = noise (0.5, n, 5);
    auto fft = FftCreate (0, n);
    Signal buf (2 * n, 0.0f);
    std::copy (x.begin(), x.end(), buf.begin());
    FftForward (*fft, buf.data());

    // Bin k lies at 2 k and 2 k + 1, so these are the imaginary parts of bin 0 and bin n / 2,
    // which must be exactly zero.
    EXPECT_EQ (buf[1], 0.0f);
    EXPECT_EQ (buf[n + 1], 0.0f);
    for (std::size_t k = 1; k < n / 2; ++k)
    {
        EXPECT_EQ (buf[2 * (n - k)], buf[2 * k]);
        EXPECT_EQ (buf[2 * (n - k) + 1], -buf[2 * k + 1]);
    }

    // Copied before the inverse below overwrites buf. The bins above n / 2 and the imaginary parts
    // of bins 0 and n / 2 are then spoilt, and equal output shows that none of them is used.
    Signal scrambled = buf;
    for (std::size_t i = n + 2; i < 2 * n; ++i)
        scrambled[i] = 1e6f;
    scrambled[1] = scrambled[n + 1] = 1e6f;
    FftInverse (*fft, buf.data());
    FftInverse (*fft, scrambled.data());
    EXPECT_TRUE (std::equal (buf.begin(), buf.begin() + n, scrambled.begin()));
}

TEST (Fft, ConstantSignalHasOnlyADcBin)
{
    const std::size_t n = 1024;
    FftEngine engine (n);
    const Signal x (n, 0.375f);
    std::vector<float> out (n);
    engine.forward (x.data(), out.data());
    // The forward transform is not scaled, so the DC bin is the sum of the samples: 0.375 * 1024 =
    // 384.
    EXPECT_FLOAT_EQ (out[0], 0.375f * n);
    for (std::size_t k = 1; k < n; ++k)
        ASSERT_NEAR (out[k], 0.0f, 1e-4) << k;
}

TEST (Fft, SizeHelpers)
{
    // The logarithm is rounded up: 5 gives 3, because 4 points would be too few.
    const std::pair<std::size_t, int> logs[] = { { 1, 0 }, { 2, 1 }, { 3, 2 }, { 4, 2 }, { 5, 3 }, { 8, 3 }, { 9, 4 } };
    for (auto [n, bits] : logs)
        EXPECT_EQ (FftLog2 (n), bits) << n;

    // Zero gives 1, and the result stops at 2^30. Above that the answer is smaller than the
    // argument, so a caller cannot count on it being large enough.
    const std::pair<std::size_t, std::size_t> powers[] = {
        { 0, 1 }, { 1, 1 }, { 3, 4 }, { 512, 512 }, { 513, 1024 }, { 1u << 30, 1u << 30 }, { (1u << 30) + 1, 1u << 30 }
    };
    for (auto [n, power] : powers)
        EXPECT_EQ (FftNextPow2 (n), power) << n;
}

TEST (Fft, WideVectorPassesGiveTheSameBitsAsSse2)
{
    for (int bits = 0; bits <= 17; ++bits)
    {
        const std::size_t n = std::size_t { 1 } << bits;
        const Signal x = noise (0.3, n, static_cast<std::uint32_t> (bits + 90));
        FftEngine narrow (n, false), wide (n, true);
        std::vector<float> a (n), b (n), backA (n), backB (n);
        narrow.forward (x.data(), a.data());
        wide.forward (x.data(), b.data());
        ASSERT_EQ (a, b) << "N = " << n;
        // Repeats the comparison for a padded frame. The count is 0 for N = 1 and 2, and both
        // engines must agree there as well.
        narrow.forward (x.data(), a.data(), n / 4);
        wide.forward (x.data(), b.data(), n / 4);
        ASSERT_EQ (a, b) << "N = " << n;
        narrow.inverse (a.data(), backA.data());
        // Both inverses read the same spectrum a, so a difference can come from the inverse passes
        // alone.
        wide.inverse (a.data(), backB.data());
        ASSERT_EQ (backA, backB) << "N = " << n;
    }
}
