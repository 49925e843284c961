/*
 * Drives an effect container through a small effect that doubles its input. A context describes
 * rate and channel counts; CreateEffect takes it over if it is supported, and from then on Process
 * hands fitting blocks to the effect and passes others through untouched. The effect records what
 * it saw during the call, while the container keeps block lengths, times and overruns, and the
 * tests compare both sides. NewContext is expected to describe 48 kHz stereo.
 */
#include "dsp/TsfxC.h"

#include "platform/Clock.h"
#include "platform/DenormalGuard.h"

#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace
{
/// Doubles its input, and can be told to take its time.
class Doubler : public Fx
{
public:
    Doubler (float rate, int channels) : Fx (rate, channels, channels, "Doubler") {}

    void Process (InChannels in, OutChannels out, std::size_t n) override
    {
        // Read inside the callback, so that a test can tell the register state during processing
        // from the state after Process has returned.
        csr = DenormalGuard::readRegister();
        for (int c = 0; c < GetNumOut(); ++c)
            for (std::size_t i = 0; i < n; ++i)
                out[c][i] = 2.0f * in[c][i];
        // Spins until the clock has moved on by busySeconds; at 0 the deadline has already come
        // and the first check ends the loop.
        for (const double until = ClockSeconds() + busySeconds; ClockSeconds() < until;)
        {
        }
    }

    double busySeconds = 0.0;
    unsigned csr = 0;
};

class DoublerHost : public TsfxC
{
public:
    // The reference decides ownership: a refused candidate stays with the caller, an accepted one
    // is moved from and leaves the caller a null pointer.
    bool CreateEffect (std::unique_ptr<TsfxContext>& candidate) override
    {
        if (!ContextSupported (*candidate))
            return false;
        context = std::move (candidate);
        // Reads the member, since candidate is already null after the move.
        m_fx = std::make_unique<Doubler> (context->sampRate, context->numIn);
        return true;
    }

    // Needs a successful CreateEffect first, because the effect is dereferenced without a check.
    Doubler& effect() { return static_cast<Doubler&> (*GetEffect()); }
};

std::unique_ptr<TsfxContext> contextOf (float rate, int in, int out)
{
    auto context = std::make_unique<TsfxContext>();
    context->sampRate = rate;
    context->numIn = in;
    context->numOut = out;
    return context;
}
} // namespace

TEST (TsfxC, SupportsOneOrTwoChannelsAtFiniteRatesFrom4To192kHz)
{
    // Both rate limits are inclusive, and 1234.57 fails for being below 4000. Input and output
    // counts are each tried at 0 and 3 beside a valid partner, so one bad count is enough to
    // refuse.
    const struct
    {
        float rate;
        int in, out;
        bool supported;
    } cases[] = {
        { 192000, 2, 2, true },          { 4000, 1, 1, true },
        { 44100, 1, 2, true },           { 192001, 2, 2, false },
        { 3999, 2, 2, false },           { 1234.57f, 2, 2, false },
        { 48000, 3, 2, false },          { 48000, 2, 3, false },
        { 48000, 0, 2, false },          { 48000, 2, 0, false },
        { std::nanf (""), 2, 2, false }, { std::numeric_limits<float>::infinity(), 2, 2, false },
    };
    DoublerHost host;
    for (const auto& c : cases)
        EXPECT_EQ (host.ContextSupported (*contextOf (c.rate, c.in, c.out)), c.supported) << c.rate << " " << c.in;
}

TEST (TsfxC, ContextChangesWithRateOrAnyChannelCount)
{
    DoublerHost host;
    // Without an effect there is no context to compare with, so the first one counts as a change.
    EXPECT_TRUE (host.ContextChanged (*host.NewContext()));
    auto first = host.NewContext();
    ASSERT_TRUE (host.CreateEffect (first));
    EXPECT_EQ (first, nullptr);
    EXPECT_FALSE (host.ContextChanged (*host.NewContext()));
    EXPECT_TRUE (host.ContextChanged (*contextOf (44100, 2, 2)));
    EXPECT_TRUE (host.ContextChanged (*contextOf (48000, 1, 2)));
    auto sideChain = host.NewContext();
    // The side chain count alone must trigger a change, with rate, inputs and outputs equal.
    sideChain->numSc = 1;
    EXPECT_TRUE (host.ContextChanged (*sideChain));

    auto refused = contextOf (384000, 1, 1);
    EXPECT_FALSE (host.CreateEffect (refused));
    EXPECT_NE (refused, nullptr); // still the caller's
    // A refusal leaves the earlier 48 kHz context in place.
    EXPECT_EQ (host.GetContext()->sampRate, 48000.0f);
}

TEST (TsfxC, BlocksThatTheEffectCannotTakePassUnchanged)
{
    DoublerHost host;
    std::vector<float> left (64, 1.0f), right (64, 1.0f);
    float* channels[] = { left.data(), right.data() };

    host.Process (channels, channels, 64, 2); // no effect yet
    EXPECT_EQ (left[0], 1.0f);

    auto context = host.NewContext();
    ASSERT_TRUE (host.CreateEffect (context));
    host.Process (channels, channels, 64, 1); // a mono block for a stereo effect
    EXPECT_EQ (left[0], 1.0f);
    host.Process (channels, channels, 0, 2);
    // None of the three calls so far reached the statistics: no effect, wrong channel count, zero
    // length.
    EXPECT_EQ (host.GetBlockLengths().count, 0);

    host.Process (channels, channels, 64, 2);
    EXPECT_EQ (left[63], 2.0f);
    EXPECT_EQ (right[0], 2.0f);
    // The mask bits are set during the callback and clear again afterwards, so the caller's
    // floating-point mode is restored.
    EXPECT_EQ (host.effect().csr & DenormalGuard::mask, DenormalGuard::mask);
    EXPECT_EQ (DenormalGuard::readRegister() & DenormalGuard::mask, 0u);
}

TEST (TsfxC, CountsABlockAsAnOverrunOnlyWhenItTookLongerThanItLasts)
{
    DoublerHost host;
    auto context = host.NewContext();
    ASSERT_TRUE (host.CreateEffect (context));
    std::vector<float> left (4800), right (4800);
    float* channels[] = { left.data(), right.data() };

    host.Process (channels, channels, 4800, 2); // 100 ms of audio in far less
    EXPECT_EQ (host.GetNumOverruns(), 0);
    host.effect().busySeconds = 0.002;
    host.Process (channels, channels, 48, 2); // 1 ms of audio in 2 ms
    EXPECT_EQ (host.GetNumOverruns(), 1);
    // The late block is counted like the other one; an overrun does not drop it from the
    // statistics.
    EXPECT_EQ (host.GetBlockLengths().count, 2);
    EXPECT_EQ (host.GetBlockLengths().max, 4800.0);
    EXPECT_GE (host.GetBlockTimes().max, 0.002);
}

TEST (TsfxC, ReportsEmptyStatisticsWhenNothingWasProcessed)
{
    LogCapture log (LogLevel::Info);
    {
        // The inner scope destroys the host before the log is read, so that lines written on
        // destruction are in the text.
        DoublerHost host;
        EXPECT_EQ (host.GetNumParams(), 157);
        EXPECT_EQ (host.GetParam (-1), nullptr);
        EXPECT_EQ (host.GetParam (157), nullptr);
        ASSERT_NE (host.GetParam (156), nullptr);
        EXPECT_EQ (host.GetParam (156)->GetMaximum(), 1.0f);
        EXPECT_EQ (host.GetParam (156)->pickup, PickUp::Following);
    }
    const std::string text = log.text();
    EXPECT_NE (text.find ("TsfxC constructor"), std::string::npos);
    EXPECT_NE (text.find ("buffer lengths: count 0 min 0 max 0 avg 0"), std::string::npos);
    EXPECT_NE (text.find ("buffer times: count 0 min 0 max 0 avg 0 ms numOver 0"), std::string::npos);
}
