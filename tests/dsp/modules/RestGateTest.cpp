#include "dsp/modules/RestGate.h"

#include "tests/dsp/modules/ModuleRig.h"
#include "tests/support/AllocationCount.h"
#include "tests/support/Signals.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
struct GateRig
{
    explicit GateRig (float rate = 48000.0f) : gate (rate, 1), queue (FxEventQueueCreate (rate, 1, 5333))
    {
        gate.SetEventQueue (queue.get());
    }

    void set (DynParam id, float value) { FxParamSetPending (gate.GetParam (id), value); }

    /// The gated signal; `removed` gets the complement.
    Signal run (const Signal& x, std::size_t block = 256)
    {
        return runMono (x, removed, block,
                        [this] (auto in, auto out, auto rem, std::size_t n)
                        {
                            float* both[] = { out[0], rem[0] };
                            gate.Run (in, both, n);
                        });
    }

    std::vector<FxEvent> events() { return popEvents (*queue, 6000); }

    RestGate gate;
    Owned<FxEventQueue> queue;
    Signal removed;
};
} // namespace

TEST (RestGate, StartsDisabledPassingTheInputAndPostingSilence)
{
    GateRig rig;
    EXPECT_FALSE (rig.gate.IsEnabled());
    EXPECT_EQ (rig.gate.GetNumOut(), 2);
    const Signal x = noise (0.2, 1000);
    EXPECT_EQ (rig.run (x, 250), x);

    const auto events = rig.events();
    ASSERT_EQ (events.size(), 8u);
    for (std::size_t k = 0; k < events.size(); k += 2)
    {
        EXPECT_EQ (events[k].type, EventType::Level);
        EXPECT_EQ (events[k].value, -160.0f);
        EXPECT_EQ (events[k + 1].type, EventType::GainReduction);
        EXPECT_EQ (events[k + 1].value, 0.0f);
        EXPECT_FLOAT_EQ (events[k].time, static_cast<float> (k / 2 * 250) / 48000.0f);
    }
}

TEST (RestGate, SettlesOnItsCurveAndRemovesTheRest)
{
    // Threshold -30 dB, ratio 2.5: a tone detected at -50 dB comes out at -80 dB with a hard knee; a soft knee of
    // 12 dB does not reach that far, so it gives the same; at the threshold a knee of 6 dB takes 1.135 dB (the arc
    // tangent to both lines, worked out apart).
    struct Case
    {
        double levelDb, kneeDb, outDb;
    };
    for (const Case c :
         { Case { -50, 0, -80 }, { -50, 12, -80 }, { -40, 0, -55 }, { -20, 0, -20 }, { -30, 6, -31.135 } })
    {
        GateRig rig;
        rig.set (DynParam::Enable, 1);
        rig.set (DynParam::Knee, static_cast<float> (c.kneeDb));
        // The sampled peak of a 750 Hz tone at 48 kHz is its amplitude: 64 samples to a period.
        const Signal x = sine (48000, 750, fromDb (c.levelDb), 48000);
        const Signal y = rig.run (x);
        const Signal tail = slice (y, 24000);
        EXPECT_NEAR (toneDb (tail, 48000, 750), c.outDb, 0.05) << c.levelDb << " " << c.kneeDb;
        for (std::size_t i = 0; i < x.size(); ++i)
            ASSERT_NEAR (y[i] + rig.removed[i], x[i], 1e-6) << i;
    }
}

TEST (RestGate, LookAheadDelaysTheAudio)
{
    for (const auto& [ms, samples] : { std::pair { 5.0f, 240u }, { 2.0f, 96u }, { 0.0f, 0u } })
    {
        GateRig rig;
        rig.set (DynParam::Enable, 1);
        rig.set (DynParam::Ratio, 1); // no gain change: the delay alone
        rig.set (DynParam::Lookahead, ms);
        const Signal x = noise (0.3, 4000);
        const Signal y = rig.run (x, 100), expected = delayed (x, samples);
        for (std::size_t i = 0; i < x.size(); ++i)
            ASSERT_NEAR (y[i], expected[i], 1e-6) << ms << " " << i;
    }
}

TEST (RestGate, PostsLevelAndReductionEveryFourHops)
{
    GateRig rig (44100);
    rig.set (DynParam::Enable, 1);
    rig.run (Signal (44100 / 10, 0.0f), 256); // 0.1 s of silence: 4410 samples, 16 events of 264
    const auto events = rig.events();
    ASSERT_EQ (events.size(), 2u * (4410 / 264));
    for (std::size_t k = 0; k < events.size(); k += 2)
    {
        EXPECT_EQ (events[k].type, EventType::Level);
        EXPECT_FLOAT_EQ (events[k].value, -144.0f);
        EXPECT_EQ (events[k + 1].type, EventType::GainReduction);
        EXPECT_FLOAT_EQ (events[k].time, static_cast<float> (k / 2 * 264) / 44100.0f);
    }
    EXPECT_LT (events.back().value, -100.0f); // silence is held far down
}

TEST (RestGate, AFullQueueDropsEventsAndNothingElse)
{
    GateRig rig;
    rig.set (DynParam::Enable, 1);
    const Signal x = sine (48000, 750, 0.5, 48000 * 20);
    const Signal y = rig.run (x, 512); // 20 s: 2 x 3333 events for a ring of 5333
    EXPECT_EQ (rig.events().size(), 5333u);
    EXPECT_LT (peak (y - x), 1e-6); // above the threshold the gate passes everything
    rig.run (Signal (4800, 0.0f));
    EXPECT_NEAR (static_cast<double> (rig.events().size()), 2 * 4800 / 288, 2.0);
}

TEST (RestGate, AfterSilenceEverySwitchGivesSilence)
{
    // Loud audio goes into the look-ahead, the gate goes off, silence follows; whatever is switched then, the
    // output stays silent.
    GateRig rig;
    rig.set (DynParam::Enable, 1);
    rig.set (DynParam::Lookahead, 5);
    rig.run (noise (0.5, 4800));
    rig.set (DynParam::Enable, 0);
    EXPECT_GT (peak (rig.run (Signal (2400, 0.0f))), 0.01); // the crossfade still plays what was held
    rig.run (Signal (2400, 0.0f));

    const Signal silence (4800, 0.0f);
    rig.set (DynParam::Enable, 1);
    EXPECT_EQ (peak (rig.run (silence)), 0.0);
    rig.set (DynParam::Lookahead, 2);
    EXPECT_EQ (peak (rig.run (silence)), 0.0);
    rig.set (DynParam::Enable, 0);
    EXPECT_EQ (peak (rig.run (silence)), 0.0);
    rig.set (DynParam::Lookahead, 5);
    rig.set (DynParam::Enable, 1);
    EXPECT_EQ (peak (rig.run (silence)), 0.0);
    EXPECT_EQ (peak (rig.removed), 0.0);
}

TEST (RestGate, MetersReadTheExtremesAndReset)
{
    GateRig rig;
    rig.set (DynParam::Enable, 1);
    rig.run (sine (48000, 750, fromDb (-20), 9600));
    rig.run (sine (48000, 750, fromDb (-50), 9600));
    const LevelPair levels = rig.gate.ReadLevels();
    EXPECT_EQ (levels.valid, 1);
    EXPECT_NEAR (levels.second, -20.0, 0.05);
    EXPECT_NEAR (levels.first, -50.0, 0.05);
    const LevelPair gains = rig.gate.ReadGains();
    EXPECT_EQ (gains.valid, 1);
    EXPECT_NEAR (gains.first, -30.0, 0.1); // relative to the gain at the threshold, 0 dB here
    EXPECT_NEAR (gains.second, 0.0, 0.01);
    EXPECT_EQ (rig.gate.ReadLevels().valid, 0);
}

TEST (RestGate, ProcessingAndSwitchingAllocateNothing)
{
    GateRig rig;
    rig.run (noise (0.1, 4800));
    AllocationCount count;
    for (int round = 0; round < 4; ++round)
    {
        rig.set (DynParam::Enable, static_cast<float> (round % 2 == 0));
        rig.set (DynParam::Lookahead, static_cast<float> (round));
        rig.set (DynParam::Threshold, -20.0f - static_cast<float> (round));
        rig.run (noise (0.1, 4800), 128);
    }
    EXPECT_EQ (count.allocations(), 0);
}

TEST (RestGate, ASampleThatIsNoNumberDoesNotStayInTheGain)
{
    GateRig rig;
    rig.set (DynParam::Enable, 1);
    Signal x = sine (48000, 750, fromDb (-20), 9600);
    x[1000] = INFINITY;
    x[2000] = NAN;
    const Signal y = rig.run (x);
    for (std::size_t i = 2100; i < y.size(); ++i)
        ASSERT_TRUE (std::isfinite (y[i])) << i;
    EXPECT_NEAR (toneDb (slice (y, 4800), 48000, 750), -20.0, 0.05);
}
