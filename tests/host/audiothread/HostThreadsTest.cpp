// Every product, in both formats, with no editor open, calls its host only on the host's own two threads: its UI
// thread and, for what belongs there, its audio thread; never on one of the plug-in's or its framework's. A delay
// changed on the UI thread (a set-value, a restore) is told there before the call returns; one changed on the
// audio thread is told on the UI thread, within 50 ms of the host's loop where the format offers the plug-in
// that loop (VST3), else at the host's next call there (VST2). The latency the host reads is the delay a listener
// hears, at once, and nothing reaches the host once it has begun to close the plug-in.
#include "HostLoop.h"
#include "HostedLibraries.h"
#include "Listening.h"

#include "tests/support/DelaySettings.h"

#include <pluginterfaces/vst2.x/aeffectx.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <map>
#include <sstream>
#include <thread>
#include <tuple>

namespace
{
constexpr double rate = 48000.0;
constexpr int channels = 2, blockSize = 512;
constexpr int tellWithinMs = 50;
constexpr int settleMs = 100; // the host's loop runs this long for what a plug-in tells late: five 20 ms polls
constexpr int closes = 40;
constexpr int afterCloseMs = 50; // how long the host listens after a close for what a plug-in still sends

/// A host's calls that belong on its audio thread: VST2 asks for time, levels and the host's identity there, and
/// takes automation from there; VST3 asks the host application for its name or an object at most.
bool belongsOnTheAudioThread (const HostCall& call, bool vst3)
{
    constexpr VstInt32 audioOpcodes[] = {
        audioMasterAutomate,
        audioMasterVersion,
        audioMasterCurrentId,
        audioMasterGetTime,
        audioMasterProcessEvents,
        audioMasterGetSampleRate,
        audioMasterGetBlockSize,
        audioMasterGetCurrentProcessLevel,
        audioMasterGetAutomationState,
        audioMasterGetVendorString,
        audioMasterGetProductString,
        audioMasterGetVendorVersion,
        audioMasterCanDo,
    };
    if (vst3)
        return std::strncmp (call.what, "IHostApplication::", 18) == 0;
    return std::find (std::begin (audioOpcodes), std::end (audioOpcodes), call.code) != std::end (audioOpcodes);
}

/// Whether the host was told a new latency on its UI thread from `mark` on.
bool toldOnTheUiThreadSince (std::size_t mark)
{
    const auto calls = hostcalls::since (mark);
    return std::any_of (calls.begin(), calls.end(),
                        [] (const HostCall& c) { return c.thread == HostThread::Ui && tellsTheLatency (c); });
}

/// The calls to which `where` gives a place, each kind once with its count and that place.
template <typename Where>
std::string grouped (const std::vector<HostCall>& calls, Where&& where)
{
    std::map<std::tuple<std::string, long, std::string>, int> kinds;
    for (const HostCall& call : calls)
        if (const std::string place = where (call); !place.empty())
            ++kinds[{ call.what, call.code, place }];
    std::ostringstream text;
    for (const auto& [kind, count] : kinds)
        text << "\n  " << std::get<0> (kind) << " (" << std::get<1> (kind) << ") " << std::get<2> (kind) << ": "
             << count << (count == 1 ? " time" : " times");
    return text.str();
}

/// Whether the call takes back what the plug-in registered with the host's loop: what a plug-in must do as it
/// closes, on the UI thread, so that the loop never calls it once it has gone.
bool letsGoOfTheHostLoop (const HostCall& call)
{
    return call.thread == HostThread::Ui && std::strncmp (call.what, "IRunLoop::unregister", 20) == 0;
}

/// The calls that break the rule: on a thread the host did not make, on the audio thread where they do not
/// belong, or during the close.
std::string misplaced (const std::vector<HostCall>& calls, bool vst3)
{
    return grouped (calls,
                    [vst3] (const HostCall& call) -> std::string
                    {
                        if (call.duringClose && !letsGoOfTheHostLoop (call))
                            return "during or after the close, on " + nameOf (call.thread);
                        if (call.thread == HostThread::None ||
                            (call.thread == HostThread::Audio && !belongsOnTheAudioThread (call, vst3)))
                            return "on " + nameOf (call.thread);
                        return "";
                    });
}

/// Every call made from `mark` on, for a failure's message.
std::string callsSince (std::size_t mark)
{
    return "; the host's calls since:" +
           grouped (hostcalls::since (mark), [] (const HostCall& call) { return "on " + nameOf (call.thread); });
}

/// A product's plug-in in the host, readied at 48 kHz in stereo with the transport stopped, as a host sets up a
/// track, and closed at the end; then every call it made of the host is checked.
class HostThreads : public testing::TestWithParam<Library>
{
protected:
    void SetUp() override
    {
        markThisThreadAs (HostThread::Ui);
        hostcalls::clear();
        forgetHostLoop();
        plugIn = openReady();
    }

    void TearDown() override
    {
        closeAndWait (plugIn);
        EXPECT_EQ (misplaced (hostcalls::since (0), GetParam().vst3()), "");
        EXPECT_EQ (registeredWithHostLoop(), 0) << "the host's loop would call a plug-in that has gone";
        forgetHostLoop();
    }

    std::unique_ptr<RawPlugIn> openReady (HandlerGiven given = HandlerGiven::AfterConnecting)
    {
        hostcalls::closing (false);
        std::string error;
        auto opened = openProduct (GetParam().deliverable, GetParam().format, error, given);
        EXPECT_NE (opened, nullptr) << error;
        if (opened != nullptr && !opened->start (rate, channels, blockSize, error))
        {
            ADD_FAILURE() << error;
            opened.reset();
        }
        if (opened != nullptr)
            opened->setPlaying (false);
        return opened;
    }

    /// Closes and waits for what a plug-in might still send after it.
    static void closeAndWait (std::unique_ptr<RawPlugIn>& closed)
    {
        if (closed != nullptr)
            closed->close();
        closed.reset();
        std::this_thread::sleep_for (std::chrono::milliseconds (afterCloseMs));
    }

    /// The host's UI thread runs its loop long enough for whatever a plug-in tells late.
    static void settle() { runHostLoop (settleMs); }

    int measured() { return measuredDelay (*plugIn, audio, rate, channels, blockSize); }

    bool isHumOnly() const { return std::strcmp (GetParam().deliverable, "PLHum6") == 0; }

    /// Every delay switched off inside a block, checked as told on the UI thread.
    void expectABlocksChangeToldOnTheUiThread()
    {
        ASSERT_NE (plugIn, nullptr);
        applySettings (*plugIn, delay_settings::leaveNoiseAlone);
        applySettings (*plugIn, delay_settings::everyDelayOn);
        settle();
        const int before = plugIn->latency();

        // Inside a block: VST3 hands the changes over in it, VST2 sets them on the audio thread just before it.
        const std::size_t mark = hostcalls::count();
        std::vector<int> switches;
        for (const char* setting : delay_settings::everyDelayOff)
            if (const int index = indexOf (*plugIn, setting); index >= 0)
                switches.push_back (index);
        std::vector<float> left (blockSize), right (blockSize);
        float* block[] = { left.data(), right.data() };
        audio.run (
            [&]
            {
                for (int index : switches)
                    plugIn->queueChange (index, 0.0);
                plugIn->process (block, blockSize);
            });
        const int atOnce = plugIn->latency();

        bool told = false;
        if (GetParam().vst3())
            runHostLoop (tellWithinMs, [&] { return told = toldOnTheUiThreadSince (mark); });
        else
        {
            // Without a loop of the host's to run on, the plug-in tells at the host's next call on its UI thread.
            const std::size_t saved = hostcalls::count();
            plugIn->saveState();
            told = toldOnTheUiThreadSince (saved);
        }
        settle();
        const int settled = plugIn->latency();
        EXPECT_EQ (atOnce, settled) << "the latency read as the block returns";
        EXPECT_TRUE (told || settled == before)
            << "from " << before << " to " << settled << ", not told on the UI thread "
            << (GetParam().vst3() ? "within 50 ms of the host's loop" : "by the host's next call there")
            << callsSince (mark);
        EXPECT_EQ (settled, measured());
        EXPECT_TRUE (settled != before || isHumOnly()) << "the block changed no delay";
    }

    HostAudioThread audio;
    std::unique_ptr<RawPlugIn> plugIn;
};

TEST_P (HostThreads, SetValuesOnTheUiThreadTellTheDelayBeforeTheyReturn)
{
    ASSERT_NE (plugIn, nullptr);
    applySettings (*plugIn, delay_settings::leaveNoiseAlone);
    settle();
    // Off, then on: whatever the product starts with, some of them change the delay.
    std::vector<const char*> settings (std::begin (delay_settings::everyDelayOff),
                                       std::end (delay_settings::everyDelayOff));
    settings.insert (settings.end(), std::begin (delay_settings::everyDelayOn),
                     std::end (delay_settings::everyDelayOn));
    int changes = 0;
    for (const char* setting : settings)
    {
        const int before = plugIn->latency();
        const std::size_t mark = hostcalls::count();
        if (!applySetting (*plugIn, setting))
            continue;
        const bool told = toldOnTheUiThreadSince (mark);
        const int atOnce = plugIn->latency();
        settle();
        const int settled = plugIn->latency();
        EXPECT_EQ (atOnce, settled) << setting << ": the latency read as the set-value returns";
        EXPECT_TRUE (told || settled == before)
            << setting << ": from " << before << " to " << settled
            << ", not told on the UI thread before the set-value returned" << callsSince (mark);
        changes += settled != before ? 1 : 0;
    }
    EXPECT_EQ (plugIn->latency(), measured());
    EXPECT_TRUE (changes > 0 || isHumOnly()) << "no set-value changed the delay";
}

TEST_P (HostThreads, ChangesOnTheAudioThreadAreToldOnTheUiThread)
{
    expectABlocksChangeToldOnTheUiThread();
    if (!GetParam().vst3())
        return;
    // A VST3 plug-in finds the host's loop through its component handler, which hosts hand over on either side of
    // connecting the component and its controller.
    SCOPED_TRACE ("the component handler given before connecting");
    closeAndWait (plugIn);
    plugIn = openReady (HandlerGiven::BeforeConnecting);
    expectABlocksChangeToldOnTheUiThread();
}

// A VST2 host is told before its restore returns. A VST3 host may hold a lock of its own while it hands the state
// over, and a call back from inside waits for it for ever: it is told on its UI thread once the call has returned,
// within 50 ms of its loop.
TEST_P (HostThreads, ARestoreTellsTheDelayOnTheUiThread)
{
    ASSERT_NE (plugIn, nullptr);
    applySettings (*plugIn, delay_settings::leaveNoiseAlone);
    applySettings (*plugIn, delay_settings::everyDelayOn);
    settle();
    const int on = plugIn->latency();
    const auto state = plugIn->saveState();
    applySettings (*plugIn, delay_settings::everyDelayOff);
    settle();
    const int before = plugIn->latency();

    const std::size_t mark = hostcalls::count();
    plugIn->restoreState (state);
    const bool toldInside = toldOnTheUiThreadSince (mark);
    const int atOnce = plugIn->latency();
    bool told = toldInside;
    if (GetParam().vst3())
    {
        EXPECT_FALSE (toldInside) << "told from inside the host's restore" << callsSince (mark);
        runHostLoop (tellWithinMs, [&] { return told = toldOnTheUiThreadSince (mark); });
    }
    settle();
    const int settled = plugIn->latency();
    EXPECT_EQ (atOnce, settled) << "the latency read as the restore returns";
    EXPECT_EQ (settled, on);
    EXPECT_TRUE (told || settled == before)
        << "from " << before << " to " << settled << ", not told on the UI thread" << callsSince (mark);
    EXPECT_EQ (settled, measured());
}

TEST_P (HostThreads, NothingReachesTheHostDuringOrAfterACloseRightAfterAChange)
{
    // Every switch with a delay turned the other way, and the hum, which every product but one leaves alone: on
    // the UI thread and in a block on the audio thread by turns, then the close, at once or a few milliseconds
    // later, while what the plug-in tells of it may be under way.
    std::vector<int> flipped;
    for (const char* setting : delay_settings::everyDelayOn)
        flipped.push_back (indexOf (*plugIn, setting));
    flipped.push_back (indexOf (*plugIn, "Hum enable=On"));
    flipped.erase (std::remove (flipped.begin(), flipped.end(), -1), flipped.end());
    std::vector<float> left (blockSize), right (blockSize);
    float* block[] = { left.data(), right.data() };
    for (int i = 0; i < closes; ++i)
    {
        if (i > 0)
            plugIn = openReady();
        ASSERT_NE (plugIn, nullptr);
        std::vector<std::pair<int, double>> changes;
        for (int index : flipped)
            changes.emplace_back (index, plugIn->valueOf (index) < 0.5 ? 1.0 : 0.0);
        if (i % 2 == 0)
            for (const auto& [index, value] : changes)
                plugIn->setValue (index, value);
        else
            audio.run (
                [&]
                {
                    for (const auto& [index, value] : changes)
                        plugIn->queueChange (index, value);
                    plugIn->process (block, blockSize);
                });
        std::this_thread::sleep_for (std::chrono::milliseconds (i % 8 * 3));
        if (i + 1 < closes)
            closeAndWait (plugIn);
    }
}

INSTANTIATE_TEST_SUITE_P (Products, HostThreads, testing::ValuesIn (librariesOf ({ "VST3", "VST2" })), nameOfLibrary);
} // namespace
