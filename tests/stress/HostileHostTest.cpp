// A hostile host: every built product, driven the way careless workstations drive plug-ins. Seeded and bounded;
// PURLANE_STRESS_SEED and PURLANE_STRESS_SECONDS (per case, default 3) change the run. Built with the sanitizers,
// it shows what no listener hears: freed memory, leaks and races in the products.
#include "tests/host/BuiltLibraries.h"
#include "tests/support/AudioBuffers.h"
#include "tests/support/Environment.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <random>
#include <thread>

namespace
{
// The text is read as decimal, and one with no number in it gives 0. Each test draws on a
// generator started from this value, so a run with the same seed draws the same numbers.
unsigned seed()
{
    const char* text = std::getenv ("PURLANE_STRESS_SEED");
    return text != nullptr ? static_cast<unsigned> (std::strtoul (text, nullptr, 10)) : 20261229u;
}

// Only the automation test runs by this time; the others are bounded by their rounds. Text that is
// no number reads as 0 and so gives 0.1.
double seconds()
{
    const char* text = std::getenv ("PURLANE_STRESS_SECONDS");
    return text != nullptr ? std::max (0.1, std::atof (text)) : 3.0;
}

struct Library
{
    BuiltProduct product;
    bool vst3;

    juce::File file() const { return libraryOf (product.deliverable, vst3 ? "VST3" : "VST2"); }
};

// GoogleTest finds this by argument-dependent lookup and names the library in its messages, where
// it would otherwise print the raw bytes of the struct.
void PrintTo (const Library& library, std::ostream* out)
{
    *out << library.product.deliverable << (library.vst3 ? " VST3" : " VST2");
}

std::vector<Library> libraries()
{
    std::vector<Library> all;
    // The table ends at the entry whose deliverable is null, so a table with nothing else in it
    // gives an empty list.
    for (const auto* p = builtProducts; p->deliverable != nullptr; ++p)
        for (const bool vst3 : { true, false })
            all.push_back ({ *p, vst3 });
    return all;
}

/// Runs blocks of random sizes through the plug-in on a thread of its own, as the audio thread does, with noise
/// at full scale; counts the blocks that came out with a sample that is not finite.
class AudioThread
{
public:
    // The thread starts in the initialiser and keeps a reference to `p`, so the plug-in must
    // outlive this object: declare it after the plug-in.
    AudioThread (juce::AudioPluginInstance& p, int channels, int largestBlock, unsigned seed)
        : thread (
              [this, &p, channels, largestBlock, seed]
              {
                  std::mt19937 random (seed);
                  juce::AudioBuffer<float> buffer (channels, largestBlock);
                  juce::MidiBuffer midi;
                  while (!stop)
                  {
                      const int n = std::uniform_int_distribution<int> (0, largestBlock) (random);
                      // The last argument keeps the memory already allocated. As n never exceeds
                      // largestBlock, the buffer does not allocate again inside the loop. A block
                      // of 0 samples is among the sizes drawn.
                      buffer.setSize (channels, n, false, false, true);
                      for (int c = 0; c < channels; ++c)
                          for (int i = 0; i < n; ++i)
                              buffer.setSample (c, i, std::uniform_real_distribution<float> (-1, 1) (random));
                      p.processBlock (buffer, midi);
                      // The plug-in works in place, so the buffer now holds its output. A block
                      // counts once, however many of its samples are bad.
                      if (!allFinite (buffer))
                          ++badBlocks;
                      ++blocks;
                  }
              })
    {
    }

    ~AudioThread()
    {
        // The flag must be set before the join, or the loop would never end. Joining here also
        // covers a test that leaves its scope early.
        stop = true;
        thread.join();
    }

    // Declared ahead of `thread`, because members are initialised in order of declaration and the
    // new thread reads and writes these at once.
    std::atomic<bool> stop { false };
    std::atomic<int> blocks { 0 }, badBlocks { 0 };

private:
    std::thread thread;
};

/// Keeps the message loop turning until `done` says so or the time is up.
template <typename Done>
void pumpMessages (Done done, double limit)
{
    // `limit` is in seconds: 0.2 gives 200 ms, in turns of 5 ms. Nothing tells the caller whether
    // `done` or the time ended the wait.
    const auto end = juce::Time::getMillisecondCounterHiRes() + limit * 1000.0;
    while (!done() && juce::Time::getMillisecondCounterHiRes() < end)
        juce::MessageManager::getInstance()->runDispatchLoopUntil (5);
}

class HostileHost : public testing::TestWithParam<Library>
{
protected:
    // A failure is recorded here but does not end the test, since ASSERT needs a function that
    // returns void. Each caller therefore checks for null itself.
    std::unique_ptr<juce::AudioPluginInstance> load (double rate = 48000.0, int block = 512)
    {
        juce::String error;
        auto plugin = host.load (GetParam().file(), error, rate, block);
        EXPECT_NE (plugin, nullptr) << error;
        return plugin;
    }

    // The tests hold their plug-ins in local variables, so these are gone before the host is.
    PluginHost host;
    // GoogleTest makes a new fixture for each test, so a case run alone draws the same numbers as
    // in a full run.
    std::mt19937 random { seed() };
};
} // namespace

TEST_P (HostileHost, AutomationFromTwoThreadsWhileAudioRuns)
{
    auto plugin = load();
    ASSERT_NE (plugin, nullptr);
    prepare (*plugin, 48000.0, 2048);
    const auto parameters = plainParameters (*plugin);
    auto* bypass = plugin->getBypassParameter();

    std::atomic<bool> done { false };
    {
        AudioThread audio (*plugin, 2, 2048, random());
        // A second automation thread, as hosts that automate from their own worker do.
        std::thread other (
            [&, r = std::mt19937 (random())]() mutable
            {
                while (!done)
                    parameters[r() % parameters.size()]->setValue (std::uniform_real_distribution<float> (0, 1) (r));
            });
        const auto end = juce::Time::getMillisecondCounterHiRes() + seconds() * 1000.0;
        while (juce::Time::getMillisecondCounterHiRes() < end)
        {
            parameters[random() % parameters.size()]->setValueNotifyingHost (
                std::uniform_real_distribution<float> (0, 1) (random));
            if (random() % 64 == 0)
                bypass->setValueNotifyingHost (static_cast<float> (random() % 2));
            // About one pass in sixteen lets the message loop run, so that what the changes have
            // queued is handled in between.
            if (random() % 16 == 0)
                juce::MessageManager::getInstance()->runDispatchLoopUntil (1);
        }
        done = true;
        other.join();
        // Without this, an audio thread that never processed a block would pass the next check.
        EXPECT_GT (audio.blocks.load(), 0);
        EXPECT_EQ (audio.badBlocks.load(), 0);
    }
    // The scope above has closed, so the audio thread is joined before the resources go.
    plugin->releaseResources();
}

TEST_P (HostileHost, DamagedStatesRestoredAndSavedWhileAudioRuns)
{
    auto plugin = load();
    ASSERT_NE (plugin, nullptr);
    prepare (*plugin, 48000.0, 1024);
    const auto good = saveState (*plugin);

    // A VST2 host keeps the plug-in's chunk in a bank record of 160 bytes ahead of it, which JUCE's hosting reads
    // back without care: damage the plug-in's chunk inside a sound record, so that the damage reaches the plug-in.
    constexpr std::size_t bankHeader = 160;
    const bool banked = !GetParam().vst3 && good.getSize() > bankHeader && std::memcmp (good.getData(), "CcnK", 4) == 0;
    // The length of the plug-in's own chunk: a banked state of 1160 bytes gives 1000.
    const std::size_t size = banked ? good.getSize() - bankHeader : good.getSize();
    const auto chunk = [&] (const juce::MemoryBlock& inner)
    {
        if (!banked)
            return inner;
        juce::MemoryBlock whole (good.getData(), bankHeader);
        whole.append (inner.getData(), inner.getSize());
        const auto putBigEndian = [&] (std::size_t at, std::size_t value)
        {
            for (int k = 0; k < 4; ++k)
                static_cast<unsigned char*> (whole.getData())[at + static_cast<std::size_t> (k)] =
                    static_cast<unsigned char> (value >> (24 - 8 * k));
        };
        // Both length fields are made to fit the damaged chunk. With 500 bytes inside, the whole
        // is 660: the field at 4 gets 652, what follows the first 8 bytes, and the one at 156 gets
        // 500.
        putBigEndian (4, whole.getSize() - 8);
        putBigEndian (156, inner.getSize());
        return whole;
    };

    std::vector<juce::MemoryBlock> states;
    states.push_back (chunk ({})); // empty
    // The start is 160 bytes in when banked and 0 when not, so this is the first half of the
    // plug-in's own data.
    states.push_back (chunk (juce::MemoryBlock (static_cast<const char*> (good.getData()) + good.getSize() - size,
                                                size / 2)));            // short
    states.push_back (chunk (juce::MemoryBlock (size * 8 + 13, true))); // long, zeros
    // Both are as long as a good chunk, so a check of the length alone does not turn them away.
    juce::MemoryBlock noise (size, false), nans (size, false);
    for (std::size_t i = 0; i < size; ++i)
        static_cast<unsigned char*> (noise.getData())[i] = static_cast<unsigned char> (random());
    for (std::size_t i = 0; i + 4 <= size; i += 4)
    {
        const float values[] = { std::nanf (""), HUGE_VALF, -HUGE_VALF, 1e30f };
        // The four values take turns: at i = 20 the index is 5 % 4 = 1, positive infinity.
        std::memcpy (static_cast<char*> (nans.getData()) + i, &values[(i / 4) % 4], 4);
    }
    states.push_back (chunk (noise));
    states.push_back (chunk (nans));

    // Declared after the plug-in and so destroyed before it: the audio runs through all that
    // follows and stops before the plug-in goes.
    AudioThread audio (*plugin, 2, 1024, random());
    std::atomic<bool> done { false };
    // VST3 hosts save and restore on the message thread; VST2 hosts do it from any thread.
    const auto work = [&]
    {
        for (int round = 0; round < 20; ++round)
            for (const auto& state : states)
            {
                restoreState (*plugin, state);
                const auto saved = saveState (*plugin);
                // Whatever was restored, the plug-in must still save a state of the usual size.
                EXPECT_EQ (saved.getSize(), good.getSize());
            }
        // Ends on the good state, which the comparison at the end of the test relies on.
        restoreState (*plugin, good);
        done = true;
    };
    if (GetParam().vst3)
        work();
    else
    {
        std::thread background (work);
        // This thread keeps the message loop turning while the other works. The limit ends only
        // the pumping; the join still waits for the work to finish.
        pumpMessages ([&] { return done.load(); }, 120.0);
        background.join();
    }
    // Lets queued updates run before the state is compared, byte for byte, with the good one.
    pumpMessages ([] { return false; }, 0.2);
    EXPECT_EQ (saveState (*plugin), good);
    EXPECT_EQ (audio.badBlocks.load(), 0);
}

TEST_P (HostileHost, AnyRateLayoutAndBlockSize)
{
    // Blocks of any size up to the one announced: both formats forbid longer ones, and JUCE's wrappers size their
    // scratch buffers by the announcement.
    auto plugin = load();
    ASSERT_NE (plugin, nullptr);
    const double rates[] = { 1234.57, 8000, 11025, 22050, 44100, 48000, 96000, 192000, 384000 };
    const int announced[] = { 64, 512, 4096, 65536 };
    const int blocks[] = { 0, 1, 7, 64, 480, 4096, 65536 };
    juce::MidiBuffer midi;
    for (const double rate : rates)
        for (const int channels : { 1, 2 })
        {
            // The layout changes only between releasing and preparing again.
            plugin->releaseResources();
            ASSERT_TRUE (setChannels (*plugin, channels));
            // One size is drawn for each pair of rate and layout, so the seed decides which are
            // covered. With 512, the blocks of 0 to 480 run and the two longer ones are skipped.
            const int largest = announced[random() % std::size (announced)];
            prepare (*plugin, rate, largest);
            for (const int n : blocks)
            {
                if (n > largest)
                    continue;
                juce::AudioBuffer<float> buffer (channels, n);
                for (int c = 0; c < channels; ++c)
                    for (int i = 0; i < n; ++i)
                        buffer.setSample (c, i, std::uniform_real_distribution<float> (-1, 1) (random));
                plugin->processBlock (buffer, midi);
                EXPECT_TRUE (allFinite (buffer)) << rate << " Hz, " << channels << " channels, block of " << n;
            }
        }
    plugin->releaseResources();
}

TEST_P (HostileHost, ManyInstancesComeAndGo)
{
    std::vector<std::unique_ptr<juce::AudioPluginInstance>> instances;
    for (int round = 0; round < 24; ++round)
    {
        // With seven held, one always goes, so no more than seven are alive after the new one is
        // added. Any of them may go, not just the oldest.
        if (instances.size() > 6 || (!instances.empty() && random() % 3 == 0))
            instances.erase (instances.begin() + static_cast<long> (random() % instances.size()));
        auto plugin = load (44100.0, 256);
        ASSERT_NE (plugin, nullptr);
        prepare (*plugin, 44100.0, 256);
        juce::AudioBuffer<float> buffer (2, 256);
        buffer.clear();
        juce::MidiBuffer midi;
        plugin->processBlock (buffer, midi);
        EXPECT_TRUE (allFinite (buffer));
        instances.push_back (std::move (plugin));
    }
    instances.clear();
}

INSTANTIATE_TEST_SUITE_P (Built, HostileHost, testing::ValuesIn (libraries()),
                          [] (const testing::TestParamInfo<Library>& info) {
                              // GoogleTest takes only letters, digits and underscores here and
                              // wants each name once; the suffix keeps the two formats of a
                              // product apart.
                              return std::string (info.param.product.deliverable) +
                                     (info.param.vst3 ? "_VST3" : "_VST2");
                          });
// An empty list of products leaves the suite without tests, which GoogleTest would otherwise
// report as a failure.
GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST (HostileHost);

int main (int argc, char** argv)
{
    // Done before JUCE starts and a plug-in is loaded. A caller that sets this variable keeps its
    // own HOME too.
    if (std::getenv ("TESSORIC_DATA_DIR") == nullptr)
    {
        // createTempFile only picks an unused name; creating "data" below makes the folder above
        // it as well.
        const auto home = juce::File::createTempFile ("home");
        home.getChildFile ("data").createDirectory();
        setEnvironment ("HOME", home.getFullPathName().toStdString());
        setEnvironment ("TESSORIC_DATA_DIR", home.getChildFile ("data").getFullPathName().toStdString());
    }
    // Makes this the message thread, on which the tests then run, and lasts until they have
    // finished.
    juce::ScopedJuceInitialiser_GUI gui;
    testing::InitGoogleTest (&argc, argv);
    return RUN_ALL_TESTS();
}
