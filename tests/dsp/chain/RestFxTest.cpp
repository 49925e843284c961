/*
 * Streams synthetic signals through the whole restoration chain and compares the output with the
 * input delayed by the reported latency. Most checks skip the start of a run, where filters settle
 * and the delay lines still hold older audio. Since a rig keeps its state between runs, tests
 * first play a signal to reach a known state, then flip a switch and look at what follows. Meters
 * and events are read through Dispatcher; reading events takes them from their queue, so tests
 * discard old ones before they count. The replaced operator new serves the test that processing
 * allocates nothing.
 */
#include "tests/dsp/chain/ChainRig.h"

#include "dsp/toolbox/RatePoints.h"

#include "tests/support/AllocationCount.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <new>
#include <string>

// The library must not allocate while it processes, whether through its own hooks or through the standard
// allocator. This program's operator new counts while `heapCounting` is set.
static std::atomic<bool> heapCounting { false };
// Atomic, because operator new may be called from any thread of the program.
static std::atomic<int> heapAllocations { 0 };

// Counts before it allocates, so a failed request is counted too. A size of 0 becomes 1, since
// malloc may answer 0 with null, which would wrongly end in bad_alloc.
void* operator new (std::size_t size)
{
    if (heapCounting.load (std::memory_order_relaxed))
        ++heapAllocations;
    if (void* memory = std::malloc (size != 0 ? size : 1))
        return memory;
    throw std::bad_alloc();
}

// The pair must match, or a sanitizer sees memory from malloc go back through its own delete.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void operator delete (void* memory) noexcept
{
    std::free (memory);
}

void operator delete (void* memory, std::size_t) noexcept
{
    std::free (memory);
}
#pragma GCC diagnostic pop

namespace
{
/// The level of what separates y from x delayed by `lag`, relative to x, over the last `span` samples.
double residualDb (const Signal& x, const Signal& y, std::size_t lag, std::size_t span)
{
    // The span must leave at least `lag` samples before it, or x[i - lag] would wrap below zero.
    const std::size_t from = y.size() - span;
    double error = 0.0, energy = 0.0;
    for (std::size_t i = from; i < y.size(); ++i)
    {
        const double reference = x[i - lag];
        error += (y[i] - reference) * (y[i] - reference);
        energy += reference * reference;
    }
    // The lower bound keeps the logarithm finite when y matches exactly. The reference must not be
    // silent over the span, since its energy is the divisor.
    return 10.0 * std::log10 (std::max (error, 1e-30) / energy);
}

// One combination of switches for setTransparent; the name goes into failure messages and has no
// effect on the chain.
struct Modules
{
    const char* name;
    bool enable, hum, click, crackle, noise, gate;
};

/// Settings under which every module leaves noise as it is, so that only its delay shows.
void setTransparent (ChainRig& rig, const Modules& m)
{
    rig.set (Param::Enable, m.enable ? 1.0f : 0.0f);
    rig.set (Param::HumModule, m.hum ? 1.0f : 0.0f);
    rig.set (Param::HumEnable, 1.0f);
    rig.set (Param::HumHarmonics, 5.0f);
    // Declicker and decrackler sit behind one module switch, so either of them turns it on, and
    // their own switches then choose between them.
    rig.set (Param::ClickModule, m.click || m.crackle ? 1.0f : 0.0f);
    rig.set (Param::ClickEnable, m.click ? 1.0f : 0.0f);
    rig.set (Param::ClickThresh, 20.0f);
    rig.set (Param::CrackEnable, m.crackle ? 1.0f : 0.0f);
    rig.set (Param::CrackThresh, 40.0f);
    rig.set (Param::NoiseModule, m.noise ? 1.0f : 0.0f);
    rig.set (Param::NoiseAmount, 0.0f);
    rig.set (Param::GateModule, m.gate ? 1.0f : 0.0f);
    // At a ratio of 1 the gate takes 0 dB away for each dB below its threshold, so it delays
    // without changing the level.
    rig.set (Param::GateRatio, 1.0f);
    rig.set (Param::GateThresh, -72.0f);
    rig.set (Param::GateLook, 3.0f);
}
} // namespace

TEST (Chain, DelayEqualsReportedLatencyAtEveryRate)
{
    const Modules combinations[] = {
        { "none", true, false, false, false, false, false },     { "declick", true, false, true, false, false, false },
        { "decrackle", true, false, false, true, false, false }, { "denoise", true, false, false, false, true, false },
        { "gate", true, false, false, false, false, true },      { "all", true, true, true, true, true, true },
        { "bypassed", false, true, true, true, true, true },
    };
    // A fresh rig for each case, so no state from one combination can reach the next.
    for (const float rate : RatePoints)
        for (const int channels : { 1, 2 })
            for (const Modules& m : combinations)
            {
                ChainRig rig (rate, channels);
                setTransparent (rig, m);
                const Signal x = noise (0.1, rig.samples (0.4), static_cast<std::uint32_t> (rate));
                const Channels y = rig.run (x);
                const auto latency = static_cast<std::size_t> (rig.host.GetLatency());
                // Compares the last 0.1 s of 0.4 s, which leaves the chain 0.3 s to fill its
                // delays and settle.
                const std::size_t span = rig.samples (0.1);
                const std::string label =
                    std::to_string (static_cast<int> (rate)) + " Hz, " + std::to_string (channels) + " ch, " + m.name;
                for (const Signal& channel : y)
                {
                    // Off by one sample, white noise leaves a residual of +3 dB.
                    EXPECT_LT (residualDb (x, channel, latency, span), -10.0) << label << ", latency " << latency;
                    // The neighbouring lags must fit badly. Without this, a signal that matched at
                    // several lags would not prove the latency to the sample.
                    EXPECT_GT (residualDb (x, channel, latency + 1, span), 0.0) << label;
                    // At latency 0 the lag below would wrap around to a huge unsigned value.
                    if (latency > 0)
                    {
                        EXPECT_GT (residualDb (x, channel, latency - 1, span), 0.0) << label;
                    }
                }
            }
}

TEST (Chain, DelayFollowsSwitchesMadeWhileRunning)
{
    ChainRig rig (44100.0f);
    setTransparent (rig, { "none", true, false, false, false, false, false });
    const Signal x = noise (0.1, rig.samples (0.3), 31);
    // Fills the chain with audio first, so that the switches below act on a running stream.
    rig.run (x);

    // The steps build on each other: the first Enable 0 meets denoiser and gate switched on, and
    // the click switches then change while the chain is bypassed, which must move the bypass delay
    // as well.
    const struct
    {
        int index;
        float value;
    } steps[] = { { Param::NoiseModule, 1 }, { Param::GateModule, 1 },  { Param::Enable, 0 },
                  { Param::ClickModule, 1 }, { Param::ClickEnable, 1 }, { Param::Enable, 1 },
                  { Param::NoiseModule, 0 }, { Param::GateLook, 1 },    { Param::Enable, 0 } };
    for (const auto& step : steps)
    {
        rig.set (step.index, step.value);
        const Signal y = rig.run (x)[0];
        // Read after the run, as each step may have changed it. Every run plays x from its start,
        // so the lag is counted within that run.
        const auto latency = static_cast<std::size_t> (rig.host.GetLatency());
        EXPECT_LT (residualDb (x, y, latency, rig.samples (0.1)), -10.0) << step.index << ", latency " << latency;
        if (rig.get (Param::Enable) == 0.0f)
        {
            // In bypass the output must equal the delayed input bit for bit once 0.2 s have
            // passed; the residual check alone would let small errors through.
            EXPECT_EQ (peak (slice (y - delayed (x, latency), rig.samples (0.2))), 0.0) << step.index;
        }
    }
}

TEST (Chain, LatencyFollowsTheSwitchesOfEachProduct)
{
    // The expected delay comes from the chain of a separate rig, so the test holds no number of
    // its own for it.
    const int declick = []
    {
        ChainRig rig (48000.0f);
        return rig.host.GetChain()->DeclickLatency();
    }();
    ASSERT_GT (declick, 0);

    ChainRig suite (48000.0f, 2, ProductCode::Suite), clicks (48000.0f, 2, ProductCode::Click);
    for (ChainRig* rig : { &suite, &clicks })
    {
        rig->set (Param::ClickModule, 0.0f);
        rig->set (Param::ClickEnable, 1.0f);
    }
    // Both rigs have the same settings, ClickModule off and ClickEnable on. The suite obeys the
    // module switch and reports 0; the click product counts the declicker regardless of it.
    EXPECT_EQ (suite.host.GetLatency(), 0);
    EXPECT_EQ (clicks.host.GetLatency(), declick);

    ChainRig gate (44100.0f);
    gate.set (Param::GateModule, 1.0f);
    gate.set (Param::GateLook, 3.0f);
    // No audio has run here, so the latency must follow the parameters as soon as they are set.
    // 220 samples at 44.1 kHz are just under 5 ms.
    EXPECT_EQ (gate.host.GetLatency(), 220);
    gate.set (Param::GateLook, 0.0f);
    EXPECT_EQ (gate.host.GetLatency(), 0);

    // The hum module and the master switch never count.
    gate.set (Param::HumModule, 1.0f);
    gate.set (Param::Enable, 0.0f);
    EXPECT_EQ (gate.host.GetLatency(), 0);
}

TEST (Chain, RemovesFiveHarmonicsOfHumBy60dB)
{
    for (const float rate : RatePoints)
        for (const int channels : { 1, 2 })
            for (const double mains : { 50.0, 60.0 })
            {
                ChainRig rig (rate, channels);
                rig.set (Param::HumModule, 1.0f);
                rig.set (Param::HumEnable, 1.0f);
                rig.set (Param::HumFreq, static_cast<float> (mains));
                rig.set (Param::HumHarmonics, 5.0f);
                // Holds the sum of five sines of amplitude 0.1, so the input peaks at 0.5 at most
                // and stays clear of full scale.
                Signal x (rig.samples (1.5));
                for (int k = 1; k <= 5; ++k)
                    x = x + sine (rate, k * mains, 0.1, x.size());
                const Channels y = rig.run (x);
                // Measures only the last 0.5 s of 1.5 s, when the filters have settled. Each
                // harmonic is set against its own level in the input; -60 dB takes an amplitude of
                // 0.1 down to 0.0001.
                const Signal tail = slice (y.back(), rig.samples (1.0));
                const Signal before = slice (x, rig.samples (1.0));
                for (int k = 1; k <= 5; ++k)
                    EXPECT_LE (toneDb (tail, rate, k * mains) - toneDb (before, rate, k * mains), -60.0)
                        << rate << " Hz, " << channels << " ch, harmonic " << k << " of " << mains;
            }
}

// Goes through a full learning pass: clear the floor, learn from the noise, read the result, write
// it into the floor parameters, then denoise what follows of the same noise.
TEST (Chain, ALearnedFloorLowersSteadyNoiseByTheAmount)
{
    for (const float rate : RatePoints)
        for (const int channels : { 1, 2 })
        {
            ChainRig rig (rate, channels);
            // "Clean": threshold 9 dB, amount 24 dB, attack 30 ms, release 100 ms, soft knee, auto attack.
            rig.set (Param::NoiseModule, 1.0f);
            rig.set (Param::NoiseThresh, 9.0f);
            rig.set (Param::NoiseAmount, 24.0f);
            rig.set (Param::NoiseAttack, 30.0f);
            rig.set (Param::NoiseRelease, 100.0f);
            rig.set (Param::NoiseKnee, 0.0f);
            rig.set (Param::NoiseAutoAttack, 1.0f);
            rig.set (Param::NoiseLearnTime, 4.0f); // 1 s
            // Starts from the lowest floor in each band, so that any reduction later on comes from
            // the learned values.
            for (int band = 0; band < numFloorValues; ++band)
                rig.set (Param::FloorLeft + band, -160.0f);

            const Signal x = noise (0.05, rig.samples (4.0), 7);
            rig.set (Param::NoiseLearn, 1.0f);
            // Plays 1.5 s, more than the learning time, so learning must be complete afterwards.
            rig.run (slice (x, 0, rig.samples (1.5)));

            int complete = 0;
            rig.host.Dispatcher (Request::LearnComplete, 0, 0, &complete, nullptr);
            ASSERT_EQ (complete, 1) << rate;
            for (int i = 0; i < numFloorValues; ++i)
            {
                float floor = 0.0f;
                rig.host.Dispatcher (Request::LearnedFloor, i, 0, &floor, nullptr);
                // The values of the left channel come first. In mono the second half belongs to no
                // channel and must still read -160.
                if (i >= numFloorBands * channels)
                {
                    EXPECT_EQ (floor, -160.0f);
                }
                rig.set (Param::FloorLeft + i, floor);
            }
            rig.set (Param::NoiseLearn, 0.0f);

            // Goes on where the learning stopped, so the noise has no jump. The first second of
            // the output is left out while attack and release settle.
            const Channels y = rig.run (slice (x, rig.samples (1.5)));
            for (const Signal& channel : y)
                EXPECT_NEAR (rmsDb (slice (channel, rig.samples (1.0))) - rmsDb (x), -24.0, 1.0)
                    << rate << " Hz, " << channels << " ch";
        }
}

static std::string labelOf (float rate, int channels)
{
    return std::to_string (static_cast<int> (rate)) + " Hz, " + std::to_string (channels) + " ch";
}

// Empties the channel's click queue and counts one type in it. A second call after the same run
// would find nothing, even for another type, so a test can ask once per run.
static int countEvents (ChainRig& rig, int channel, EventType type)
{
    const auto events = rig.events (Request::ClickEvents, channel);
    return static_cast<int> (
        std::count_if (events.begin(), events.end(), [type] (const FxEvent& e) { return e.type == type; }));
}

TEST (Chain, RepairsIsolatedClicksAndPostsThem)
{
    for (const float rate : RatePoints)
        for (const int channels : { 1, 2 })
        {
            ChainRig rig (rate, channels);
            rig.set (Param::ClickModule, 1.0f);
            rig.set (Param::ClickEnable, 1.0f);
            rig.set (Param::ClickThresh, 6.0f);
            rig.set (Param::ClickTime, 1.0f);
            // Lets the switch-on finish; the events posted meanwhile are thrown away below, or
            // they would add to the count.
            rig.settle();
            for (int c = 0; c < channels; ++c)
                rig.events (Request::ClickEvents, c);

            const Signal clean = sine (rate, 100.0, 0.1, rig.samples (1.0));
            Signal x = clean;
            std::vector<std::size_t> clicks;
            // Keeps 0.1 s free at both ends. At 48 kHz the positions run from 4800 to 38400, eight
            // clicks in all, and the free end leaves room for the delayed repairs to come out.
            for (std::size_t at = rig.samples (0.1); at < x.size() - rig.samples (0.1); at += rig.samples (0.1))
            {
                clicks.push_back (at);
                // Each click is two neighbouring samples of opposite sign, and must still be
                // posted as one event.
                x[at] += 0.8f;
                x[at + 1] -= 0.5f;
            }
            const Channels y = rig.run (x);
            const auto latency = static_cast<std::size_t> (rig.host.GetLatency());
            // The window opens half a millisecond before the delayed click and is three margins
            // long: at 48 kHz 24 samples before it and 72 in all.
            const std::size_t margin = rig.samples (0.0005);
            for (int c = 0; c < channels; ++c)
            {
                for (const std::size_t at : clicks)
                    EXPECT_LT (peak (slice (y[c] - delayed (clean, latency), at + latency - margin, 3 * margin)), 0.05)
                        << labelOf (rate, channels) << ", click at " << at;
                EXPECT_EQ (countEvents (rig, c, EventType::Click), static_cast<int> (clicks.size()))
                    << labelOf (rate, channels);
            }
        }
}

TEST (Chain, RepairsCrackleAndPostsIt)
{
    for (const float rate : RatePoints)
        for (const int channels : { 1, 2 })
        {
            ChainRig rig (rate, channels);
            rig.set (Param::ClickModule, 1.0f);
            rig.set (Param::CrackEnable, 1.0f);
            rig.set (Param::CrackThresh, 24.0f);
            // Set explicitly, so that the result does not hang on the default of the onset bypass.
            rig.set (Param::OnsetBypass, 0.0f);
            rig.settle();
            for (int c = 0; c < channels; ++c)
                rig.events (Request::ClickEvents, c);

            // Impulses every 10 ms after a second of tone.
            const Signal clean = sine (rate, 200.0, 0.1, rig.samples (1.5));
            Signal x = clean;
            // Signs alternate, and the last of the 40 impulses falls 390 ms after the first, at
            // 1.39 s of 1.5 s, so the delayed repairs still reach the output.
            for (std::size_t k = 0; k < 40; ++k)
                x[rig.samples (1.0) + rig.samples (0.01) * k] += k % 2 == 0 ? 0.3f : -0.3f;
            const Channels y = rig.run (x);
            const auto latency = static_cast<std::size_t> (rig.host.GetLatency());
            for (int c = 0; c < channels; ++c)
            {
                // The error must stay under half an impulse height, 0.15, over the whole crackling
                // stretch.
                EXPECT_LT (peak (slice (y[c] - delayed (clean, latency), rig.samples (1.0))), 0.5 * 0.3)
                    << labelOf (rate, channels);
                // A lower bound instead of an exact count: a few of the 40 impulses may go
                // unposted.
                EXPECT_GE (countEvents (rig, c, EventType::Crackle), 30) << labelOf (rate, channels);
            }
        }
}

TEST (Chain, GateFollowsItsCurve)
{
    // Threshold -30 dB, ratio 2.5, hard knee: every dB below the threshold takes 1.5 dB more away.
    for (const float rate : RatePoints)
        for (const int channels : { 1, 2 })
            for (const double amplitudeDb : { -10.0, -40.0, -50.0 })
            {
                ChainRig rig (rate, channels);
                rig.set (Param::GateModule, 1.0f);
                rig.set (Param::GateThresh, -30.0f);
                rig.set (Param::GateRatio, 2.5f);
                rig.set (Param::GateKnee, 2.0f);
                const Signal x = sine (rate, 500.0, fromDb (amplitudeDb), rig.samples (1.0));
                const Channels y = rig.run (x);
                LevelPair detected;
                rig.host.Dispatcher (Request::GateLevels, 0, 0, &detected, nullptr);
                ASSERT_EQ (detected.valid, 1);
                // Uses the level the gate itself reports, so its way of measuring a sine does not
                // matter. A detected -40 dB gives (-40 + 30) * 1.5 = -15 dB; at -10 dB the product
                // is positive and the minimum holds the gain at 0.
                const double expected = std::min (0.0, (detected.second + 30.0) * 1.5);
                for (const Signal& channel : y)
                    EXPECT_NEAR (toneDb (slice (channel, rig.samples (0.5)), rate, 500.0) - amplitudeDb, expected, 1.0)
                        << labelOf (rate, channels) << ", " << amplitudeDb << " dB";
            }
}

// Two rigs get the same input and differ only in the monitor switch, so their outputs must add up
// to the input. The lag is 0 because the hum module adds no latency. HumFreq is not set, so the 60
// Hz tone relies on its default.
TEST (Chain, MonitorPlaysWhatWasRemoved)
{
    for (const float rate : RatePoints)
        for (const int channels : { 1, 2 })
        {
            const std::size_t n = static_cast<std::size_t> (rate), half = n / 2;
            const Signal x = noise (0.05, n, 5) + sine (rate, 60.0, 0.2, n);
            ChainRig normal (rate, channels), monitor (rate, channels);
            for (ChainRig* rig : { &normal, &monitor })
            {
                rig->set (Param::HumModule, 1.0f);
                rig->set (Param::HumEnable, 1.0f);
            }
            monitor.set (Param::HumMon, 1.0f);
            const Channels kept = normal.run (x), removed = monitor.run (x);
            for (int c = 0; c < channels; ++c)
            {
                // A sine of amplitude 0.2 has an RMS of 0.141, about -17 dB. The noise has to be
                // absent from the monitor for the level to fit within 0.5 dB.
                EXPECT_NEAR (rmsDb (slice (removed[c], half)), toDb (0.2 / std::sqrt (2.0)), 0.5)
                    << labelOf (rate, channels); // the hum
                // Either polarity sounds the same.
                EXPECT_LT (std::min (residualDb (x, kept[c] + removed[c], 0, half),
                                     residualDb (x, kept[c] - removed[c], 0, half)),
                           -60.0)
                    << labelOf (rate, channels);
            }
        }
}

TEST (Chain, NoiseMonitorPlaysWhatTheDenoiserRemoved)
{
    for (const float rate : RatePoints)
        for (const int channels : { 1, 2 })
        {
            const std::size_t n = static_cast<std::size_t> (rate), half = n / 2;
            const Signal x = noise (0.05, n, 5) + sine (rate, 60.0, 0.2, n);
            ChainRig normal (rate, channels), monitor (rate, channels);
            for (ChainRig* rig : { &normal, &monitor })
            {
                rig->set (Param::NoiseModule, 1.0f);
                // A flat, high floor makes the denoiser work in every band, on noise and tone
                // alike.
                for (int band = 0; band < numFloorValues; ++band)
                    rig->set (Param::FloorLeft + band, -50.0f);
            }
            monitor.set (Param::NoiseMon, 1.0f);
            const Channels kept = normal.run (x), removed = monitor.run (x);

            // The denoiser works on its input without DC: a one-pole high-pass at 10 Hz.
            const double t = 2.0 - std::cos (twoPi * 10.0 / rate), a = t - std::sqrt (t * t - 1.0);
            Signal withoutDc (n);
            double w = 0.0;
            // The difference of two successive states blocks DC, and the factor (1 + a) / 2 brings
            // the gain to 1 at half the sample rate. The input itself would not do as a reference,
            // as the phase shift near 10 Hz would show in the residual.
            for (std::size_t i = 0; i < n; ++i)
            {
                const double next = x[i] + a * w;
                withoutDc[i] = static_cast<float> ((1.0 + a) / 2.0 * (next - w));
                w = next;
            }
            const auto latency = static_cast<std::size_t> (normal.host.GetLatency());
            for (int c = 0; c < channels; ++c)
            {
                EXPECT_LT (residualDb (withoutDc, kept[c] + removed[c], latency, half), -60.0)
                    << labelOf (rate, channels);
                // Without this a denoiser that removed nothing would pass, since kept plus silence
                // also gives the reference.
                EXPECT_GT (rmsDb (slice (removed[c], half)), rmsDb (x) - 30.0) << labelOf (rate, channels);
            }
        }
}

TEST (Chain, OutputDoesNotDependOnTheBlockSize)
{
    const Signal x = noise (0.05, 48000, 9) + sine (48000.0, 60.0, 0.1, 48000);
    Channels reference;
    // The first size gives the reference. 37 never lines up with a power of two and leaves a last
    // block of 11 samples; 4096 is larger than the others, so a block has to be split inside if
    // the chain works in smaller pieces.
    for (const std::size_t block : { 512u, 37u, 256u, 1000u, 4096u })
    {
        ChainRig rig (48000.0f);
        setTransparent (rig, { "all", true, true, true, true, true, false });
        // Undoes part of the transparent settings, so that the modules really alter the signal and
        // their decisions are compared too.
        rig.set (Param::NoiseAmount, 24.0f);
        rig.set (Param::ClickThresh, 8.0f);
        rig.set (Param::CrackThresh, 18.0f);
        const Channels y = rig.run (x, block);
        if (reference.empty())
            reference = y;
        for (std::size_t c = 0; c < y.size(); ++c)
            EXPECT_LT (peak (y[c] - reference[c]), 1e-6) << block;
    }
}

TEST (Chain, ProcessAllocatesNothingWhileRunningOrSwitching)
{
    ChainRig rig (48000.0f);
    rig.set (Param::HumModule, 1.0f);
    rig.set (Param::HumEnable, 1.0f);
    rig.host.Dispatcher (Request::SetHumSpect, 1, 1, nullptr, nullptr);
    const Signal x = noise (0.05, 48000, 11);
    Channels buffers (2, x);
    // Feeds whole blocks of 512 from buffers that exist beforehand, so n is rounded up: 48000
    // becomes 94 blocks. The offset stays below 24000, so each block ends well inside the 48000
    // samples. Audio is processed in place and read again on later rounds.
    const auto process = [&] (std::size_t n)
    {
        for (std::size_t i = 0; i < n; i += 512)
        {
            float* pointers[] = { buffers[0].data() + i % 24000, buffers[1].data() + i % 24000 };
            // Counting is on just around Process, which leaves out what the test itself and the
            // parameter calls allocate.
            heapCounting = true;
            rig.host.Process (pointers, pointers, 512, 2);
            heapCounting = false;
        }
    };
    // Runs once before the counters start, so allocations of the first second are not held against
    // the chain.
    process (48000);

    AllocationCount count;
    heapAllocations = 0;
    for (const int index : { Param::ClickModule, Param::ClickEnable, Param::CrackEnable, Param::NoiseModule,
                             Param::GateModule, Param::NoiseMon, Param::Enable, Param::HumMon })
    {
        // Flips the switch, whichever way it stood, and plays 0.1 s so that the change takes place
        // while counting.
        rig.set (index, 1.0f - rig.get (index));
        process (4800);
    }
    rig.set (Param::NoiseLearnTime, 1.0f);
    rig.set (Param::NoiseLearn, 1.0f);
    process (48000);
    // The list above flipped Enable to off, so learning ran in bypass first; now it also runs with
    // the chain on.
    rig.set (Param::Enable, 1.0f);
    process (48000);
    EXPECT_EQ (count.allocations(), 0);
    EXPECT_EQ (heapAllocations.load(), 0);
}

TEST (Chain, TakesSamplesThatAreNotNumbersAsSilence)
{
    const Signal x = noise (0.05, 24000, 13) + sine (48000.0, 60.0, 0.1, 24000);
    Signal broken = x, zeroed = x;
    for (const std::size_t at : { 1000u, 5000u, 5001u, 12000u })
    {
        // Even positions get NaN and odd ones infinity, so 5000 and 5001 form a pair of neighbours
        // with one of each.
        broken[at] = at % 2 == 0 ? std::numeric_limits<float>::quiet_NaN() : std::numeric_limits<float>::infinity();
        zeroed[at] = 0.0f;
    }
    // Bypass has a path of its own to the output and must replace such samples too.
    for (const bool enabled : { true, false })
    {
        ChainRig a (48000.0f), b (48000.0f);
        for (ChainRig* rig : { &a, &b })
            setTransparent (*rig, { "all", enabled, true, true, true, true, true });
        const Channels fromBroken = a.run (broken), fromZeroed = b.run (zeroed);
        // Exact equality: one NaN that entered a recursive filter would stay there and spoil
        // everything after it.
        for (std::size_t c = 0; c < fromBroken.size(); ++c)
            EXPECT_EQ (peak (fromBroken[c] - fromZeroed[c]), 0.0) << enabled;
    }
}

TEST (Chain, NoCrossfadeLetsRemovedSignalIntoTheOutput)
{
    // Switching the empty click stage changes nothing that can be heard, unless the crossfade leaks what the
    // denoiser removed.
    const Signal x = noise (0.1, 24000, 17);
    ChainRig steady (48000.0f), switched (48000.0f);
    for (ChainRig* rig : { &steady, &switched })
    {
        rig->set (Param::NoiseModule, 1.0f);
        for (int band = 0; band < numFloorValues; ++band)
            rig->set (Param::FloorLeft + band, -30.0f);
        // Brings both rigs to the same state with the denoiser at work; from here on the click
        // switch is the one difference between them.
        rig->run (x);
    }
    switched.set (Param::ClickModule, 1.0f);
    const Channels a = steady.run (x), b = switched.run (x);
    EXPECT_LT (peak (a[0] - b[0]), 1e-6);
}

TEST (Chain, AfterSilenceEverySwitchGivesSilence)
{
    ChainRig rig (48000.0f);
    setTransparent (rig, { "all", true, true, true, true, true, true });
    rig.set (Param::NoiseAmount, 24.0f);
    const Signal loud = noise (0.3, 9600, 19);
    const Signal quiet (rig.samples (0.5));

    // Crossfades of every kind while audio plays, then silence.
    for (const int index : { Param::NoiseModule, Param::ClickEnable, Param::GateMon, Param::GateMon, Param::GateModule,
                             Param::NoiseModule, Param::HumModule })
    {
        rig.set (index, 1.0f - rig.get (index));
        rig.run (loud);
    }
    // Half a second of silence flushes delays and filter tails, so that sound found later must
    // come from buffers that a switch brings back.
    rig.run (quiet);

    // Order matters, as each flip starts from the state the earlier ones left. Repeated entries
    // cover both directions, and the limit of 1e-6 is -120 dB.
    for (const int index : { Param::GateModule, Param::NoiseModule, Param::Enable, Param::Enable, Param::GateModule,
                             Param::GateModule, Param::ClickModule, Param::NoiseMon, Param::GateMon, Param::ClickMon,
                             Param::HumMon, Param::NoiseMon, Param::Enable })
    {
        rig.set (index, 1.0f - rig.get (index));
        EXPECT_LT (peak (rig.run (quiet)[0]), 1e-6) << "switch " << index;
    }
}

TEST (Chain, NoCrossfadePlaysWhatAStageRemovedBeforeItStopped)
{
    // The click stage goes off while its declicker and decrackler stay on: what they removed last stays in their
    // buffers, and no later crossfade may play it.
    ChainRig rig (48000.0f, 1);
    rig.set (Param::ClickModule, 1.0f);
    rig.set (Param::ClickEnable, 1.0f);
    rig.set (Param::CrackEnable, 1.0f);
    rig.set (Param::ClickThresh, 4.0f);
    rig.set (Param::CrackThresh, 18.0f);
    rig.set (Param::ClickMon, 1.0f);
    Signal loud = noise (0.1, rig.samples (0.3), 23);
    // Spikes on top of the noise, 15 of them in 0.3 s, give the click stage something to remove.
    for (std::size_t i = 100; i < loud.size(); i += 997)
        loud[i] += 0.8f;
    ASSERT_GT (peak (rig.run (loud)[0]), 0.01); // the monitor plays what the stage removes

    // Loud audio goes on after the stage is off, so its buffers keep what was removed last while
    // the rest of the chain moves on.
    rig.set (Param::ClickModule, 0.0f);
    rig.run (loud);
    const Signal quiet (rig.samples (0.2));
    rig.run (quiet);
    // Each of these switches starts a crossfade, and none of them concerns the click stage itself,
    // so a sound here would be its stale audio.
    for (const int index : { Param::NoiseModule, Param::HumModule, Param::Enable })
    {
        rig.set (index, 1.0f - rig.get (index));
        EXPECT_LT (peak (rig.run (quiet)[0]), 1e-6) << "switch " << index;
    }
}

TEST (Chain, GainsGlideOver10msAndSwitchesWithoutLatencyAreSeamless)
{
    ChainRig rig (48000.0f, 1);
    const Signal level (4800, 0.5f);
    rig.run (level);

    rig.set (Param::Gain, -20.0f * std::log10 (2.0f)); // a half
    const Signal y = rig.run (level, 256)[0];
    // The glide takes 480 samples and falls from 0.5 to 0.25: sample 120 is at 0.4375 and sample
    // 240 at 0.375. With blocks of 256 it ends in the second block, so it must carry on across the
    // boundary.
    for (const std::size_t i : { 0u, 120u, 240u, 479u })
        EXPECT_NEAR (y[i], 0.5 - 0.25 * static_cast<double> (i) / 480.0, 1e-5) << i;
    EXPECT_FLOAT_EQ (y[480], 0.25f);
    EXPECT_FLOAT_EQ (y.back(), 0.25f);

    // With nothing delaying the signal, bypass and processing sound the same through their crossfade.
    rig.set (Param::Gain, 0.0f);
    // Lets the gain glide back to 1 before the output is compared with the input.
    rig.run (level);
    for (const float enable : { 0.0f, 1.0f })
    {
        rig.set (Param::Enable, enable);
        EXPECT_LT (peak (rig.run (level, 100)[0] - level), 1e-5) << enable; // -94 dB: the ramps add up in floats
    }
}

TEST (Chain, BypassedChainPassesTheDelayedInputAndPostsSilence)
{
    ChainRig rig (48000.0f, 1);
    rig.set (Param::NoiseModule, 1.0f);
    rig.set (Param::Enable, 0.0f);
    rig.run (Signal (40 * 256)); // whole sub-blocks, so that the next 2048 samples are 8 of them
    rig.events (Request::ClickEvents);
    rig.events (Request::GateEvents);
    LevelPair levels;
    // Reads the levels gathered up to here, so that the later reading covers the bypassed stretch
    // alone.
    rig.host.Dispatcher (Request::OutputLevels, 0, 0, &levels, nullptr);

    const Signal x = noise (0.1, 2048, 23);
    const Signal y = rig.run (x, 512).front();
    // Holds from the first sample on, since the delay line is full of silence by now, just as
    // `delayed` puts zeros in front.
    EXPECT_EQ (peak (y - delayed (x, static_cast<std::size_t> (rig.host.GetLatency()))), 0.0);

    rig.host.Dispatcher (Request::OutputLevels, 0, 0, &levels, nullptr);
    EXPECT_EQ (levels.valid, 0); // the meter runs only while the chain processes
    const auto clicks = rig.events (Request::ClickEvents);
    ASSERT_EQ (clicks.size(), 8u); // one for each of the 8 sub-blocks
    for (const FxEvent& event : clicks)
        EXPECT_TRUE (event.type == EventType::Level && event.value == -160.0f);
    const auto gate = rig.events (Request::GateEvents);
    // Two events for each of the 8 sub-blocks; the second of a pair is the gain reduction, 0 dB in
    // bypass.
    ASSERT_EQ (gate.size(), 16u);
    EXPECT_TRUE (gate[1].type == EventType::GainReduction && gate[1].value == 0.0f);
}

TEST (Chain, SwitchingOnResetsTheModulesAndPostsResets)
{
    ChainRig rig (48000.0f, 2);
    rig.set (Param::Enable, 0.0f);
    rig.settle();
    // Drops the events from before the switch, so a reset found below must come from switching on.
    rig.events (Request::ClickEvents, 1);
    rig.events (Request::GateEvents);
    rig.set (Param::Enable, 1.0f);
    rig.settle();
    for (const int request : { Request::ClickEvents, Request::GateEvents })
    {
        // Click events are kept per channel, and the second one is asked here to show that the
        // reset reaches it as well.
        const auto events = rig.events (request, request == Request::ClickEvents ? 1 : 0);
        const bool reset =
            std::any_of (events.begin(), events.end(),
                         [] (const FxEvent& event) { return event.type == EventType::Reset && event.time == 0.0f; });
        EXPECT_TRUE (reset) << request;
    }
}

TEST (Chain, EnableSwitchedWhileRunningNeitherGapsNorShifts)
{
    // The modules with latency on: the bypass must have the delayed input ready, and the processed signal must
    // refill before it takes over again.
    ChainRig rig (48000.0f, 2);
    setTransparent (rig, { "declick, decrackle, denoise", true, false, true, true, true, false });
    const auto latency = static_cast<std::size_t> (rig.host.GetLatency());
    // More than 960 samples of delay, so a path that started empty would leave a gap long enough
    // for the level check to see.
    ASSERT_GT (latency, rig.samples (0.02));

    const Signal x = sine (48000.0, 1000.0, 0.25, rig.samples (1.5));
    const std::size_t switches[] = { rig.samples (0.5), rig.samples (1.0) }; // off, then on
    Channels y (2);
    std::size_t at = 0;
    // Plays 0.5 s on, 0.5 s off and 0.5 s on as one unbroken signal; the switch is flipped between
    // two runs and not after the last.
    for (const std::size_t until : { switches[0], switches[1], x.size() })
    {
        const Channels part = rig.run (slice (x, at, until - at));
        for (int c = 0; c < 2; ++c)
            y[c].insert (y[c].end(), part[c].begin(), part[c].end());
        if (until != x.size())
            rig.set (Param::Enable, 1.0f - rig.get (Param::Enable));
        at = until;
    }

    const Signal expected = delayed (x, latency);
    const std::size_t window = rig.samples (0.005);
    for (int c = 0; c < 2; ++c)
    {
        double quietest = HUGE_VAL;
        // Slides a 5 ms window, 240 samples or five periods of the tone, in steps of a quarter of
        // its length, and keeps the worst level. A short dropout therefore cannot hide in an
        // average.
        for (std::size_t i = rig.samples (0.3); i + window <= x.size(); i += window / 4)
            quietest = std::min (quietest, rmsDb (slice (y[c], i, window)) - rmsDb (slice (expected, i, window)));
        EXPECT_GT (quietest, -1.0) << "channel " << c;
        // Cuts the output 0.1 s after the switch and compares the last 0.1 s of that, so the
        // residual covers the crossfade from its first sample.
        for (const std::size_t s : switches)
            // One sample off leaves -18 dB of this tone.
            EXPECT_LT (residualDb (expected, slice (y[c], 0, s + rig.samples (0.1)), 0, rig.samples (0.1)), -30.0)
                << "channel " << c << ", switch at " << s;
    }
}
