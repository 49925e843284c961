/*
 * Tests the spectral denoiser against values worked out separately: its sizes, gain law, noise
 * floor learning, curves, displays and delay. The helpers feed whole signals through it in blocks,
 * apply a common group of settings and carry out a learn, so most tests set up, learn, process and
 * then compare. Many also read the denoiser's fields directly, because gains and per-bin curves
 * cannot be seen exactly in the audio. Those fields are brought up to date inside processing,
 * which is why even a few samples are run after a setter before they are read. Each process call
 * continues the stream of the one before it.
 */
#include "dsp/modules/Denoise.h"

#include "dsp/toolbox/Numeric.h"
#include "tests/support/Signals.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

namespace
{
struct Outputs
{
    // Both are indexed by channel first and have the length of the input.
    std::vector<Signal> out, removed;
};

/// The signal through the denoiser in blocks of the given size, every channel the same length.
Outputs process (Denoise& d, const std::vector<Signal>& in, std::size_t block = 256)
{
    // The first channel sets the length for all, so the list must not be empty. The pointer arrays
    // below have room for two channels.
    const std::size_t n = in[0].size();
    Outputs run { std::vector<Signal> (in.size(), Signal (n)), std::vector<Signal> (in.size(), Signal (n)) };
    for (std::size_t at = 0; at < n; at += block)
    {
        // With a mono input the second pointers stay null.
        const float* inputs[2] = {};
        float *outputs[2] = {}, *removed[2] = {};
        for (std::size_t c = 0; c < in.size(); ++c)
        {
            inputs[c] = in[c].data() + at;
            outputs[c] = run.out[c].data() + at;
            removed[c] = run.removed[c].data() + at;
        }
        // The last block is cut to what is left: 2000 samples in blocks of 256 end with one of
        // 208.
        DenoiseProcess (d, inputs, outputs, removed, std::min (block, n - at));
    }
    return run;
}

/// The settings of the "Clean" preset.
void setClean (Denoise& d)
{
    // Leaves the floor alone, so a test still has to learn one or set it band by band.
    DenoiseSetThresh (d, 9);
    DenoiseSetAmount (d, 24);
    DenoiseSetAttack (d, 30);
    DenoiseSetRelease (d, 100);
    DenoiseSetKnee (d, 0);
    DenoiseSetAutoAttack (d, true);
}

/// A timed learn over the given signal; the editor's part, switching the request off, is done after it.
void learn (Denoise& d, const std::vector<Signal>& noiseIn, float seconds)
{
    // The time is set before the request goes on. The signal must be long enough to finish the
    // learn, and it stays in the denoiser's history when the caller goes on processing.
    DenoiseSetLearnTime (d, false, seconds);
    DenoiseSetLearn (d, true);
    process (d, noiseIn);
    // A failure here leaves this helper but not the calling test, which runs on with an unfinished
    // floor.
    ASSERT_FALSE (d.isLearning);
    DenoiseSetLearn (d, false);
}

/// The DC blocker of the denoiser, worked out on its own.
Signal dcBlocked (const Signal& x, double rate)
{
    // The pole is the root below 1 of p * p - 2 * t * p + 1 = 0, which puts the corner of a
    // one-pole filter at 10 Hz. At 48 kHz it is about 0.99869.
    const double c = std::cos (2 * pi * 10 / rate), t = 2 - c, pole = t - std::sqrt (t * t - 1);
    Signal y (x.size());
    double w1 = 0;
    for (std::size_t i = 0; i < x.size(); ++i)
    {
        const double w = x[i] + pole * w1;
        // The difference gives a gain of 0 at DC, and the factor (1 + pole) / 2 brings the gain at
        // half the rate to exactly 1.
        y[i] = static_cast<float> ((1 + pole) / 2 * (w - w1));
        w1 = w;
    }
    return y;
}

// Kept outside the function because the allocation hook passes a size and nothing else, leaving no
// way to hand in a counter.
std::size_t allocations = 0;
void* countingAllocate (std::size_t size)
{
    ++allocations;
    return std::malloc (size);
}
} // namespace

TEST (Denoise, SizesFollowTheRate)
{
    // Lengths are powers of two, so the frame's duration varies with the rate: 512 samples are
    // 10.7 ms at 48 kHz, while 128 are 16 ms at 8 kHz and 11.6 ms at 11025 Hz.
    const std::pair<float, int> rates[] = { { 8000, 128 },  { 11025, 128 },  { 22050, 256 },  { 44100, 512 },
                                            { 48000, 512 }, { 96000, 1024 }, { 192000, 2048 } };
    for (auto [rate, L] : rates)
    {
        auto d = DenoiseCreate (rate, 2);
        EXPECT_EQ (d->L, L) << rate;
        // One frame plus a quarter of one: 512 + 128 = 640 samples at 48 kHz.
        EXPECT_EQ (DenoiseGetLatency (*d), L + L / 4);
        EXPECT_EQ (DenoiseGetSpectInfo (*d), (SpectDataInfo { 4 * L, 2 }));
    }
    EXPECT_EQ (DenoiseCreate (48000, 1)->spectInfo.channels, 1);
}

TEST (Denoise, WithNoReductionTheOutputIsTheDelayedInputAndRemovedIsAlignedWithIt)
{
    for (float rate : { 8000.0f, 48000.0f, 96000.0f })
    {
        auto d = DenoiseCreate (rate, 1);
        // An amount of 0 dB makes the lowest allowed gain 1, so whatever the floor and threshold
        // are, no bin is reduced.
        DenoiseSetAmount (*d, 0);
        const int latency = DenoiseGetLatency (*d);

        // Programme first, so that the gains have risen from 0, then an impulse in silence.
        Signal x = noise (0.1, static_cast<std::size_t> (rate), 3);
        // The impulse has four latencies of silence before it and nearly four after it. At 48 kHz
        // it sits at 45440, with silence from 42880, so its echo of the delay is clear of the
        // noise and of the end.
        const std::size_t at = x.size() - static_cast<std::size_t> (4 * latency);
        std::fill (x.begin() + static_cast<std::ptrdiff_t> (at) - 4 * latency, x.end(), 0.0f);
        x[at] = 1.0f;
        const Outputs run = process (*d, { x });

        const Signal& y = run.out[0];
        const auto loudest = std::max_element (y.begin() + static_cast<std::ptrdiff_t> (at), y.end(),
                                               [] (float a, float b) { return std::fabs (a) < std::fabs (b); });
        EXPECT_EQ (loudest - y.begin(), static_cast<std::ptrdiff_t> (at) + latency) << rate;

        // The window's overlap sum gives a gain of (L + 1) / L; the rest is rounding.
        const float L = static_cast<float> (d->L);
        // The reference is the DC-blocked input, not the raw one, since the denoiser filters
        // before it splits off the removed part.
        const Signal expected = delayed (dcBlocked (x, rate), static_cast<std::size_t> (latency));
        // The first half is left out because the gains start from 0 and need time to rise.
        for (std::size_t i = x.size() / 2; i < x.size(); ++i)
        {
            ASSERT_NEAR (y[i], expected[i] * (L + 1) / L, 2e-3 * std::fabs (expected[i]) + 1e-5) << rate << " " << i;
            ASSERT_NEAR (run.removed[0][i], expected[i] - y[i], 1e-6) << i;
        }
    }
}

TEST (Denoise, OutputDoesNotDependOnTheBlockSize)
{
    const std::vector<Signal> in = { noise (0.05, 30000, 1) + sine (44100, 1000, 0.2, 30000), noise (0.05, 30000, 2) };
    // The reference learns in the same default blocks as the others do, so what differs between
    // the runs is the block size of the compared pass.
    auto reference = DenoiseCreate (44100, 2);
    setClean (*reference);
    learn (*reference, { slice (in[0], 0, 9000), slice (in[1], 0, 9000) }, 0.1f);
    const Outputs expected = process (*reference, in, 128);

    // With a hop of 128 samples these sizes give single samples, blocks that straddle hops
    // unevenly, and a block that holds 32 hops.
    for (std::size_t block : { std::size_t { 1 }, std::size_t { 7 }, std::size_t { 100 }, std::size_t { 4096 } })
    {
        auto d = DenoiseCreate (44100, 2);
        setClean (*d);
        learn (*d, { slice (in[0], 0, 9000), slice (in[1], 0, 9000) }, 0.1f);
        const Outputs run = process (*d, in, block);
        // Exact equality: frames must start at the same samples and do the same arithmetic however
        // the input is cut.
        EXPECT_EQ (run.out, expected.out) << block;
        EXPECT_EQ (run.removed, expected.removed) << block;
    }

    // In place, as the chain runs it.
    auto d = DenoiseCreate (44100, 2);
    setClean (*d);
    learn (*d, { slice (in[0], 0, 9000), slice (in[1], 0, 9000) }, 0.1f);
    std::vector<Signal> work = in, removed (2, Signal (in[0].size()));
    float* io[] = { work[0].data(), work[1].data() };
    float* rem[] = { removed[0].data(), removed[1].data() };
    // All 30000 samples go in one call. The outputs overwrite the inputs, so a sample has to be
    // taken in before its place is written.
    DenoiseProcess (*d, io, io, rem, in[0].size());
    EXPECT_EQ (work, expected.out);
    EXPECT_EQ (removed, expected.removed);
}

TEST (Denoise, LearnedFloorLowersSteadyNoiseByTheAmount)
{
    for (float rate : { 44100.0f, 48000.0f, 96000.0f })
        for (int channels : { 1, 2 })
        {
            auto d = DenoiseCreate (rate, channels);
            setClean (*d);
            const auto seconds = static_cast<std::size_t> (rate);
            std::vector<Signal> in;
            // A different seed for each channel, so that a mix-up of the two channels' signals is
            // not hidden by equal noise.
            for (int c = 0; c < channels; ++c)
                in.push_back (noise (0.02, 3 * seconds, static_cast<std::uint32_t> (c + 5)));

            std::vector<Signal> head;
            for (const Signal& x : in)
                head.push_back (slice (x, 0, seconds));
            learn (*d, head, 0.5f);

            // The learned floor of white noise: its power in a bin of a Hann frame, on the display scale. Below
            // 200 Hz the window's main lobe reaches the DC blocker's notch.
            const double expectedDb = 10 * std::log10 (0.02 * 0.02 * 6 / d->L);
            for (int c = 0; c < channels; ++c)
            {
                double sum = 0;
                // Band b lies at 20 * 1000^(b / 30) Hz, so bands 11 to 27 run from about 252 Hz to
                // 10 kHz. A single band may be 1.5 dB off, but the mean of the 17 must be within
                // 0.3 dB, which exposes a wrong scale.
                for (int b = 11; b < 28; ++b)
                {
                    EXPECT_NEAR (DenoiseGetFloor (*d, c, b), expectedDb, 1.5) << rate << " " << c << " " << b;
                    sum += DenoiseGetFloor (*d, c, b);
                }
                EXPECT_NEAR (sum / 17, expectedDb, 0.3);
            }

            const Outputs run = process (*d, in);
            for (int c = 0; c < channels; ++c)
            {
                // Measured after two seconds, when the gains have settled. The latency is not
                // taken out, as it does not change the level of steady noise.
                const double drop = rmsDb (slice (run.out[c], 2 * seconds)) - rmsDb (slice (in[c], 2 * seconds));
                EXPECT_NEAR (drop, -24.0, 1.0) << rate << " " << channels;
            }
        }
}

TEST (Denoise, ToneAboveTheFloorPassesWhileTheNoiseIsReduced)
{
    auto d = DenoiseCreate (48000, 1);
    setClean (*d);
    learn (*d, { noise (0.01, 24000, 9) }, 0.2f);

    const Signal tone = sine (48000, 1500, 0.3, 96000);
    // Noise of the learned level but from another seed, so the floor fits its statistics and not
    // its samples.
    const Outputs run = process (*d, { noise (0.01, 96000, 10) + tone });
    const Signal tail = slice (run.out[0], 48000);
    EXPECT_NEAR (toneDb (tail, 48000, 1500), toDb (0.3), 0.3);
    // The two noise stretches are not the same samples, so this compares levels at one frequency
    // and asks for 15 dB of the 24 set.
    EXPECT_LT (toneDb (tail, 48000, 6000), toneDb (slice (noise (0.01, 48000, 10), 0), 48000, 6000) - 15);
}

TEST (Denoise, GainLawTargets)
{
    // A flat floor and a bin exactly at it: x = 1 gives the amount; no floor at all gives 1.
    auto d = DenoiseCreate (48000, 1);
    DenoiseSetAmount (*d, 20);
    DenoiseSetThresh (*d, 0);
    // Times of 0 and no auto attack make each gain reach its target within one frame, so the
    // targets can be read straight from the gains.
    DenoiseSetAttack (*d, 0);
    DenoiseSetRelease (*d, 0);
    DenoiseSetAutoAttack (*d, false);
    for (int b = 0; b < numFloorBands; ++b)
        DenoiseSetFloor (*d, 0, b, -40);
    process (*d, { Signal (2000, 0.0f) });

    // In silence every bin has power 0 and a floor above 0: x = 1, the target is the amount, reached at once.
    for (int k = 0; k < d->bins; k += 97)
        EXPECT_FLOAT_EQ (d->gain[0][k], 0.1f) << k;

    for (int b = 0; b < numFloorBands; ++b)
        DenoiseSetFloor (*d, 0, b, -1e9f);
    process (*d, { noise (0.1, 2000, 4) });
    for (int k = 0; k < d->bins; k += 97)
        EXPECT_FLOAT_EQ (d->gain[0][k], 1.0f) << k;
}

TEST (Denoise, GainsFollowTheGainLawInEveryBin)
{
    // The law worked out bin by bin from its definition, against the gains of one frame.
    double (*const shapes[3]) (double) = { [] (double x) { return 1 - std::sqrt (x); }, [] (double x) { return 1 - x; },
                                           [] (double x) { return std::sqrt (1 - x); } };
    // The three shapes all fall from 1 at x = 0 to 0 at x = 1 and differ in between. At x = 0.25
    // they give 0.5, 0.75 and 0.87.
    for (int knee = 0; knee < 3; ++knee)
        for (bool automatic : { false, true })
        {
            auto d = DenoiseCreate (48000, 1);
            // Both forms of the law: four bins at a time, and eight where the processor has AVX.
            d->wideVectors = d->wideVectors && knee != 1;
            DenoiseSetThresh (*d, 6);
            DenoiseSetAmount (*d, 20);
            DenoiseSetAttack (*d, 30);
            DenoiseSetRelease (*d, 120);
            // Makes the release differ along the spectrum, so a coefficient taken from the wrong
            // bin shows up.
            DenoiseSetRelScale (*d, 7, 0.2f);
            DenoiseSetKnee (*d, knee);
            DenoiseSetAutoAttack (*d, automatic);
            for (int b = 0; b < numFloorBands; ++b)
                DenoiseSetFloor (*d, 0, b, -62.0f + static_cast<float> ((b * 7) % 11));
            Signal x = noise (0.01, 48000, static_cast<std::uint32_t> (knee + 1));
            for (std::size_t i = 20000; i < 20400; ++i)
                x[i] *= 30.0f; // a burst: gains rise into it and fall after it
            int rising = 0, falling = 0;
            std::size_t at = 0;
            // Both are multiples of the 128-sample hop, 157 and 168 of them, so the next 128
            // samples make exactly one frame. The first falls within the burst. By the second the
            // burst has left the 512-sample frame.
            for (std::size_t checked : { std::size_t { 20096 }, std::size_t { 21504 } })
            {
                process (*d, { slice (x, at, checked - at) }, 128);
                // The gains are smoothed recursively, so the law can be checked only from the
                // values the frame started with.
                const std::vector<float> before (d->gain[0].begin(), d->gain[0].end());
                process (*d, { slice (x, checked, 128) }, 128);
                at = checked + 128;

                // After a frame the index already points at the next place in the ring of four, so
                // the newest entry is one step back: from 0 that is 3.
                const int idx = (d->frameIdx + 3) % 4;
                const float ratio = static_cast<float> (std::pow (10.0, 0.9));
                const float quietest = *std::min_element (d->held[0], d->held[0] + 4);
                const float loudest = *std::max_element (d->energy[0], d->energy[0] + 4);
                // An onset is the newest energy lying more than 9 dB, a power ratio of 7.94, above
                // the quietest held value of the last four frames. The lower bound of 1e-16 keeps
                // the division defined after silence.
                const bool onset = automatic && d->energy[0][idx] / std::max (quietest, 1e-16f) > ratio;
                const bool drop = automatic && d->held[0][idx] / loudest > ratio;

                for (int k = 0; k < d->bins; ++k)
                {
                    const float num = d->floorPower[0][k] * d->threshold.perBin[k], p = d->power[k];
                    // A bin without power would divide by zero, so it counts as fully below a
                    // floor that exists, and as above one that is 0.
                    const float xk = p > 0 ? std::min (1.0f, num / p) : (num > 0 ? 1.0f : 0.0f);
                    // The curve is a table read at 101 * x with straight lines between its points.
                    // For the shape 1 - x at x = 0.5, t is 50.5 and the value is 0.5 - 0.5 * 0.01
                    // = 0.495. From x = 100 / 101 on it is 0.
                    const float t = xk * 101.0f;
                    const int i = t >= 101.0f ? 100 : static_cast<int> (t);
                    const float frac = t >= 101.0f ? 1.0f : t - static_cast<float> (i);
                    const float value = i < 100 ? static_cast<float> (shapes[knee](i / 100.0)) : 0.0f;
                    const float slope = i < 100 ? static_cast<float> (shapes[knee]((i + 1) / 100.0)) - value : 0.0f;
                    // The amount is the lowest gain a bin may get, so it takes over where the knee
                    // falls below it.
                    const float target = std::max (d->amount.perBin[k], value + frac * slope);
                    const float g = before[k];
                    // A rising gain uses the attack and a falling one the release. A coefficient
                    // of 1 makes the gain jump to its target in this frame, for an onset upwards
                    // and for a drop downwards.
                    const float coef =
                        target > g ? (onset ? 1.0f : d->attack.perBin[k]) : (drop ? 1.0f : d->release.perBin[k]);
                    // Compared exactly, so the form g + coef * (target - g) matters: another order
                    // of the same terms could round differently in float.
                    ASSERT_EQ (d->gain[0][k], g + coef * (target - g)) << "knee " << knee << ", bin " << k;
                    ASSERT_EQ (d->outPower[k], d->gain[0][k] * d->gain[0][k] * p * d->powerScale * d->powerScale);
                    (target > g ? rising : falling) += 1;
                }
            }
            // Makes sure the two frames really exercised both the attack and the release.
            EXPECT_GT (rising, 10);
            EXPECT_GT (falling, 10);
        }
}

TEST (Denoise, KneeAndScalePointsOutOfRange)
{
    auto d = DenoiseCreate (48000, 1);
    DenoiseSetKnee (*d, 2);
    // The pointer itself is compared, so an index past either end must leave the very same curve
    // in use.
    const KneeCurve* hard = d->knee;
    DenoiseSetKnee (*d, 5);
    EXPECT_EQ (d->knee, hard);
    DenoiseSetKnee (*d, 0);
    const KneeCurve* soft = d->knee;
    DenoiseSetKnee (*d, -1);
    EXPECT_EQ (d->knee, soft);
    EXPECT_NE (soft, hard);

    // 1 - sqrt (x) at 101 x / 100, reaching 0 at 100/101.
    EXPECT_FLOAT_EQ (UniformCurveLookup (*soft, 0.25f * 100 / 101), 0.5f);
    EXPECT_FLOAT_EQ (UniformCurveLookup (*hard, 0.36f * 100 / 101), 0.8f);
    EXPECT_EQ (UniformCurveLookup (*soft, 100.0f / 101), 0.0f);
    EXPECT_EQ (UniformCurveLookup (*soft, 1.0f), 0.0f);

    const ScaleCurve before = { 0, {}, {}, {}, false };
    // Cleared by hand, because a refused point must neither change the curve nor mark it for
    // rebuilding.
    d->threshold.dirty = false;
    DenoiseSetThrScale (*d, 11, 2.0f);
    DenoiseSetThrScale (*d, -1, 2.0f);
    EXPECT_FALSE (d->threshold.dirty);
    // The amount's points were not touched here, so they serve as a copy of the starting values.
    EXPECT_TRUE (
        std::equal (std::begin (d->threshold.point), std::end (d->threshold.point), std::begin (d->amount.point)));
    (void)before;
}

TEST (Denoise, ScaleCurvesInterpolateBetweenTheirPoints)
{
    auto d = DenoiseCreate (48000, 1);
    DenoiseSetAmount (*d, 20);
    DenoiseSetAmtScale (*d, 5, 2.0f); // 632.5 Hz: 40 dB
    // The per-bin curves are rebuilt during processing. Sixteen samples do it, though they are
    // less than a hop.
    process (*d, { Signal (16, 0.0f) });
    const float* amount = d->amount.perBin;
    EXPECT_FLOAT_EQ (amount[d->pointBin[5]], 0.01f);
    EXPECT_FLOAT_EQ (amount[d->pointBin[3]], 0.1f);
    EXPECT_FLOAT_EQ (amount[d->bins - 1], 0.1f);
    // Between two points the line is drawn in gain, not in dB: halfway from 0.1 to 0.01 the value
    // is about 0.055, where a line in dB would give 0.032.
    const int mid = (d->pointBin[4] + d->pointBin[5]) / 2;
    const float t = static_cast<float> (mid - d->pointBin[4]) / static_cast<float> (d->pointBin[5] - d->pointBin[4]);
    EXPECT_FLOAT_EQ (amount[mid], 0.1f + t * (0.01f - 0.1f));

    // Times up to one frame give a coefficient of 1; 10 ms at 375 frames a second gives 0.2667.
    DenoiseSetAttack (*d, 2);
    DenoiseSetRelease (*d, 10);
    process (*d, { Signal (16, 0.0f) });
    EXPECT_EQ (d->attack.perBin[100], 1.0f);
    EXPECT_NEAR (d->release.perBin[100], 1 / 3.75, 1e-6);

    // At 8000 Hz the top point lies above the last bin.
    auto low = DenoiseCreate (8000, 1);
    // The top point cannot be used as an index into the per-bin curve at this rate, so filling the
    // curve must stop at the last bin.
    EXPECT_GT (low->pointBin[10], low->bins - 1);
}

TEST (Denoise, AutoAttackLetsAnOnsetThroughAtOnce)
{
    // Slow attack: without the detector a sudden tone rises over many frames; with it the gains jump.
    for (bool automatic : { false, true })
    {
        auto d = DenoiseCreate (48000, 1);
        setClean (*d);
        // Replaces the shorter attack of setClean, so that the slow rise is plain to hear when the
        // detector is off.
        DenoiseSetAttack (*d, 100);
        DenoiseSetAutoAttack (*d, automatic);
        learn (*d, { noise (0.001, 24000, 2) }, 0.2f);
        // Lets the gains settle on the noise first, so the tone meets bins that are being reduced.
        process (*d, { noise (0.001, 24000, 3) });

        Signal x = noise (0.001, 4800, 4) + sine (48000, 1000, 0.5, 4800);
        // Blanks the first 50 ms, then noise is laid under the whole signal. The tone therefore
        // starts abruptly at sample 2400 with noise already running.
        std::fill (x.begin(), x.begin() + 2400, 0.0f);
        x = noise (0.001, 4800, 4) + x;
        const Outputs run = process (*d, { x });
        const int latency = DenoiseGetLatency (*d);
        // The tone's level in the first 5 ms after it reaches the output.
        const Signal start = slice (run.out[0], 2400 + static_cast<std::size_t> (latency) + 128, 240);
        // The level is relative to the tone's own RMS, 0.5 / sqrt (2), so 0 dB means it came
        // through in full.
        const double level = rmsDb (start) - toDb (0.5 / std::sqrt (2.0));
        if (automatic)
            EXPECT_GT (level, -1.5);
        else
            EXPECT_LT (level, -3.0);
    }
}

TEST (Denoise, LearningWaitsForSignalAndTakesItsFrames)
{
    for (auto [rate, frames] : { std::pair<float, int> { 44100, 172 }, { 48000, 188 } })
    {
        auto d = DenoiseCreate (rate, 1);
        // The counts are half a second in hops of 128 samples: 22050 / 128 = 172.3 gives 172 and
        // 24000 / 128 = 187.5 gives 188.
        EXPECT_EQ (d->learnFrames, frames);
        int completions = 0;
        DenoiseSetLearnCallback (
            *d, [] (void* count) { ++*static_cast<int*> (count); }, &completions);
        DenoiseSetLearn (*d, true);

        // Not silence, but too low to count as signal, so the request stays pending however long
        // this lasts.
        Signal quiet (20000, 1.1e-7f);
        process (*d, { quiet });
        EXPECT_FALSE (d->isLearning);

        // One louder sample starts the learn at the frame whose newest hop holds it.
        Signal x = noise (0.01, static_cast<std::size_t> (rate), 1);
        std::fill (x.begin(), x.begin() + 1000, 0.0f);
        process (*d, { slice (x, 0, 1000) }, 1000);
        EXPECT_FALSE (d->isLearning);
        // So far 21000 samples have gone in, 8 past a hop boundary. The next 128 thus complete
        // exactly one frame, and the noise is in its newest hop.
        process (*d, { slice (x, 1000, static_cast<std::size_t> (d->H)) }, 1);
        EXPECT_TRUE (d->isLearning);

        // With the frame that started the learn this makes frames - 1, one short of the end, so
        // the following hop must be the one that completes it.
        process (*d, { slice (x, 1000, static_cast<std::size_t> (d->H * (frames - 2))) });
        EXPECT_TRUE (d->isLearning);
        EXPECT_EQ (d->learnedFrames, frames - 1);
        process (*d, { slice (x, 5000, static_cast<std::size_t> (d->H)) });
        EXPECT_FALSE (d->isLearning);
        EXPECT_EQ (completions, 1);
        // A timed learn takes back its own request when it completes.
        EXPECT_FALSE (d->learnRequest);
        EXPECT_GT (DenoiseGetFloor (*d, 0, 15), -100.0f);
    }
}

TEST (Denoise, ManualLearnEndsWithTheFrameAfterTheSwitchGoesOff)
{
    auto d = DenoiseCreate (48000, 1);
    DenoiseSetLearnTime (*d, true, 0);
    DenoiseSetLearn (*d, true);
    process (*d, { noise (0.01, 96000, 1) });
    EXPECT_TRUE (d->isLearning);
    // The 96000 samples are 750 hops, and all of them are learned, as a manual learn has no length
    // of its own.
    EXPECT_EQ (d->learnedFrames, 96000 / 128);

    DenoiseSetLearn (*d, false);
    // Switching off does not end the learn by itself. The next frame does, so audio has to keep
    // running for the floor to be stored.
    EXPECT_TRUE (d->isLearning);
    process (*d, { noise (0.01, 128, 2) });
    EXPECT_FALSE (d->isLearning);
    // Noise of 0.01 should give about -59.3 dB on the display scale.
    EXPECT_NEAR (DenoiseGetFloor (*d, 0, 20), 10 * std::log10 (0.01 * 0.01 * 6 / 512), 1.0);
}

TEST (Denoise, TimedLearnSwitchedOffKeepsThePreviousFloor)
{
    auto d = DenoiseCreate (48000, 2);
    for (int b = 0; b < numFloorBands; ++b)
        DenoiseSetFloor (*d, 1, b, -70.0f - b);
    // One hop carries the band levels into the per-bin floor, so there is something to compare
    // with later.
    process (*d, { Signal (128, 0.0f), Signal (128, 0.0f) });
    const std::vector<float> floor (d->floorPower[1].begin(), d->floorPower[1].end());

    DenoiseSetLearn (*d, true);
    // The 4096 samples make 32 frames, far fewer than a timed learn needs by default, so it is cut
    // off unfinished.
    process (*d, { noise (0.1, 4096, 1), noise (0.1, 4096, 2) });
    ASSERT_TRUE (d->isLearning);
    DenoiseSetLearn (*d, false);
    // Unlike a manual learn, this one ends at once and its partial result is dropped, in the bands
    // as well as in the bins.
    EXPECT_FALSE (d->isLearning);
    EXPECT_EQ (DenoiseGetFloor (*d, 1, 4), -74.0f);
    EXPECT_EQ (std::vector<float> (d->floorPower[1].begin(), d->floorPower[1].end()), floor);
}

TEST (Denoise, WhileLearningTheAudioPassesAndTheOutputSpectrumIsTheInput)
{
    auto d = DenoiseCreate (48000, 1);
    setClean (*d);
    for (int b = 0; b < numFloorBands; ++b)
        DenoiseSetFloor (*d, 0, b, -20); // far above the signal: everything would be reduced
    process (*d, { noise (0.01, 48000, 1) });
    // Five seconds outlast the single second processed below, so the learn is still running at the
    // checks.
    DenoiseSetLearnTime (*d, false, 5);
    DenoiseSetLearn (*d, true);

    Signal inSpect (d->bins), outSpect (d->bins);
    float* in[] = { inSpect.data() };
    float* out[] = { outSpect.data() };
    DenoiseReadInSpect (*d, in);
    DenoiseReadOutSpect (*d, out);

    const Signal x = noise (0.01, 48000, 2);
    const Outputs run = process (*d, { x });
    ASSERT_TRUE (d->isLearning);
    // Measured in the second half, after the gains have come back up from the reduction before the
    // learn.
    EXPECT_NEAR (rmsDb (slice (run.out[0], 24000)), rmsDb (slice (x, 24000)), 0.2);
    ASSERT_TRUE (DenoiseReadInSpect (*d, in));
    ASSERT_TRUE (DenoiseReadOutSpect (*d, out));
    EXPECT_EQ (inSpect, outSpect);
}

TEST (Denoise, BandsBeyondTheLastBinKeepTheLevelBelowThem)
{
    // At these rates the top bands lie beyond Nyquist; the noise right up to it is still reduced by the amount.
    for (auto [rate, firstBeyond] : { std::pair<float, int> { 11025, 25 }, { 22050, 28 }, { 32000, 30 } })
    {
        auto d = DenoiseCreate (rate, 1);
        setClean (*d);
        const auto second = static_cast<std::size_t> (rate);
        const Signal x = noise (0.02, 3 * second, 1);
        learn (*d, { slice (x, 0, second) }, 0.5f);
        // These bands have no bins to learn from and copy the last band within range. A floor left
        // at its low default would let noise through just below half the rate.
        for (int b = firstBeyond; b < numFloorBands; ++b)
            EXPECT_EQ (DenoiseGetFloor (*d, 0, b), DenoiseGetFloor (*d, 0, firstBeyond - 1)) << rate << " " << b;

        const Outputs run = process (*d, { x });
        EXPECT_NEAR (rmsDb (slice (run.out[0], 2 * second)) - rmsDb (slice (x, 2 * second)), -24.0, 1.0) << rate;
    }
}

TEST (Denoise, ASecondChannelThatDoesNotExistIsIgnored)
{
    auto d = DenoiseCreate (48000, 1);
    // A mono denoiser has channel 0 alone, and bands run from 0 to 30, so both calls are out of
    // range by one.
    DenoiseSetFloor (*d, 1, 3, -20);
    DenoiseSetFloor (*d, 0, 31, -20);
    EXPECT_FALSE (d->floorChanged);
    // The same -160 dB answers for a channel that does not exist and for a floor that was never
    // set.
    EXPECT_EQ (DenoiseGetFloor (*d, 1, 3), -160.0f);
    EXPECT_EQ (DenoiseGetFloor (*d, 0, 3), -160.0f);
}

TEST (Denoise, FloorDisplayShowsTheBandsInterpolatedInHertz)
{
    auto d = DenoiseCreate (48000, 2);
    for (int b = 0; b < numFloorBands; ++b)
    {
        // One dB per band, so a displayed level tells which bands it was drawn from. The flat
        // right channel shows whether the two are kept apart.
        DenoiseSetFloor (*d, 0, b, -50.0f - static_cast<float> (b));
        DenoiseSetFloor (*d, 1, b, -90.0f);
    }
    process (*d, { Signal (64, 0.0f), Signal (64, 0.0f) });

    Signal left (d->bins), right (d->bins);
    float* out[] = { left.data(), right.data() };
    ASSERT_TRUE (DenoiseReadFloorSpect (*d, out));
    const double binHz = 48000.0 / d->fftSize;
    // The cast rounds down to a bin. Bins are exactly 23.4375 Hz apart, so 42 * binHz comes back
    // as 42 and not 41.
    const auto displayDb = [&] (double hz) { return 10 * std::log10 (left[static_cast<std::size_t> (hz / binHz)]); };
    EXPECT_NEAR (displayDb (0), -50, 1e-4);     // below 20 Hz: the first band
    EXPECT_NEAR (displayDb (23990), -80, 1e-4); // above 20 kHz: the last band
    // 1 kHz lies between the bands at 796.2 and 1002.4 Hz (-66 and -67 dB), at bin 42.67: bin 42 is 984.4 Hz.
    const double f0 = 20 * std::pow (1000.0, 16 / 30.0), f1 = 20 * std::pow (1000.0, 17 / 30.0);
    // The line runs in dB over Hz: 984.4 Hz is 0.913 of the way between the two bands, giving
    // about -66.91 dB.
    EXPECT_NEAR (displayDb (42 * binHz), -66 - (42 * binHz - f0) / (f1 - f0), 1e-3);
    EXPECT_NEAR (10 * std::log10 (right[500]), -90, 1e-4);
}

TEST (Denoise, BandSamplingOfALearnEqualsTheFullSmoothing)
{
    auto d = DenoiseCreate (44100, 1);
    const Signal spectrum = noise (1.0, static_cast<std::size_t> (d->bins), 8);
    // Squares make it a power spectrum, and the small offset keeps the logarithm below finite.
    for (int k = 0; k < d->bins; ++k)
        d->floorPower[0][k] = spectrum[k] * spectrum[k] + 1e-3f;
    // Taken before the call below, from the same powers that the learn is about to read.
    const Buffer<float> smoothed = SpectSmoothOctave (d->floorPower[0], d->fftSize, 0.5f);
    DenoiseLearnToBands (*d);

    const float binWidth = 44100.0f / static_cast<float> (d->fftSize);
    for (int b = 0; b < numFloorBands; ++b)
    {
        // A band usually falls between two bins. Near 1002.4 Hz, with bins 21.53 Hz apart, t is
        // 46.55, so bin 46 counts for 45 % and bin 47 for 55 %.
        const float t = d->bands[0][b].x / binWidth;
        const int i = static_cast<int> (t);
        const float frac = t - static_cast<float> (i);
        const float level = (1 - frac) * smoothed[i] + frac * smoothed[i + 1];
        EXPECT_FLOAT_EQ (DenoiseGetFloor (*d, 0, b), 10 * std::log10 (level) - d->displayOffset) << b;
    }
}

TEST (Denoise, OctaveSmoothingKeepsALevelAndSpreadsASpike)
{
    const int n = 1024;
    Signal flat (n / 2 + 1, 2.0f);
    const Buffer<float> level = SpectSmoothOctave (flat.data(), n, 0.5f);
    // Stops at 300 of the 512 bins, where the half-octave window still fits below the top.
    for (int i = 1; i < 300; ++i)
        ASSERT_NEAR (level[i], 2.0f, 1e-5) << i;
    EXPECT_LT (level[n / 2], 1.5f); // the terms above the top are left out

    Signal spike (n / 2 + 1, 0.0f);
    spike[200] = 1.0f;
    const Buffer<float> spread = SpectSmoothOctave (spike.data(), n, 0.5f);
    // Half an octave: a bin near 200 sees the spike within about 17 % of its frequency.
    EXPECT_GT (spread[200], spread[190]);
    EXPECT_GT (spread[190], 0.0f);
    // Bins 150 and 260 lie 25 % or more from the spike when measured by the bin's own distance to
    // it, outside their windows, so exactly nothing may reach them.
    EXPECT_EQ (spread[150], 0.0f);
    EXPECT_EQ (spread[260], 0.0f);

    // Four octaves reach below DC near the bottom: those terms are left out, as those above the top are.
    const Buffer<float> wide = SpectSmoothOctave (flat.data(), n, 4.0f);
    EXPECT_GT (wide[10], 0.0f);
    EXPECT_LT (wide[10], 2.0f);
}

TEST (Denoise, ProcessAllocatesNothingEvenWhenALearnCompletes)
{
    auto d = DenoiseCreate (48000, 2);
    setClean (*d);
    const std::vector<Signal> in = { noise (0.01, 48000, 1), noise (0.01, 48000, 2) };
    // Runs once before counting, so that the count concerns a denoiser already in use.
    process (*d, in);

    allocations = 0;
    // Counts requests that go through the memory hooks. The vectors that the helper builds for its
    // results do not pass here.
    memHooks.primary.allocate = countingAllocate;
    DenoiseSetLearnTime (*d, false, 0.2f);
    DenoiseSetLearn (*d, true);
    // One second of audio for a learn of 0.2 s, so the completion falls within the counted
    // stretch.
    process (*d, in);
    DenoiseSetLearn (*d, false);
    DenoiseSetThrScale (*d, 3, 1.5f);
    DenoiseSetFloor (*d, 1, 3, -50);
    process (*d, in, 64);
    DenoiseReset (*d);
    process (*d, in, 333);
    // Taken out again before the checks, as the hook is global and would stay in place for later
    // tests.
    memHooks.primary.allocate = nullptr;
    EXPECT_EQ (allocations, 0u);
    // Shows that the learn did complete. Otherwise the count of 0 would say nothing about that
    // path.
    EXPECT_GT (DenoiseGetFloor (*d, 0, 10), -100.0f);
}

TEST (Denoise, HugeInputNeverPutsANanIntoTheGains)
{
    auto d = DenoiseCreate (48000, 1);
    setClean (*d);
    // Squares of such samples exceed the range of float, so powers become infinite, and a quotient
    // of two infinities would be a NaN.
    Signal x = noise (1e37, 4096, 1);
    process (*d, { x });
    // Ordinary noise afterwards: a NaN in a recursively smoothed gain would survive it, whereas a
    // finite gain recovers.
    process (*d, { noise (0.1, 4096, 2) });
    for (int k = 0; k < d->bins; ++k)
        ASSERT_TRUE (std::isfinite (d->gain[0][k])) << k;
}

TEST (Denoise, ResetForgetsTheSignal)
{
    auto d = DenoiseCreate (48000, 1);
    // Without reduction, anything left from before the reset would come out at full level.
    DenoiseSetAmount (*d, 0);
    process (*d, { noise (0.1, 20000, 1) });
    DenoiseReset (*d);
    // Longer than the latency of 640 samples, so remains in the delay or the overlap would have
    // time to appear.
    const Outputs silent = process (*d, { Signal (4000, 0.0f) });
    EXPECT_EQ (peak (silent.out[0]), 0.0);
    EXPECT_EQ (peak (silent.removed[0]), 0.0);

    // A new signal comes out after the latency; before it only the rounding of the first frames' pre-echo.
    DenoiseReset (*d);
    const Outputs run = process (*d, { noise (0.1, 2000, 2) });
    const auto latency = static_cast<std::size_t> (DenoiseGetLatency (*d));
    EXPECT_LT (peak (slice (run.out[0], 0, latency)), 1e-6);
    EXPECT_GT (peak (slice (run.out[0], latency)), 0.05);
}
