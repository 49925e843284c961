#include "dsp/toolbox/LogFreqMap.h"
#include "dsp/toolbox/SpectAnalyser.h"

#include "tests/support/Signals.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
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

    const Signal x = sine (8000, 1000, 0.5, 1024);
    const float* in[] = { x.data() };
    Readout out (129, 1);
    int frames = 0;
    for (std::size_t i = 0; i < x.size(); i += 32)
    {
        const float* chunk[] = { in[0] + i };
        SpectAnalyserFeed (analyser, chunk, 32);
        frames += SpectAnalyserRead (analyser, out.pointers) ? 1 : 0;
    }
    EXPECT_EQ (frames, 1024 / 128);
    EXPECT_NEAR (10 * std::log10 (out.values[0][32]), 20 * std::log10 (0.5), 0.05);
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
