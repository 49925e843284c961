// A new rate given to a plug-in that plays already, as hosts give it: VST2 set while resumed, with no suspend and
// resume around it (some hosts start every instance at 44.1 kHz and set a track's rate so), VST3 set up anew
// before it is activated. From then on it works at the new rate, as a plug-in started there does, and a VST3
// host reads the new rate's latency as soon as the set-up returns, without being asked for a restart.
#include "HostLoop.h"
#include "HostedLibraries.h"
#include "Listening.h"

#include "tests/support/DelaySettings.h"

#include <algorithm>

namespace
{
constexpr int channels = 2, blockSize = 512;
constexpr double humHz = 60.0;

class NewRate : public testing::TestWithParam<Library>
{
protected:
    void SetUp() override
    {
        markThisThreadAs (HostThread::Ui);
        hostcalls::clear();
    }

    /// The product's plug-in started at `rate`, with the transport stopped, and given `settings`.
    template <std::size_t n>
    std::unique_ptr<RawPlugIn> startedAt (double rate, const char* const (&settings)[n])
    {
        std::string error;
        auto plugIn = openProduct (GetParam().deliverable, GetParam().format, error);
        EXPECT_NE (plugIn, nullptr) << error;
        if (plugIn == nullptr || !plugIn->start (rate, channels, blockSize, error))
        {
            ADD_FAILURE() << error;
            return nullptr;
        }
        plugIn->setPlaying (false);
        applySettings (*plugIn, settings);
        return plugIn;
    }

    /// The hum's level at `rate` out of the plug-in, over the second of two seconds of it.
    double humLevelThrough (RawPlugIn& plugIn, double rate)
    {
        const auto n = static_cast<std::size_t> (2.0 * rate);
        return toneDb (slice (played (plugIn, audio, sine (rate, humHz, 0.1, n), channels, blockSize), n / 2), rate,
                       humHz);
    }

    HostAudioThread audio;
};

class HumAtANewRate : public NewRate
{
};

TEST_P (HumAtANewRate, IsNotchedAsDeeplyAsAfterAFreshStart)
{
    constexpr double rate = 48000.0;
    const char* const humAt60[] = { "Enable=On", "PLHum Enable=On", "Hum enable=On", "Hum freq=60" };
    const double input = toDb (0.1);

    auto fresh = startedAt (rate, humAt60);
    ASSERT_NE (fresh, nullptr);
    const double freshLevel = humLevelThrough (*fresh, rate);
    fresh->close();

    auto moved = startedAt (44100.0, humAt60);
    ASSERT_NE (moved, nullptr);
    std::string error;
    ASSERT_TRUE (moved->setUpRate (rate, error) && moved->activate (error)) << error;
    const double movedLevel = humLevelThrough (*moved, rate);

    EXPECT_LT (freshLevel, input - 30.0) << "the hum is not notched even after a fresh start";
    // Within 3 dB of it, or as deep as numbers go: more than 80 dB under the input.
    EXPECT_LE (movedLevel, std::max (freshLevel + 3.0, input - 80.0))
        << "60 Hz at " << movedLevel << " dB after the new rate, " << freshLevel << " dB after a fresh start, " << input
        << " dB in";
}

INSTANTIATE_TEST_SUITE_P (Products, HumAtANewRate,
                          testing::ValuesIn (librariesOf ({ "VST2", "VST3" }, { "PLHum6", "Purlane6" })),
                          nameOfLibrary);

class LatencyAtANewRate : public NewRate
{
};

TEST_P (LatencyAtANewRate, IsReadRightAfterTheSetUpAndAsksForNoRestart)
{
    constexpr double rate = 192000.0;
    auto plugIn = startedAt (44100.0, delay_settings::leaveNoiseAlone);
    ASSERT_NE (plugIn, nullptr);
    applySettings (*plugIn, delay_settings::everyDelayOn);
    runHostLoop (100);
    const int before = plugIn->latency();

    const std::size_t mark = hostcalls::count();
    std::string error;
    ASSERT_TRUE (plugIn->setUpRate (rate, error)) << error;
    const int atSetUp = plugIn->latency();
    ASSERT_TRUE (plugIn->activate (error)) << error;
    runHostLoop (100);
    const int delay = measuredDelay (*plugIn, audio, rate, channels, blockSize);

    EXPECT_EQ (atSetUp, delay) << "read before activation; " << before << " at 44.1 kHz";
    EXPECT_EQ (plugIn->latency(), delay);
    for (const HostCall& call : hostcalls::since (mark))
        EXPECT_FALSE (tellsTheLatency (call))
            << "the host is asked for a restart for the new rate's latency, on " << nameOf (call.thread);
}

INSTANTIATE_TEST_SUITE_P (Products, LatencyAtANewRate, testing::ValuesIn (librariesOf ({ "VST3" })), nameOfLibrary);
} // namespace
