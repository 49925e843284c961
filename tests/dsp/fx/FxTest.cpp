#include "dsp/fx/InterpFx.h"

#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
/// An effect that records what the framework asks of it; its one switch crossfades through a queued pair.
class Recorder : public InterpFx
{
public:
    Recorder (std::size_t subBlock, bool free) : InterpFx (48000.0f, 1, 1, "Recorder")
    {
        subBlockMode = subBlock > 0;
        freeSubBlocks = free;
        SetSubBlockLen (subBlock);
        FxParamInit (level, this, nullptr, 0.0f, 10.0f, 0.0f, FxCallback<&Recorder::OnLevel>, false);
        FxParamInit (toggle, this, nullptr, 0.0f, 1.0f, 0.0f, FxCallback<&Recorder::OnToggle>, true);
        Reset();
        SetInterpLength (480);
    }

    void Process (InChannels in, OutChannels out, std::size_t n) override
    {
        chunks.push_back (n);
        InterpFx::Process (in, out, n);
    }

    void InterpProcess (InChannels, OutChannels, std::size_t n) override { interpSamples += n; }
    void SteadyProcess (InChannels, OutChannels, std::size_t n) override { steadySamples += n; }

    void OnLevel (float value) { levels.push_back (value); }
    void OnToggle()
    {
        RunOrQueue<&Recorder::Start>();
        RunOrQueue<&Recorder::End>();
    }
    void Start()
    {
        StartSegment();
        log.push_back ('S');
    }
    void End() { log.push_back ('E'); }

    FxParam level, toggle;
    std::vector<std::size_t> chunks;
    std::vector<float> levels;
    std::string log;
    std::size_t interpSamples = 0, steadySamples = 0;
};

void run (Recorder& fx, std::size_t n)
{
    std::vector<float> buffer (n);
    float* channel = buffer.data();
    fx.Run (&channel, &channel, n);
}
} // namespace

TEST (Fx, SubBlocksFollowAFixedGridAcrossCalls)
{
    Recorder grid (256, false), free (256, true);
    for (int block = 0; block < 6; ++block)
    {
        run (grid, 100);
        run (free, 100);
    }
    EXPECT_EQ (grid.chunks, (std::vector<std::size_t> { 100, 100, 56, 44, 100, 100, 12, 88 }));
    EXPECT_EQ (free.chunks, std::vector<std::size_t> (6, 100));

    Recorder one (0, false);
    EXPECT_TRUE (one.SetSubBlockLen (0));
}

TEST (Fx, SwitchesActAtOnceUntilTheFirstBlockAndThenCrossfadeOneCommandAtATime)
{
    Recorder fx (0, false);
    EXPECT_EQ (fx.log, "SE"); // the constructor's notification ran both at once

    run (fx, 64);
    FxParamSetPending (fx.toggle, 1.0f);
    run (fx, 100); // start: a 480-sample segment
    EXPECT_EQ (fx.log, "SES");
    EXPECT_EQ (fx.interpSamples, 100u);

    FxParamSetPending (fx.level, 5.0f); // waits until the segment and its end command are done
    FxParamSetPending (fx.toggle, 0.0f);
    run (fx, 300);
    EXPECT_TRUE (fx.levels.empty());
    EXPECT_EQ (fx.level.changed.load(), 1);
    run (fx, 100); // the segment ends after 80, then the end command runs
    EXPECT_EQ (fx.log, "SESE");
    EXPECT_EQ (fx.interpSamples, 480u);
    EXPECT_TRUE (fx.levels.empty());

    run (fx, 10);
    EXPECT_EQ (fx.levels, std::vector<float> { 5.0f });
    EXPECT_EQ (fx.log, "SESES"); // the second toggle came in with the level and crossfades in turn
}

TEST (Fx, ResetRunsEveryQueuedCommandAtOnce)
{
    Recorder fx (0, false);
    run (fx, 64);
    FxParamSetPending (fx.toggle, 1.0f);
    run (fx, 10);
    EXPECT_EQ (fx.log, "SES");
    fx.Reset();
    EXPECT_EQ (fx.log, "SESE");
    EXPECT_FALSE (fx.IsActive());
    FxParamSetPending (fx.toggle, 0.0f);
    run (fx, 10); // inactive: applied at once, no segment
    EXPECT_EQ (fx.log, "SESESE");
    EXPECT_EQ (fx.interpSamples, 10u);
}

TEST (ArrayList, GrowsWhenFullAndKeepsTheOrder)
{
    LogCapture log (LogLevel::Debug);
    ArrayList<int> list;
    int item = 0;
    list.push (-1);
    list.pop (item); // the read index no longer starts at 0
    for (int i = 1; i <= 5; ++i)
        list.push (i);
    EXPECT_EQ (list.capacity(), 8);
    EXPECT_NE (log.text().find ("growing array from 4 to 8 items"), std::string::npos);
    for (int i = 1; i <= 5; ++i)
    {
        ASSERT_TRUE (list.pop (item));
        EXPECT_EQ (item, i);
    }
    EXPECT_FALSE (list.pop (item));

    ArrayList<int> fixed (2, false);
    for (int i = 1; i <= 3; ++i)
        fixed.push (i);
    fixed.pop (item);
    EXPECT_EQ (item, 2); // the oldest was dropped
}
