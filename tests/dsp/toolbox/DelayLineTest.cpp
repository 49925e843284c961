/*
 * Tests a delay line whose delay can change while audio runs, either at once or by fading the old
 * delay out and then the new one in. Single channels are tested for ring size, fade shape and
 * waiting requests; the multichannel wrapper is tested for copying, limits and clearing. A request
 * takes effect through later processing calls, so the tests alternate requests with blocks of
 * samples and compare the output with a shifted input.
 */
#include "dsp/toolbox/DelayLine.h"

#include "tests/support/Signals.h"

#include <gtest/gtest.h>

namespace
{
Signal run (DelayLineChannel& ch, const Signal& x, std::size_t block = 64)
{
    Signal y (x.size());
    for (std::size_t i = 0; i < x.size(); i += block)
        DelayLineChannelProcess (ch, x.data() + i, y.data() + i, std::min (block, x.size() - i));
    return y;
}

// Positions before the start of the signal read as silence, so expected values can look back past
// sample 0.
float at (const Signal& x, long i)
{
    return i >= 0 ? x[static_cast<std::size_t> (i)] : 0.0f;
}
} // namespace

TEST (DelayLine, SizesItsRingAboveTheLongestDelay)
{
    struct Case
    {
        std::int64_t maxDelay, expectedMax;
        int size;
    };
    // The ring is the smallest power of two above the longest delay, so 255 fits in 256 but 256
    // needs 512. A longest delay of 0 is raised to 1.
    for (const Case c : { Case { 0, 1, 2 }, { 1, 1, 2 }, { 2, 2, 4 }, { 255, 255, 256 }, { 256, 256, 512 } })
    {
        auto ch = DelayLineChannelCreate (c.maxDelay);
        EXPECT_EQ (ch->maxDelay, c.expectedMax);
        EXPECT_EQ (ch->size, c.size);
        EXPECT_EQ (ch->ring.size(), static_cast<std::size_t> (c.size));
    }
}

TEST (DelayLine, AtDelayZeroCopiesAndLeavesTheRingAlone)
{
    auto line = DelayLineCreate (2, 100);
    const Signal left = ramp (300), right = noise (0.5, 300);
    Signal outL (300), outR (300);
    const float* in[] = { left.data(), right.data() };
    float* out[] = { outL.data(), outR.data() };
    DelayLineProcess (*line, in, out, 300);
    EXPECT_EQ (outL, left);
    EXPECT_EQ (outR, right);
    for (int c = 0; c < 2; ++c)
        EXPECT_EQ (peak (Signal (line->lines[c]->ring.begin(), line->lines[c]->ring.end())), 0.0);

    // In place.
    Signal same = left;
    float* io[] = { same.data(), same.data() };
    DelayLineProcess (*line, io, io, 300);
    EXPECT_EQ (same, left);
}

TEST (DelayLine, FadesTheOldDelayOutAndTheNewOneIn)
{
    auto ch = DelayLineChannelCreate (1000);
    const Signal x = ramp (2000);
    DelayLineChannelRequestKeep (*ch, 10);
    run (*ch, slice (x, 0, 100));
    DelayLineChannelRequest (*ch, 50);
    // Blocks of 100 do not divide the fade length of 256, so both halves of the fade run across
    // block borders.
    const Signal in = slice (x, 100), y = run (*ch, in, 100);

    // The whole input, so that the old delay reaches back before the request.
    auto input = [&] (long i) { return at (x, i + 100); };
    for (long i = 0; i < 1800; ++i)
    {
        float expected = 0.0f;
        // The halves follow one another and do not overlap: the old delay is at half gain at 128,
        // the output is zero at 256, and the new delay reaches half gain at 384 and full gain at
        // 512.
        if (i < 256)
            expected = input (i - 10) * (1.0f - static_cast<float> (i) / 256.0f);
        else if (i < 512)
            expected = input (i - 50) * static_cast<float> (i - 256) / 256.0f;
        else
            expected = input (i - 50);
        ASSERT_NEAR (y[static_cast<std::size_t> (i)], expected, 1e-4 * std::fabs (expected) + 1e-4) << i;
    }
}

TEST (DelayLine, FromDelayZeroTheNewDelayStartsInSilence)
{
    // With and without a fade: nothing that the line held before may be heard.
    for (const bool crossfade : { true, false })
    {
        auto line = DelayLineCreate (1, 400);
        DelayLineSetFadeLength (*line, 32);
        const Signal loud = noise (0.5, 1000, 3);
        float* buf[] = { nullptr };
        Signal a = loud;
        buf[0] = a.data();
        DelayLineSetDelay (*line, 300, false);
        DelayLineProcess (*line, buf, buf, 1000);
        // At delay zero the ring is not written, so the loud noise from the previous call is still
        // in it when the delay goes back to 300.
        DelayLineSetDelay (*line, 0, false);
        DelayLineProcess (*line, buf, buf, 1000);

        Signal quiet (2000, 0.0f);
        quiet[0] = 1.0f;
        DelayLineSetDelay (*line, 300, crossfade);
        Signal b = quiet;
        buf[0] = b.data();
        DelayLineProcess (*line, buf, buf, b.size());
        // Skips the 32 samples over which the old delay of zero fades out.
        const std::size_t start = crossfade ? 32 : 0;
        EXPECT_EQ (peak (slice (b, start + 1)), peak (slice (b, start + 300, 1))) << crossfade;
        // Covers samples 1 to 299 without a fade and 1 to 331 with one. Sample 0 is left out,
        // since the click itself may pass there at delay zero.
        EXPECT_LE (peak (slice (b, 1, start + 299)), 0.0) << crossfade;
    }
}

TEST (DelayLine, LimitsRequestsToItsLongestDelay)
{
    auto line = DelayLineCreate (1, 100);
    DelayLineSetDelay (*line, 5000, false);
    // A request that is too long is cut to the limit, not refused.
    EXPECT_EQ (line->lines[0]->requestedDelay, 100);
    const Signal x = ramp (400);
    Signal y (400);
    const float* in[] = { x.data() };
    float* out[] = { y.data() };
    DelayLineProcess (*line, in, out, 400);
    EXPECT_EQ (y, delayed (x, 100));
    EXPECT_EQ (DelayLineChannelClamp (*line->lines[0], -3), 0);
}

TEST (DelayLine, ARequestDuringAFadeWaitsForItsEnd)
{
    auto ch = DelayLineChannelCreate (500);
    DelayLineChannelSetFadeLength (*ch, 16);
    DelayLineChannelRequest (*ch, 20);
    const Signal x = ramp (400);
    Signal y (400);
    DelayLineChannelProcess (*ch, x.data(), y.data(), 10);
    DelayLineChannelRequest (*ch, 40);
    DelayLineChannelProcess (*ch, x.data() + 10, y.data() + 10, 30); // the first fade ends inside this call
    EXPECT_EQ (ch->delay, 20);
    // The first fade ended at sample 32, inside this call of samples 10 to 39, yet the waiting
    // request is still pending: it is taken up by the next call.
    EXPECT_TRUE (ch->pending);
    DelayLineChannelProcess (*ch, x.data() + 40, y.data() + 40, 100);
    EXPECT_FALSE (ch->pending);
    EXPECT_EQ (ch->newDelay, 40);
    // The second fade starts at full gain on delay 20, whose sample 20 went in while the first fade came in.
    EXPECT_FLOAT_EQ (y[40], x[20] * 4.0f / 16.0f);
}

TEST (DelayLine, ClearSilencesWhatWasHeld)
{
    auto line = DelayLineCreate (1, 64);
    DelayLineSetDelay (*line, 64, false);
    Signal x = noise (0.3, 64);
    float* io[] = { x.data() };
    DelayLineProcess (*line, io, io, 64);
    // The 64 noise samples are still waiting in the ring and would fill the next block exactly.
    DelayLineClear (*line);
    Signal z (64, 0.0f);
    io[0] = z.data();
    DelayLineProcess (*line, io, io, 64);
    EXPECT_EQ (peak (z), 0.0);
}
