/*
 * Checks the crackle repair from its filter tables up to whole signals, together with the onset
 * detector and FIR filter it is tested beside. CrackleRig joins a decrackler to an event queue, so
 * a test can compare the audio, the removed part and the posted events of one run. Most
 * comparisons rest on one rule: where nothing is repaired, the output is the input delayed by the
 * latency, bit for bit. Signals are synthetic, with impulses added at known places, so expected
 * positions can be worked out in samples. State carries on between runs of one rig, which the
 * settling and reset tests rely on.
 */
#include "dsp/modules/Decrackle.h"

#include "dsp/modules/DecrackleFirTables.h"
#include "dsp/modules/DecrackleOnset.h"
#include "dsp/toolbox/FirFilter.h"
#include "dsp/toolbox/RatePoints.h"
#include "tests/dsp/modules/ModuleRig.h"
#include "tests/support/AllocationCount.h"
#include "tests/support/LogCapture.h"
#include "tests/support/Signals.h"

#include <gtest/gtest.h>

#include <complex>
#include <cstdint>
#include <limits>
#include <vector>

namespace
{
// Sums the taps against a rotating phasor, which is the filter's frequency response at one point.
// The set's own rate turns Hz into an angle per tap, so sets for different rates can be held to
// the same limits in Hz.
double responseDb (const DecrackleFirSet& set, double freq)
{
    std::complex<double> sum;
    for (int k = 0; k < set.length; ++k)
        sum += static_cast<double> (set.coeffs[k]) * std::polar (1.0, -twoPi * freq * k / set.rate);
    return toDb (std::abs (sum));
}

struct CrackleRig
{
    explicit CrackleRig (float rate = 48000.0f, int channels = 1)
        : decrackle (DecrackleCreate (rate, channels)), queue (FxEventQueueCreate (rate, channels, 1600))
    {
        // The decrackler is handed a plain pointer while the rig owns the queue, so both have to
        // live as long as the rig does.
        DecrackleSetEventQueue (*decrackle, queue.get());
    }

    // Audio and queue move on together: the queue is advanced by the same n samples after each
    // processed block. Calling run again continues the same stream, with the detector and delay
    // state the previous call left.
    Signal run (const Signal& x, std::size_t block = 256)
    {
        return runMono (x, removed, block,
                        [this] (auto in, auto out, auto rem, std::size_t n)
                        {
                            DecrackleProcess (*decrackle, in, out, rem, n);
                            FxEventQueueAdvance (*queue, n);
                        });
    }

    // Popping empties the queue, so popped events are stored in kept before counting. That way a
    // count of onsets does not lose the crackles, and a second call still sees earlier events. The
    // result therefore covers the rig's whole life unless kept is cleared.
    int count (EventType type)
    {
        for (const FxEvent& e : popEvents (*queue, 1600))
            kept.push_back (e);
        int found = 0;
        for (const FxEvent& e : kept)
            found += e.type == type;
        return found;
    }

    int latency() const { return DecrackleGetLatency (*decrackle); }

    Owned<Decrackle> decrackle;
    Owned<FxEventQueue> queue;
    std::vector<FxEvent> kept;
    Signal removed;
};

/// Isolated impulses every `spacing` samples from `from` on.
Signal withImpulses (Signal x, std::size_t from, std::size_t spacing, std::size_t count, float height)
{
    // Signs alternate, and impulses that would fall past the end are dropped. From 48000 with a
    // spacing of 480 and a count of 40, the last one lands on 48000 + 39 * 480 = 66720.
    for (std::size_t k = 0; k < count && from + k * spacing < x.size(); ++k)
        x[from + k * spacing] += (k % 2 == 0 ? height : -height);
    return x;
}
} // namespace

TEST (Decrackle, EverySetIsASymmetricLowPassOfItsLength)
{
    // Listed in the order of the table of sets. The loop takes its bound from that table, so a set
    // added there needs a length here.
    const int lengths[] = { 6, 14, 20, 30, 40, 44, 80, 86, 156, 170 };
    for (int s = 0; s < decrackleFirRates; ++s)
    {
        const DecrackleFirSet& set = decrackleFirSets[s];
        EXPECT_EQ (set.length, lengths[s]);
        double dc = 0.0;
        for (int k = 0; k < set.length; ++k)
        {
            // The sum of the taps is the gain at 0 Hz. The limits below allow a loss of about 0.08
            // to 0.47 dB.
            dc += set.coeffs[k];
            ASSERT_EQ (set.coeffs[k], set.coeffs[set.length - 1 - k]) << set.rate << " " << k;
        }
        EXPECT_GE (dc, 0.9475) << set.rate;
        EXPECT_LE (dc, 0.991) << set.rate;
        EXPECT_NEAR (responseDb (set, 1000), -6.0, 1.0) << set.rate;
        double worst = -300.0;
        // Scans the stop band from 2 kHz to half the rate in 10 Hz steps and keeps the loudest
        // point, so a single high side lobe is enough to fail.
        for (double f = 2000; f <= set.rate / 2; f += 10)
            worst = std::max (worst, responseDb (set, f));
        EXPECT_LT (worst, set.rate == 8000 ? -32.0 : -38.0) << set.rate;
        EXPECT_GT (worst, set.rate == 8000 ? -34.0 : -45.0) << set.rate; // about, not far beyond
    }

    const float rows8k[] = { 0.0653568f, 0.163413f, 0.245042f, 0.245042f, 0.163413f, 0.0653568f };
    const float half16k[] = { 0.0145116f, 0.0276564f, 0.0478951f, 0.0712135f, 0.0940653f, 0.112371f, 0.122566f };
    for (int k = 0; k < 6; ++k)
        EXPECT_EQ (DecrackleFirForRate (8000).coeffs[k], rows8k[k]);
    // Seven of the 14 taps are enough, since the symmetry check above fixes the other half.
    for (int k = 0; k < 7; ++k)
        EXPECT_EQ (DecrackleFirForRate (16000).coeffs[k], half16k[k]);
}

TEST (Decrackle, PicksTheSetOfTheNearestRate)
{
    struct Case
    {
        float rate;
        int length;
    };
    // A rate exactly halfway takes the lower set: 12000 lies between 8000 and 16000 and gets 6
    // taps, while 12001 gets 14. In the same way 46050 is the middle of 44100 and 48000. Rates
    // beyond either end take the end set.
    for (const Case c : { Case { 11025, 6 },
                          { 12000, 6 },
                          { 12001, 14 },
                          { 4000, 6 },
                          { 384000, 170 },
                          { 46050, 40 },
                          { 46051, 44 },
                          { 1234.57f, 6 } })
        EXPECT_EQ (DecrackleFirForRate (c.rate).length, c.length) << c.rate;
}

TEST (Decrackle, DelaysByItsLatencyWhileNothingCrackles)
{
    struct Case
    {
        float rate;
        int latency;
    };
    // The latencies are close to 3 ms, but plain rounding does not give them all: 44100 Hz has 132
    // for 132.3 samples, while 11025 Hz has 34 for 33.075.
    for (const Case c : { Case { 44100, 132 }, { 48000, 144 }, { 8000, 24 }, { 192000, 576 }, { 11025, 34 } })
    {
        CrackleRig rig (c.rate);
        EXPECT_EQ (rig.latency(), c.latency) << c.rate;
        const Signal x = sine (c.rate, 440, 0.3, static_cast<std::size_t> (c.rate));
        // Exact equality, not a tolerance: with no crackle found, not even a tiny share of the
        // low-pass may be mixed in.
        EXPECT_EQ (rig.run (x), delayed (x, static_cast<std::size_t> (c.latency))) << c.rate;
        EXPECT_EQ (rig.count (EventType::Crackle), 0) << c.rate;
        EXPECT_EQ (peak (rig.removed), 0.0) << c.rate;
    }
}

TEST (Decrackle, RepairsATrainOfImpulsesWithTheLowPass)
{
    CrackleRig rig;
    // With the onset bypass off, an impulse that also looks like an onset is still repaired.
    DecrackleSetOnsetBypass (*rig.decrackle, false);
    const Signal tone = sine (48000, 200, 0.1, 96000);
    const Signal x = withImpulses (tone, 48000, 480, 40, 0.3f); // every 10 ms for 0.4 s
    const Signal y = rig.run (x);
    EXPECT_GE (rig.count (EventType::Crackle), 30);

    // The impulses lose most of their height; the tone passes the low-pass.
    const std::size_t latency = 144;
    // The window starts where the first impulse leaves the delay and covers 19000 samples. The
    // last impulse lies 39 * 480 = 18720 samples after the first, so the whole train is inside.
    const Signal dry = delayed (tone, latency), out = slice (y, 48000 + latency, 19000);
    EXPECT_LT (peak (out - slice (dry, 48000 + latency, 19000)), 0.3 * 0.5);
    EXPECT_NEAR (toneDb (out, 48000, 200), toneDb (slice (dry, 48000 + latency, 19000), 48000, 200), 1.0);
    // Holds the rule that removed plus output gives back the delayed input, both in the repaired
    // stretch and outside it.
    for (std::size_t i = 0; i < y.size(); ++i)
        ASSERT_FLOAT_EQ (rig.removed[i], (i >= latency ? x[i - latency] : 0.0f) - y[i]) << i;

    // Before the impulses, nothing was touched.
    EXPECT_EQ (slice (y, 0, 48000), slice (delayed (x, latency), 0, 48000));
}

TEST (Decrackle, OnsetBypassSparesCrackleRightAfterAnOnset)
{
    // A loud tone starts abruptly at 0.5 s; crackle follows 5 ms later, inside the 25 ms after the onset, or 60 ms
    // later, outside them.
    struct Case
    {
        std::size_t crackleAfter;
        bool bypass, untouched;
    };
    // At 48 kHz, 240 samples are 5 ms and 2880 are 60 ms. The middle case repeats the first with
    // the bypass off, which shows that the setting and not the position spares the crackle.
    for (const Case c : { Case { 240, true, true }, { 240, false, false }, { 2880, true, false } })
    {
        Signal x = noise (1e-4, 48000);
        const Signal burst = sine (48000, 150, 0.5, 24000);
        for (std::size_t i = 0; i < burst.size(); ++i)
            x[24000 + i] += burst[i];
        // Eight impulses 97 samples apart span 679 samples. Starting at 240 they end at 919, about
        // 19.1 ms after the onset and so still within the 25 ms.
        x = withImpulses (x, 24000 + c.crackleAfter, 97, 8, 0.4f);

        CrackleRig rig;
        DecrackleSetOnsetBypass (*rig.decrackle, c.bypass);
        const Signal y = rig.run (x, 512);
        EXPECT_GE (rig.count (EventType::Onset), 1) << c.crackleAfter << c.bypass;
        // Crackle is expected in the bypassed case too: the bypass holds back the repair, not the
        // event.
        EXPECT_GE (rig.count (EventType::Crackle), 1) << c.crackleAfter << c.bypass;
        EXPECT_EQ (y == delayed (x, 144), c.untouched) << c.crackleAfter << c.bypass;
    }
}

TEST (Decrackle, OnsetsAreCountedPastTheHalfDayOfA32BitCount)
{
    // At 48 kHz a 32-bit sample count runs out after about 12.4 hours.
    auto detector = OnsetDetectorCreate (48000.0f);
    std::vector<std::int64_t> onsets;
    // The lambda captures nothing and reaches the vector through the user pointer, so the vector
    // must outlive the processing call.
    OnsetDetectorSetCallback (
        *detector, [] (void* found, std::int64_t index, float)
        { static_cast<std::vector<std::int64_t>*> (found)->push_back (index); },
        &onsets);
    // The count passes the 32-bit limit 1000 samples into the block, well before the tone at
    // 12000. The onset index therefore has to be formed beyond that limit.
    const std::int64_t start = std::numeric_limits<std::int32_t>::max() - 1000;
    detector->sampleIndex = start;

    Signal x (48000);
    const Signal burst = sine (48000, 150, 0.5, 24000);
    std::copy (burst.begin(), burst.end(), x.begin() + 12000);
    const float* in[] = { x.data() };
    OnsetDetectorProcess (*detector, in, x.size());
    ASSERT_EQ (onsets.size(), 1u);
    // The index may lag the start of the tone by less than 100 samples, about 2 ms.
    EXPECT_GE (onsets[0] - start, 12000);
    EXPECT_LT (onsets[0] - start, 12100);
    EXPECT_EQ (detector->sampleIndex - start, 48000);
}

TEST (Decrackle, ASteadySinePostsNoCrackleOnceSettled)
{
    CrackleRig rig;
    rig.run (sine (48000, 1000, 0.5, 48000));
    // Called for its side effect of draining the queue. Clearing kept alone would leave the
    // start-up events queued, and the final count would include them.
    rig.count (EventType::Crackle);
    rig.kept.clear();
    // The first run held 1000 whole cycles of 48 samples, so this sine joins it without a step
    // that could pass for crackle.
    const Signal x = sine (48000, 1000, 0.5, 96000);
    rig.run (x);
    EXPECT_EQ (rig.count (EventType::Crackle), 0);
}

TEST (Decrackle, ResetDuringARepairLeavesOnlyTheDelayedInput)
{
    CrackleRig rig;
    DecrackleSetOnsetBypass (*rig.decrackle, false);
    const Signal x = withImpulses (sine (48000, 200, 0.1, 48000), 24000, 60, 100, 0.3f);
    // Stops in the middle of the train: ten impulses, at 24000 to 24540, have gone in, so a repair
    // is under way when the reset comes.
    rig.run (slice (x, 0, 24600));
    DecrackleReset (*rig.decrackle);
    const Signal rest = slice (x, 24600, 2000);
    const Signal y = rig.run (rest);
    // Silent for the latency, then the input itself unless new crackle is found, which needs the envelopes to rise
    // again: the first samples are the delayed input exactly.
    EXPECT_EQ (peak (slice (y, 0, 144)), 0.0);
    // The 40 samples begin with the impulse at 24600, which must pass unrepaired, and end before
    // the next one 60 samples later.
    EXPECT_EQ (slice (y, 144, 40), slice (rest, 0, 40));
}

TEST (Decrackle, LowRatesAreSafe)
{
    for (const float rate : { 1234.57f, 2000.0f, 4000.0f })
    {
        CrackleRig rig (rate);
        DecrackleSetOnsetBypass (*rig.decrackle, false);
        // These rates lie below the lowest set, so the 6-tap one serves them. The 200 impulses run
        // from 5000 to 12363, leaving plain noise before and after.
        const Signal x = withImpulses (noise (0.01, 20000, 2), 5000, 37, 200, 0.5f);
        for (const float v : rig.run (x))
            ASSERT_TRUE (std::isfinite (v)) << rate;
        EXPECT_GT (rig.count (EventType::Crackle), 0) << rate;
    }
}

TEST (Decrackle, StereoChannelsWorkApartAndAllocateNothing)
{
    auto decrackle = DecrackleCreate (48000, 2);
    auto queue = FxEventQueueCreate (48000, 2, 1600);
    DecrackleSetEventQueue (*decrackle, queue.get());
    DecrackleSetOnsetBypass (*decrackle, false);
    Signal left = sine (48000, 300, 0.1, 48000);
    Signal right = withImpulses (left, 20000, 480, 20, 0.3f);
    const Signal leftIn = left;
    // Counting starts once the objects and signals exist, so it covers the processing loop and its
    // small pointer array.
    AllocationCount count;
    for (std::size_t i = 0; i < left.size(); i += 700)
    {
        const std::size_t n = std::min<std::size_t> (700, left.size() - i);
        // Input and output are the same buffers and no removed signal is asked for. The last block
        // holds 400 samples, since 48000 is 68 * 700 + 400.
        float* io[] = { left.data() + i, right.data() + i };
        DecrackleProcess (*decrackle, io, io, nullptr, n);
    }
    // Read before the next check, because building the delayed copy allocates memory.
    EXPECT_EQ (count.allocations(), 0);
    EXPECT_EQ (left, delayed (leftIn, 144));
    auto crackles = [&] (int channel)
    {
        FxEvent events[64];
        int n = 64;
        // n goes in as the room in the array and afterwards bounds the events that are counted.
        FxEventQueuePop (*queue, channel, events, n);
        return std::count_if (events, events + n, [] (const FxEvent& e) { return e.type == EventType::Crackle; });
    };
    EXPECT_EQ (crackles (0), 0);
    EXPECT_GT (crackles (1), 10);
}

TEST (FirFilter, ConvolvesInPlaceSkipsAndRefusesMissingCoefficients)
{
    const float taps[] = { 0.5f, -0.25f, 0.125f, 1.0f };
    Signal in (10, 0.0f);
    in[1] = 1.0f;
    in[2] = 2.0f;
    in[4] = -3.0f;
    // Outputs from the first block on, after the first block passed without outputs as 1 or as 5 samples.
    for (const std::size_t skipped : { 0, 1, 5 })
    {
        auto fir = FirFilterCreate (3, taps);
        Signal x = in;
        // The skipped samples produce no output but must enter the filter's history, or the first
        // three outputs after them would miss terms.
        FirFilterSkip (*fir, x.data(), skipped);
        // Runs in place, so the filter has to keep earlier inputs itself: the buffer already holds
        // outputs where they stood. The two blocks together always end at sample 10, for instance
        // 5 + 3 + 2.
        FirFilterProcess (*fir, x.data() + skipped, x.data() + skipped, 3);
        FirFilterProcess (*fir, x.data() + skipped + 3, x.data() + skipped + 3, 7 - skipped);
        for (std::size_t i = skipped; i < x.size(); ++i)
        {
            float expected = 0.0f;
            // Inputs before the first sample count as zero, hence k <= i. For sample 4 the sum is
            // 0.5 * -3 + 0.125 * 2 + 1 * 1 = -0.25.
            for (std::size_t k = 0; k < 4 && k <= i; ++k)
                expected += taps[k] * in[i - k];
            EXPECT_FLOAT_EQ (x[i], expected) << skipped << " skipped, sample " << i;
        }
    }

    auto fir = FirFilterCreate (3, taps);

    LogCapture log (LogLevel::Error);
    // Missing coefficients leave the old taps in place, and a missing filter is reported as order
    // 0. Each refused call logs one line.
    FirFilterSetCoeff (fir.get(), nullptr);
    FirFilterSetCoeff (nullptr, taps);
    EXPECT_EQ (fir->coeffs[3], 1.0f);
    const std::string text = log.text();
    EXPECT_NE (text.find ("FirFilter"), std::string::npos);
    EXPECT_NE (text.find ("order 3"), std::string::npos);
    EXPECT_NE (text.find ("order 0"), std::string::npos);
    EXPECT_EQ (std::count (text.begin(), text.end(), '\n'), 2);
}

TEST (Decrackle, ASampleThatIsNoNumberIsTakenAsSilence)
{
    CrackleRig rig;
    DecrackleSetOnsetBypass (*rig.decrackle, false);
    Signal x = sine (48000, 200, 0.1, 96000);
    // Two bad samples in a row, long before the impulses. A NaN kept in a recursive envelope would
    // still be there at 60000 and would stop the detection.
    x[10000] = NAN;
    x[10001] = INFINITY;
    x = withImpulses (x, 60000, 480, 20, 0.3f);
    const Signal y = rig.run (x);
    for (const float v : y)
        ASSERT_TRUE (std::isfinite (v));
    EXPECT_GE (rig.count (EventType::Crackle), 15); // the detector still works afterwards
}

TEST (Decrackle, TheOutputIsAllLowPassWhileTheCrackleGoesBy)
{
    // The detector looks 2r = 24 samples ahead of the output: the mix is full r samples after detection, before the
    // impulse arrives, and stays full until 2r after the detector saw the end.
    CrackleRig rig;
    DecrackleSetOnsetBypass (*rig.decrackle, false);
    const std::size_t at = 30000, latency = 144, r = 12;
    Signal x = sine (48000, 100, 0.05, 40000);
    x[at] += 0.5f;
    const Signal y = rig.run (x);
    ASSERT_EQ (rig.count (EventType::Crackle), 1);

    const DecrackleFirSet& set = DecrackleFirForRate (48000);
    // Lines the low-pass up with the dry path: 144 - 44 / 2 = 122 samples of delay before the 44
    // taps, whose own centre makes up the rest to within half a sample.
    const std::size_t firDelay = latency - static_cast<std::size_t> (set.length / 2);
    auto lowPassed = [&] (std::size_t i)
    {
        double sum = 0.0;
        for (int k = 0; k < set.length; ++k)
            sum += set.coeffs[k] * x[i - firDelay - static_cast<std::size_t> (k)];
        return sum;
    };
    // Full mix from r samples before the impulse's own output position to 2r after it: the crackle ends about 26
    // samples after its detection, and the mix stays full for 2r more.
    for (std::size_t i = at + latency - r; i <= at + latency + 2 * r; ++i)
        ASSERT_NEAR (y[i], lowPassed (i), 1e-5) << i - (at + latency);
    // Untouched until the detector sees the impulse, 2r before the output does.
    for (std::size_t i = 0; i < at + latency - 2 * r; ++i)
        ASSERT_EQ (y[i], i >= latency ? x[i - latency] : 0.0f) << i;
}

TEST (Decrackle, MeasuredDelayIsTheReportedLatencyAtEveryRate)
{
    for (const float rate : RatePoints)
    {
        CrackleRig rig (rate);
        const Signal x = sine (rate, 330, 0.25, static_cast<std::size_t> (rate / 2));
        const Signal y = rig.run (x, 500);
        std::size_t delay = 0;
        // Tries one shift after another until 1000 samples match exactly, so the delay is measured
        // without using the reported value. The limit of 2000 ends the search if nothing matches.
        while (delay < 2000 && slice (y, delay, 1000) != slice (x, 0, 1000))
            ++delay;
        EXPECT_EQ (delay, static_cast<std::size_t> (rig.latency())) << rate;
    }
}
