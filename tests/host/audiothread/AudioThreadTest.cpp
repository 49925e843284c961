// Every product on a host's audio thread, through each format's own interface: after the first block no block
// calls the heap, with every module switched on, off and on again and parameters moving inside the calls, mono and
// stereo, at the lowest and the highest rate. The locks taken are counted and shown, not limited: a host's
// set-value takes the processor's lock by design.
#include "BuiltProducts.h"
#include "HostCalls.h"
#include "RawPlugIn.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace
{
constexpr int blockSize = 512;
constexpr int shortBlock = 100; // every seventh block, as hosts split blocks at loop ends and automation points
constexpr double playedSeconds = 1.0;

/// A module's switches, set together, and two of its settings that move in every block.
struct Module
{
    std::vector<const char*> switches;
    std::vector<const char*> moving;
};

const Module hum { { "PLHum Enable", "Hum enable", "Buzz enable", "BW Lo Enable", "BW Hi Enable" },
                   { "Hum freq", "Hum width" } };
const Module click { { "PLClick Enable", "Click enable", "Crack enable" }, { "Click thresh", "Crack thresh" } };
const Module noise { { "PLNoise enable" }, { "Noise thresh", "Noise amount" } };
// The longest look-ahead is the top of its range.
const Module gate { { "PLGate enable", "Gate look" }, { "Gate thresh", "Gate ratio" } };
const Module suite { { "Enable" }, { "Gain" } };

std::vector<const Module*> modulesOf (const std::string& deliverable)
{
    if (deliverable == "PLHum6")
        return { &hum };
    if (deliverable == "PLClick6")
        return { &click };
    if (deliverable == "PLNoise6")
        return { &noise };
    if (deliverable == "PLGate6")
        return { &gate };
    return { &suite, &hum, &click, &noise, &gate };
}

struct Case
{
    const char* deliverable;
    const char* format; // "VST3" or "VST2"
    int channels;
    double rate;
};

void PrintTo (const Case& c, std::ostream* out)
{
    *out << c.deliverable << " " << c.format << " " << (c.channels == 1 ? "mono" : "stereo") << " " << c.rate << " Hz";
}

std::string nameOf (const testing::TestParamInfo<Case>& info)
{
    const Case& c = info.param;
    return std::string (c.deliverable) + "_" + c.format + (c.channels == 1 ? "_mono_" : "_stereo_") +
           std::to_string (static_cast<int> (c.rate));
}

std::vector<Case> cases()
{
    std::vector<Case> all;
    for (const auto* p = builtProducts; p->deliverable != nullptr; ++p)
        for (const char* format : { "VST3", "VST2" })
            for (int channels : { 1, 2 })
                for (double rate : { 44100.0, 192000.0 })
                    all.push_back ({ p->deliverable, format, channels, rate });
    return all;
}

/// A take with work for every module: hum at 50 Hz with its third harmonic, hiss, a click every 100 ms, and the
/// last fifth of every second near silence, where the gate closes.
class Take
{
public:
    explicit Take (double rate) : rate (rate) {}

    void fill (std::vector<std::vector<float>>& channels, int numSamples)
    {
        for (int i = 0; i < numSamples; ++i, ++position)
        {
            const double t = static_cast<double> (position) / rate;
            const double level = std::fmod (t, 1.0) < 0.8 ? 1.0 : 0.001;
            double sample =
                0.1 * std::sin (2.0 * M_PI * 50.0 * t) + 0.03 * std::sin (2.0 * M_PI * 150.0 * t) + 0.02 * hiss();
            if (position % static_cast<long> (rate / 10.0) == 0)
                sample += 0.8;
            for (std::size_t c = 0; c < channels.size(); ++c)
                channels[c][static_cast<std::size_t> (i)] = static_cast<float> (level * sample * (c == 0 ? 1.0 : 0.9));
        }
    }

private:
    double hiss()
    {
        seed = seed * 1664525u + 1013904223u;
        return static_cast<double> (seed) / 2147483648.0 - 1.0;
    }

    double rate;
    long position = 0;
    unsigned seed = 1;
};

struct Played
{
    std::vector<CallCounts> blocks;
    CallCounts valueText;
    double changed = 0.0; // how far the output is from the take, summed over the first channel
};

/// The switches' value from `block` on, -1 where they stay as they were: as created in the first block, then on,
/// off for two blocks and on again for the rest.
double switchedAt (int block)
{
    switch (block)
    {
        case 1: return 1.0;
        case 10: return 0.0;
        case 12: return 1.0;
        default: return -1.0;
    }
}

/// Plays the take through `plugIn` on an audio thread of its own, with the switches set as `switchedAt` says and
/// the modules' settings moving in every block. The thread's calls are counted block by block. The first block
/// carries changes too: the first change a thread delivers makes the format wrapper's record of that thread, once.
Played play (RawPlugIn& plugIn, const std::vector<const Module*>& modules, const Case& c)
{
    std::vector<int> switches, moving;
    for (const Module* module : modules)
    {
        for (const char* name : module->switches)
            switches.push_back (plugIn.findParameter (name));
        for (const char* name : module->moving)
            moving.push_back (plugIn.findParameter (name));
    }

    Played played;
    const int numBlocks = static_cast<int> (std::ceil (playedSeconds * c.rate / blockSize));
    played.blocks.reserve (static_cast<std::size_t> (numBlocks));
    std::thread audio (
        [&]
        {
            markThisThreadAs (HostThread::Audio);
            Take take (c.rate);
            std::vector<std::vector<float>> buffers (static_cast<std::size_t> (c.channels),
                                                     std::vector<float> (blockSize));
            std::vector<float*> channels;
            for (auto& buffer : buffers)
                channels.push_back (buffer.data());
            std::vector<float> taken (blockSize);
            for (int block = 0; block < numBlocks; ++block)
            {
                const int numSamples = block % 7 == 6 ? shortBlock : blockSize;
                take.fill (buffers, numSamples);
                taken = buffers[0];
                if (const double on = switchedAt (block); on >= 0.0)
                    for (int index : switches)
                        plugIn.queueChange (index, on);
                for (std::size_t i = 0; i < moving.size(); ++i)
                    plugIn.queueChange (moving[i],
                                        0.3 + 0.4 * std::fmod (0.05 * block + 0.3 * static_cast<double> (i), 1.0));
                played.blocks.push_back (plugIn.process (channels.data(), numSamples));
                for (int i = 0; i < numSamples; ++i)
                    played.changed +=
                        std::abs (buffers[0][static_cast<std::size_t> (i)] - taken[static_cast<std::size_t> (i)]);
            }
            played.valueText = plugIn.countValueText (moving.front());
        });
    audio.join();
    return played;
}

class AudioThread : public testing::TestWithParam<Case>
{
};

TEST_P (AudioThread, CallsNoHeapAfterTheFirstBlock)
{
    const Case& c = GetParam();
    markThisThreadAs (HostThread::Ui);
    std::string error;
    auto plugIn = openProduct (c.deliverable, c.format, error);
    ASSERT_NE (plugIn, nullptr) << error;
    const auto modules = modulesOf (c.deliverable);
    for (const Module* module : modules)
        for (const auto* names : { &module->switches, &module->moving })
            for (const char* name : *names)
                ASSERT_GE (plugIn->findParameter (name), 0) << "no parameter \"" << name << "\"";
    ASSERT_TRUE (plugIn->start (c.rate, c.channels, blockSize, error)) << error;

    const Played played = play (*plugIn, modules, c);

    ASSERT_GT (played.valueText.heap, 0) << "the counter does not see the plug-in's own heap calls";
    ASSERT_GT (played.changed, 1.0) << "the plug-in leaves the take as it was: it did not process";
    long laterHeap = 0, mostLocks = 0;
    std::size_t blocksCalling = 0, firstCalling = 0;
    for (std::size_t block = 1; block < played.blocks.size(); ++block)
    {
        const CallCounts& counts = played.blocks[block];
        if (counts.heap > 0 && blocksCalling++ == 0)
            firstCalling = block;
        laterHeap += counts.heap;
        mostLocks = std::max (mostLocks, counts.locks);
    }
    EXPECT_EQ (laterHeap, 0) << blocksCalling << " blocks after the first call the heap, the first of them block "
                             << firstCalling;
    std::printf ("%s %s %s %.0f Hz: first block %ld heap calls and %ld locks; %zu blocks after it, %ld heap calls in "
                 "all, at most %ld locks in one\n",
                 c.deliverable, c.format, c.channels == 1 ? "mono" : "stereo", c.rate, played.blocks[0].heap,
                 played.blocks[0].locks, played.blocks.size() - 1, laterHeap, mostLocks);
}

INSTANTIATE_TEST_SUITE_P (Products, AudioThread, testing::ValuesIn (cases()), nameOf);
} // namespace
