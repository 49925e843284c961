#include "dsp/toolbox/LogFreqMap.h"
#include "dsp/toolbox/SpectAnalyser.h"

#include "tests/support/Signals.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <complex>
#include <thread>
#include <vector>

namespace
{
struct Readout
{
    explicit Readout (int bins, int channels = 2) : values (static_cast<std::size_t> (channels), Signal (bins, -1.0f))
    {
        for (std::size_t c = 0; c < values.size(); ++c)
            pointers[c] = values[c].data();
    }
    std::vector<Signal> values;
    float* pointers[2] = {};
};
} // namespace

TEST (SpectData, ReaderGetsOnlyCompleteNewSpectra)
{
    SpectData store;
    SpectDataInit (store, { 8, 2 });
    Readout out (5);
    EXPECT_FALSE (SpectDataRead (store, out.pointers));
    EXPECT_EQ (out.values[0], Signal (5, -1.0f));

    const float first[] = { 1, 5, 2, 0, 3 }, second[] = { 4, 1, 2, 6, 0 };
    SpectDataWrite (store, first, 0, SpectWrite::Copy);
    EXPECT_FALSE (SpectDataRead (store, out.pointers)) << "only the first of two channels";
    SpectDataWrite (store, first, 1, SpectWrite::Copy);
    SpectDataWrite (store, second, 0, SpectWrite::Merge);
    SpectDataWriteScaled (store, second, 1, SpectWrite::Copy, 0.5f);
    ASSERT_TRUE (SpectDataRead (store, out.pointers));
    EXPECT_EQ (out.values[0], Signal ({ 4, 5, 2, 6, 3 }));
    EXPECT_EQ (out.values[1], Signal ({ 2, 0.5f, 1, 3, 0 }));
    EXPECT_FALSE (SpectDataRead (store, out.pointers)) << "read once";

    // Hold merges into a spectrum that nobody has read and replaces one that was read.
    SpectDataWrite (store, first, 0, SpectWrite::Hold);
    SpectDataWrite (store, first, 1, SpectWrite::Hold);
    SpectDataWrite (store, second, 0, SpectWrite::Hold);
    SpectDataWrite (store, second, 1, SpectWrite::Hold);
    ASSERT_TRUE (SpectDataRead (store, out.pointers));
    EXPECT_EQ (out.values[1], Signal ({ 4, 5, 2, 6, 3 }));
    SpectDataWrite (store, second, 0, SpectWrite::Hold);
    SpectDataWrite (store, second, 1, SpectWrite::Hold);
    ASSERT_TRUE (SpectDataRead (store, out.pointers));
    EXPECT_EQ (out.values[1], Signal ({ 4, 1, 2, 6, 0 }));

    SpectDataWrite (store, first, 0, SpectWrite::Copy);
    SpectDataWrite (store, first, 1, SpectWrite::Copy);
    SpectDataClear (store);
    EXPECT_FALSE (SpectDataRead (store, out.pointers));
    EXPECT_EQ (SpectDataGetInfo (store), (SpectDataInfo { 8, 2 }));
}

TEST (SpectData, AReaderNeverSeesHalfAWrite)
{
    // The audio thread writes spectra whose bins all hold the frame number; every copy the reader gets is whole.
    SpectData store;
    SpectDataInit (store, { 4096, 2 });
    std::atomic<bool> done { false };
    std::atomic<int> reads { 0 };
    std::thread writer (
        [&]
        {
            // At least 3000 frames, and on until the reader has had some copies: a loaded machine may not run it
            // at all in the first thousands.
            Signal frame (2049);
            const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds (10);
            for (int i = 1; i <= 3000 || (reads < 100 && std::chrono::steady_clock::now() < limit); ++i)
            {
                std::fill (frame.begin(), frame.end(), static_cast<float> (i));
                SpectDataWrite (store, frame.data(), 0, SpectWrite::Copy);
                SpectDataWrite (store, frame.data(), 1, SpectWrite::Copy);
            }
            done = true;
        });

    Readout out (2049);
    int torn = 0;
    while (!done)
        if (SpectDataRead (store, out.pointers))
        {
            ++reads;
            for (const Signal& channel : out.values)
                torn += std::count (channel.begin(), channel.end(), channel[0]) != 2049 ? 1 : 0;
        }
    writer.join();
    EXPECT_EQ (torn, 0);
    EXPECT_GT (reads.load(), 0);
}

TEST (SpectAnalyser, FullScaleSineReadsNearZeroDbAndMixingAverages)
{
    SpectAnalyserSettings settings;
    SpectAnalyserSettingsInit (settings, 1000);
    EXPECT_EQ (settings.frameLen, 1024);
    EXPECT_EQ (settings.fftSize, 1024);
    settings.mix = true;

    SpectAnalyser analyser;
    SpectAnalyserInit (analyser, settings, 2);
    EXPECT_EQ (SpectAnalyserGetInfo (analyser), (SpectDataInfo { 1024, 1 }));
    EXPECT_TRUE (SpectAnalyserIsMixed (analyser));

    // Bin 64 of 1024 at 48 kHz; the second channel is silent, so the mix has half the amplitude.
    const double rate = 48000, freq = 64 * rate / 1024;
    const Signal left = sine (rate, freq, 1.0, 4096), right (4096, 0.0f);
    const float* in[] = { left.data(), right.data() };
    SpectAnalyserFeed (analyser, in, 1000); // not yet a hop's worth at the end
    SpectAnalyserFeed (analyser, in, 3096);

    Readout out (513, 1);
    ASSERT_TRUE (SpectAnalyserRead (analyser, out.pointers));
    EXPECT_NEAR (10 * std::log10 (out.values[0][64]), -6.02, 0.05);
    EXPECT_LT (out.values[0][80], 1e-8);

    SpectAnalyserReset (analyser);
    EXPECT_FALSE (SpectAnalyserRead (analyser, out.pointers));
}

TEST (SpectAnalyser, AFrameEveryHop)
{
    SpectAnalyserSettings settings;
    SpectAnalyserSettingsInit (settings, 256);
    SpectAnalyser analyser;
    SpectAnalyserInit (analyser, settings, 1);

    // Each frame reaches the store a quarter of a hop after its last sample.
    const Signal x = sine (8000, 1000, 0.5, 8 * 128 + 32);
    const float* in[] = { x.data() };
    Readout out (129, 1);
    int frames = 0;
    for (std::size_t i = 0; i < x.size(); i += 32)
    {
        const float* chunk[] = { in[0] + i };
        SpectAnalyserFeed (analyser, chunk, 32);
        frames += SpectAnalyserRead (analyser, out.pointers) ? 1 : 0;
    }
    EXPECT_EQ (frames, 8);
    EXPECT_NEAR (10 * std::log10 (out.values[0][32]), 20 * std::log10 (0.5), 0.05);
}

namespace
{
/// Bins of a spectrum to check: all of a small one; of a large one the edges and a spread between.
std::vector<std::size_t> spreadOfBins (std::size_t bins)
{
    std::vector<std::size_t> some;
    const std::size_t step = bins <= 2049 ? 1 : bins / 61 + 7;
    for (std::size_t k = 0; k < bins; k += step)
        some.push_back (k);
    some.push_back (bins - 1);
    return some;
}

/// The frame under a Hann window of its length, in double precision.
std::vector<double> hannWindowed (std::vector<double> frame)
{
    const double length = static_cast<double> (frame.size());
    for (std::size_t i = 0; i < frame.size(); ++i)
        frame[i] *= 0.5 * (1.0 - std::cos (twoPi * static_cast<double> (i + 1) / (length + 1)));
    return frame;
}

/// The amplitude behind a stored power at bin k, worked out on its own: a plain transform of the windowed frame,
/// zero-padded to fftSize, scaled by 4 / frame length.
double frameAmplitude (const std::vector<double>& windowed, std::size_t fftSize, std::size_t k)
{
    const std::complex<double> step =
        std::polar (1.0, -twoPi * static_cast<double> (k) / static_cast<double> (fftSize));
    std::complex<double> sum, w = 1.0;
    for (std::size_t i = 0; i < windowed.size(); ++i, w *= step)
        sum += windowed[i] * w;
    return std::abs (sum) * 4.0 / static_cast<double> (windowed.size());
}
} // namespace

TEST (SpectAnalyser, EachFrameIsTheWindowedTransformOfItsSamplesWhateverTheBlocks)
{
    struct Case
    {
        int frameLen, fftSize, channels;
        bool mix;
    };
    const Case cases[] = {
        { 256, 256, 1, false },
        { 1024, 4096, 2, false },    // padded, a ring for each channel
        { 32768, 32768, 2, true },   // the hum display at 48 kHz
        { 131072, 131072, 2, true }, // and at 192 kHz, where the transform runs in blocks
    };
    for (const Case& c : cases)
    {
        SpectAnalyserSettings settings;
        settings.frameLen = c.frameLen;
        settings.fftSize = c.fftSize;
        settings.mix = c.mix;
        const auto frameLen = static_cast<std::size_t> (c.frameLen), hop = frameLen / 2;
        const auto bins = static_cast<std::size_t> (c.fftSize / 2 + 1);
        const int rings = c.mix ? 1 : c.channels;
        // Frame j ends after j + 1 hops and is stored a quarter of a hop later: four of them.
        const std::size_t n = frameLen + 3 * hop;
        const Signal left = noise (0.3, n, 21), right = noise (0.1, n, 22);

        // Frame by frame as fed one sample at a time; any other blocks must give the same bits.
        std::vector<std::vector<Signal>> frames;
        for (const std::size_t block :
             { std::size_t { 1 }, std::size_t { 128 }, std::size_t { 1000 }, hop, 3 * hop + 17 })
        {
            SpectAnalyser analyser;
            SpectAnalyserInit (analyser, settings, c.channels);
            Readout out (static_cast<int> (bins), rings);
            std::size_t read = 0;
            for (std::size_t i = 0; i < n; i += block)
            {
                const std::size_t b = std::min (block, n - i);
                const float* in[] = { left.data() + i, right.data() + i };
                SpectAnalyserFeed (analyser, in, b);
                if (!SpectAnalyserRead (analyser, out.pointers))
                    continue;
                ++read;
                const std::size_t frame = (i + b - hop / 4) / hop - 1; // the newest frame stored
                if (block == 1)
                {
                    ASSERT_EQ (frame, frames.size()) << c.frameLen;
                    frames.push_back (out.values);
                }
                else
                {
                    ASSERT_LT (frame, frames.size()) << c.frameLen << ", blocks of " << block;
                    EXPECT_EQ (out.values, frames[frame]) << c.frameLen << ", blocks of " << block;
                }
            }
            if (block <= hop)
            {
                EXPECT_EQ (read, 4u) << c.frameLen << ", blocks of " << block;
            }
        }

        ASSERT_EQ (frames.size(), 4u) << c.frameLen;
        for (std::size_t j = 0; j < frames.size(); ++j)
            for (int r = 0; r < rings; ++r)
            {
                // The frame's samples, the mix or the ring's channel, zeros before the start.
                std::vector<double> x (frameLen, 0.0);
                double energy = 0.0;
                for (std::size_t i = 0; i < frameLen; ++i)
                {
                    const auto at =
                        static_cast<std::ptrdiff_t> ((j + 1) * hop + i) - static_cast<std::ptrdiff_t> (frameLen);
                    if (at < 0)
                        continue;
                    const auto t = static_cast<std::size_t> (at);
                    x[i] = c.mix ? (static_cast<double> (left[t]) + right[t]) / 2 : (r == 0 ? left[t] : right[t]);
                    energy += x[i] * x[i];
                }
                const double size = static_cast<double> (c.fftSize);
                const double tolerance =
                    3e-7 * (1.0 + std::log2 (size)) * std::sqrt (energy) * 4.0 / static_cast<double> (frameLen) + 1e-12;
                const std::vector<double> windowed = hannWindowed (x);
                for (const std::size_t k : spreadOfBins (bins))
                    ASSERT_NEAR (std::sqrt (frames[j][static_cast<std::size_t> (r)][k]),
                                 frameAmplitude (windowed, static_cast<std::size_t> (c.fftSize), k), tolerance)
                        << c.frameLen << ", frame " << j << ", ring " << r << ", bin " << k;
            }
    }
}

TEST (SpectAnalyser, AResetDropsTheFrameInWork)
{
    SpectAnalyserSettings settings;
    SpectAnalyserSettingsInit (settings, 256);
    SpectAnalyser analyser;
    SpectAnalyserInit (analyser, settings, 1);
    const Signal loud = sine (8000, 1000, 0.5, 144), silence (256, 0.0f);
    const float* in[] = { loud.data() };
    SpectAnalyserFeed (analyser, in, 144); // a frame became due after 128 and is half done

    SpectAnalyserReset (analyser);
    Readout out (129, 1);
    in[0] = silence.data();
    SpectAnalyserFeed (analyser, in, 128);
    EXPECT_FALSE (SpectAnalyserRead (analyser, out.pointers)) << "the loud frame came back";
    SpectAnalyserFeed (analyser, in, 32);
    ASSERT_TRUE (SpectAnalyserRead (analyser, out.pointers));
    EXPECT_EQ (out.values[0], Signal (129, 0.0f));
}

TEST (LogFreqMap, PointsAboveNyquistAndSilenceReadTheFloor)
{
    LogFreqMap map;
    map.Init (32000, 20, 20000, 100, 4096);
    EXPECT_LT (map.usedPoints, 100);
    EXPECT_GT (map.usedPoints, 90);
    const double ratio = std::pow (1000.0, 1.0 / 100);
    EXPECT_LT (20 * std::pow (ratio, map.usedPoints - 1), 16000);
    EXPECT_GE (20 * std::pow (ratio, map.usedPoints + 1), 16000);

    Signal power (2049, 1.0f);
    power[10] = 0.0f;
    power[11] = 1e-17f;
    Signal out (100, 0.0f);
    map.Apply (out.data(), power.data());
    for (int i = map.usedPoints; i < 100; ++i)
        EXPECT_EQ (out[i], -160.0f) << i;
    for (int i = 0; i < map.usedPoints; ++i)
        if (map.points[i].lowerBin >= 12)
        {
            EXPECT_NEAR (out[i], 0.0f, 1e-5) << i;
        }

    // Bins 10 and 11 lie at about 78 and 86 Hz: the points between them see only the silent pair.
    Signal quiet (2049, 0.0f);
    map.Apply (out.data(), quiet.data());
    EXPECT_EQ (out[0], -160.0f);

    // A sample rate of 0 keeps the table.
    const int used = map.usedPoints;
    map.Init (0, 20, 20000, 10, 512);
    EXPECT_EQ (map.usedPoints, used);
    EXPECT_EQ (map.numPoints, 100);
}

TEST (LogFreqMap, WidePointsTakeTheLoudestBinNarrowOnesInterpolate)
{
    LogFreqMap map;
    map.Init (48000, 20, 20000, 10, 2048); // points an octave apart: 20, 40, 80 ... 10240 Hz
    ASSERT_EQ (map.usedPoints, 10);

    Signal power (1025, 1e-6f);
    power[700] = 0.01f; // about 16.4 kHz, between the last two points
    power[1] = 1e-4f;
    Signal out (10, 0.0f);
    map.Apply (out.data(), power.data());
    EXPECT_FALSE (map.points[9].interpolate);
    EXPECT_NEAR (out[9], -20.0f, 1e-4);

    // 20 Hz lies at bin 0.853: two points share the next bins, so the first interpolates.
    ASSERT_TRUE (map.points[0].interpolate);
    EXPECT_EQ (map.points[0].lowerBin, 0);
    const float frac = map.points[0].frac;
    EXPECT_NEAR (frac, 20 * 2048 / 48000.0, 1e-6);
    EXPECT_NEAR (out[0], 10 * std::log10 (frac * 1e-4 + (1 - frac) * 1e-6), 1e-4);
}
