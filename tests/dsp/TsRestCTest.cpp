/*
 * Drives the effect chain through its host: the parameter table, deletion and creation, answers to
 * requests, learning, and use from several threads at once. Each test owns a ChainRig, which sets
 * parameters and runs signals, and then questions the host through Dispatcher as an editor would.
 * Some answers are used up by reading them, so the order of set, run and request calls matters.
 */
#include "tests/dsp/chain/ChainRig.h"

#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

TEST (TsRestC, BuildsTheTableFromTheChainsObjects)
{
    ChainRig rig (48000.0f);
    ASSERT_TRUE (rig.created);
    // The rows pin the edges of the numbered runs: 31 left floors from 41, 31 right ones from 72
    // to 102, then four curves of 11 points from 103 to 146. A shifted record shows up as a wrong
    // name.
    const struct
    {
        int index;
        const char* name;
        float minimum, maximum, defaultValue;
        int flags;
    } rows[] = {
        { 0, "Enable", 0, 1, 1, 4 },
        { 6, "Hum freq", 20, 200, 60, 0 },
        { 8, "Hum width", 0.05f, 0.2f, 0.1f, 1 },
        { 18, "PLClick Enable", 0, 1, 0, 0x14 },
        { 22, "Click time", 0.5f, 10, 2, 0 },
        { 37, "Noise learn time", 0, 7, 3, 4 },
        { 41, "Floor L 1", -160, 0, -60, 8 },
        { 72, "Floor R 1", -160, 0, -60, 8 },
        { 102, "Floor R 31", -160, 0, -60, 8 },
        { 103, "ThrScale 1", 0, 2, 1, 8 },
        { 114, "AmtScale 1", 0, 2, 1, 8 },
        { 146, "RelScale 11", 0, 2, 1, 8 },
        { 147, "PLGate enable", 0, 1, 1, 0x14 },
        { 150, "Gate ratio", 1, 50, 2.5f, 1 },
        { 153, "Gate look", 0, 3, 0, 0x14 },
        { 155, "PLGate gain", -12, 12, 0, 0 },
        { 156, "PLGate mon gain", -12, 12, 0, 0 },
    };
    for (const auto& row : rows)
    {
        const FxUIParam& p = *rig.host.GetParam (row.index);
        EXPECT_STREQ (p.name, row.name) << row.index;
        EXPECT_FLOAT_EQ (p.GetMinimum(), row.minimum) << row.name;
        EXPECT_FLOAT_EQ (p.GetMaximum(), row.maximum) << row.name;
        EXPECT_FLOAT_EQ (p.GetDefault(), row.defaultValue) << row.name;
        EXPECT_EQ (p.GetFlags(), row.flags) << row.name;
        EXPECT_EQ (p.pickup, PickUp::Following);
        EXPECT_NE (p.binding, nullptr);
    }
    EXPECT_EQ (rig.get (Param::GateModule), 0.0f); // created off, with default on

    FxUIParam& width = *rig.host.GetParam (Param::HumWidth);
    width.SetNormalised (0.5f);
    EXPECT_NEAR (width.GetValue(), 0.1f, 1e-6);
    FxUIParam& learnTime = *rig.host.GetParam (Param::NoiseLearnTime);
    // Of the eight choices, 0 to 7, the middle position takes 4, one above the default of 3.
    learnTime.SetNormalised (0.5f);
    EXPECT_EQ (learnTime.GetValue(), 4.0f);
    char text[paramTextSize];
    learnTime.GetText (text);
    EXPECT_STREQ (text, "1 sec");
}

TEST (TsRestC, DeletingTheEffectReleasesNamesAndBindingsAndCreatingBindsAgain)
{
    ChainRig rig (48000.0f);
    // This pointer is used across the deletion, which works because the parameters belong to the
    // host and not to the effect.
    FxUIParam* floor = rig.host.GetParam (Param::FloorLeft);
    rig.host.DeleteEffect();
    EXPECT_STREQ (floor->name, "");
    EXPECT_EQ (floor->binding, nullptr);
    floor->SetValue (-20.0f); // nothing to hand over to, and nothing breaks

    LogCapture log (LogLevel::Info);
    LevelPair levels;
    // With no effect to ask, a request must answer 0 and leave a line in the log.
    EXPECT_EQ (rig.host.Dispatcher (Request::OutputLevels, 0, 0, &levels, nullptr), 0);
    EXPECT_NE (log.text().find ("Dispatcher: m_fx is NULL"), std::string::npos);

    auto context = rig.host.NewContext();
    context->numIn = context->numOut = 1;
    ASSERT_TRUE (rig.host.CreateEffect (context));
    EXPECT_EQ (rig.host.GetParam (Param::FloorLeft), floor); // the array keeps its place
    EXPECT_STREQ (floor->name, "Floor L 1");
    // The -20 set while unbound is gone: binding again starts from the default.
    EXPECT_EQ (floor->GetValue(), -60.0f);
}

TEST (TsRestC, ServesLevelsOnlyOnceAndRefusesBadIndices)
{
    ChainRig mono (48000.0f, 1);
    // An amplitude of 0.5 is 20 log10 (0.5) = -6.02 dB, and 4800 samples hold 100 whole cycles.
    Signal x = sine (48000.0, 1000.0, 0.5, 4800);
    mono.run (x);

    LevelPair levels;
    mono.host.Dispatcher (Request::OutputLevels, 0, 0, &levels, nullptr);
    EXPECT_EQ (levels.valid, 1);
    EXPECT_NEAR (levels.first, -6.02, 0.05);
    EXPECT_EQ (levels.first, levels.second);
    // Nothing was processed since the last request, so the levels come back as not valid and at
    // -144.
    mono.host.Dispatcher (Request::OutputLevels, 0, 0, &levels, nullptr);
    EXPECT_EQ (levels.valid, 0);
    EXPECT_EQ (levels.first, -144.0f);
    EXPECT_EQ (levels.second, -144.0f);

    // The rig has one channel, so index 1 must find nothing while index 0 has events.
    EXPECT_TRUE (mono.events (Request::ClickEvents, 1).empty());
    EXPECT_FALSE (mono.events (Request::ClickEvents, 0).empty());

    // 123 lies outside the floors' range, so finding it untouched proves that nothing was written.
    // The 2 x 31 floors end at index 61, which makes 62 the first bad one.
    float value = 123.0f;
    for (const int index : { -1, 62 })
    {
        mono.host.Dispatcher (Request::LearnedFloor, index, 0, &value, nullptr);
        EXPECT_EQ (value, 123.0f);
    }
    mono.host.Dispatcher (Request::LearnedFloor, 61, 0, &value, nullptr);
    EXPECT_EQ (value, -160.0f);
    EXPECT_EQ (mono.host.Dispatcher (999, 0, 0, &value, nullptr), 0);

    SpectDataInfo info;
    mono.host.Dispatcher (Request::HumSpectInfo, 0, 0, &info, nullptr);
    EXPECT_EQ (info.fftSize, 32768);
    mono.host.Dispatcher (Request::DenoiseSpectInfo, 0, 0, &info, nullptr);
    EXPECT_EQ (info.fftSize, 4 * 512);
}

TEST (TsRestC, ALearnCompletesOnceAndLearnOffClearsAnUnreadCompletion)
{
    ChainRig rig (48000.0f, 1);
    rig.set (Param::NoiseModule, 1.0f);
    rig.set (Param::NoiseLearnTime, 1.0f); // 100 ms
    // Half a second of noise against a learn time of 100 ms, so learning ends well within one run.
    const Signal x = noise (0.05, rig.samples (0.5), 29);
    int complete = 0;
    // The first round reads the completion; the second leaves it unread and switches learning off.
    for (int round = 0; round < 2; ++round)
    {
        rig.set (Param::NoiseLearn, 1.0f);
        rig.run (x);
        if (round == 1)
        {
            rig.set (Param::NoiseLearn, 0.0f); // before the editor has read it
            rig.host.Dispatcher (Request::LearnComplete, 0, 0, &complete, nullptr);
            EXPECT_EQ (complete, 0);
            break;
        }
        // Reading the completion clears it, so the same request answers 1 and then 0.
        rig.host.Dispatcher (Request::LearnComplete, 0, 0, &complete, nullptr);
        EXPECT_EQ (complete, 1);
        rig.host.Dispatcher (Request::LearnComplete, 0, 0, &complete, nullptr);
        EXPECT_EQ (complete, 0);
        for (int i = 0; i < numFloorValues; ++i)
        {
            const float floor = rig.host.GetLearnedFloor (i);
            // With one channel only the first 31 floors are learned from the noise; the other side
            // stays at -160.
            EXPECT_TRUE (i < numFloorBands ? floor > -100.0f : floor == -160.0f) << i << ": " << floor;
        }
        // Back to 0, so that the 1 at the start of the next round is a change again.
        rig.set (Param::NoiseLearn, 0.0f);
    }
}

TEST (TsRestC, ServesEditorsAndTakesParametersWhileItProcesses)
{
    ChainRig rig (48000.0f);
    rig.set (Param::HumModule, 1.0f);
    rig.set (Param::HumEnable, 1.0f);
    rig.set (Param::NoiseModule, 1.0f);
    rig.set (Param::GateModule, 1.0f);
    rig.set (Param::NoiseLearnTime, 0.0f);
    rig.host.Dispatcher (Request::SetHumSpect, 1, 1, nullptr, nullptr);

    std::mutex processorLock; // what the processor holds around set-value
    std::atomic<bool> done { false };
    std::atomic<int> newSpectra { 0 };
    std::thread editor (
        [&]
        {
            std::vector<float> bins (65537);
            // Both channels share one buffer, since the test looks only at whether a spectrum came
            // and not at its content.
            float* channels[] = { bins.data(), bins.data() };
            std::vector<FxEvent> events (100);
            while (!done)
            {
                LevelPair levels;
                for (const int request : { Request::OutputLevels, Request::GateLevels, Request::GateGains })
                    rig.host.Dispatcher (request, 0, 0, &levels, nullptr);
                for (const int request : { Request::ClickEvents, Request::GateEvents })
                {
                    // Passed by address with the buffer's capacity in it, so it is set afresh for
                    // each request.
                    int count = static_cast<int> (events.size());
                    rig.host.Dispatcher (request, 0, 0, events.data(), &count);
                }
                for (const int request : { Request::DenoiseInputSpect, Request::DenoiseOutputSpect, Request::HumSpect })
                    newSpectra += rig.host.Dispatcher (request, 0, 0, channels, nullptr);
                int complete = 0;
                rig.host.Dispatcher (Request::LearnComplete, 0, 0, &complete, nullptr);
                std::this_thread::yield();
            }
        });
    std::thread automation (
        [&]
        {
            for (int i = 0; !done; ++i)
            {
                {
                    // Covers just the three sets; the inner block ends before the sleep. The
                    // editor thread takes no lock, so its requests can overlap these changes.
                    const std::lock_guard<std::mutex> hold (processorLock);
                    rig.set (Param::Gain, static_cast<float> (i % 12));
                    rig.set (Param::GateLook, static_cast<float> (i % 4));
                    rig.set (Param::NoiseLearn, static_cast<float> (i % 2));
                }
                std::this_thread::sleep_for (std::chrono::milliseconds (3));
            }
        });

    const Signal x = noise (0.05, 48000, 37) + sine (48000.0, 60.0, 0.1, 48000);
    // Overwritten by each run, so the peak check at the end sees the last second.
    Channels y;
    for (int second = 0; second < 4; ++second)
        y = rig.run (x, 256);
    // Both loops end only when they see this, so it must come before the joins. Leaving the test
    // earlier would destroy joinable threads, which ends the process; hence no ASSERT while they
    // run.
    done = true;
    editor.join();
    automation.join();

    EXPECT_GT (newSpectra.load(), 0);
    for (const Signal& channel : y)
        EXPECT_LT (peak (channel), 10.0); // finite and sane
}
