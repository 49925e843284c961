/*
 * Runs synthetic tones and noise through a hum, buzz and band-limit module and checks both the
 * processed sound and the part taken out. Settings are handed over as pending values, then audio
 * is pushed through in blocks, and the two sets of outputs are compared with tone levels, with a
 * twin module or with the same filters built by hand. Because filters need time to settle and
 * switches glide over 10 ms, many checks skip the start of a run. Several comparisons are exact,
 * so they also fix the order of processing and the independence from block size.
 */
#include "dsp/modules/HumBuzz.h"
#include "tests/support/Signals.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace
{
/// A hum module with its outputs: the processed channels, then the removed ones.
struct Module
{
    HumBuzz fx;
    int channels;

    Module (double rate, int numChannels) : fx (static_cast<float> (rate), numChannels), channels (numChannels) {}

    struct Output
    {
        std::vector<Signal> processed, removed;
    };

    /// Processes in place, as the chain does, in blocks of the given size.
    Output run (const std::vector<Signal>& input, std::size_t block = 4096)
    {
        // The processed channels start as a copy of the input, since Run overwrites them in place;
        // the removed channels start as zeros of the same length. The input must hold at least as
        // many signals as the module has channels, all as long as the first.
        Output o { input, std::vector<Signal> (channels, Signal (input[0].size())) };
        for (std::size_t at = 0; at < input[0].size(); at += block)
        {
            // The last block is cut to what is left: 5000 samples in blocks of 333 make 15 full
            // blocks and one of 5.
            const std::size_t n = std::min (block, input[0].size() - at);
            // Room for two channels, as each needs a processed and a removed pointer.
            float* ptr[4];
            for (int c = 0; c < channels; ++c)
            {
                // For two channels the order is processed 0, processed 1, removed 0, removed 1;
                // for one it is processed 0, removed 0.
                ptr[c] = o.processed[c].data() + at;
                ptr[channels + c] = o.removed[c].data() + at;
            }
            fx.Run (ptr, ptr, n);
        }
        return o;
    }

    // Feeds the same signal to each channel, so a caller may read whichever one it wants to check.
    Output run (const Signal& mono, std::size_t block = 4096)
    {
        return run (std::vector<Signal> (channels, mono), block);
    }

    void set (FxParam& p, float value) { FxParamSetPending (p, value); }
};

// Sums sines at f0, 2 f0 up to count times f0, each at the full amplitude, so the peak can
// approach count times amplitude. The highest one must stay below half the rate.
Signal harmonics (double rate, double f0, int count, double amplitude, std::size_t n)
{
    Signal x (n);
    for (int k = 1; k <= count; ++k)
        x = x + sine (rate, k * f0, amplitude, n);
    return x;
}
} // namespace

TEST (HumBuzz, DefaultsPassTheInputUntouchedAndRemoveNothing)
{
    Module m (48000, 2);
    const Signal x = noise (0.3, 5000);
    // The channels carry different noise, so a swap or a leak between them would break the exact
    // comparison below.
    const auto o = m.run ({ x, noise (0.3, 5000, 7) }, 333);
    EXPECT_EQ (o.processed[0], x);
    EXPECT_EQ (o.processed[1], noise (0.3, 5000, 7));
    EXPECT_EQ (peak (o.removed[0]), 0.0);
    EXPECT_EQ (peak (o.removed[1]), 0.0);
}

TEST (HumBuzz, NotchesEveryHarmonicAndSparesTheRest)
{
    struct Case
    {
        double rate, hum;
        int channels;
    };
    const Case cases[] = {
        { 8000, 60, 1 },  { 11025, 50, 2 }, { 16000, 60, 1 }, { 22050, 50, 2 },  { 32000, 60, 1 },  { 44100, 50, 2 },
        { 48000, 60, 2 }, { 88200, 50, 1 }, { 96000, 60, 2 }, { 176400, 50, 1 }, { 192000, 60, 2 },
    };
    for (const Case& c : cases)
    {
        Module m (c.rate, c.channels);
        m.set (m.fx.humEnable, 1);
        m.set (m.fx.humFreq, static_cast<float> (c.hum));
        m.set (m.fx.humHarmonics, 5);
        // Two seconds of signal, of which the first is thrown away while the narrow notches
        // settle: at 8000 Hz, samples 8000 to 15999 are measured.
        const auto n = static_cast<std::size_t> (c.rate * 2);
        const double level = 0.1;
        Signal x = harmonics (c.rate, c.hum, 5, level, n);
        // Half-way between the harmonics the notches, each 0.1 octave wide, overlap a little more for each one up;
        // above the fifth they are gone.
        struct Spared
        {
            double k, lossDb;
        };
        // Positions are multiples of the hum frequency: with 60 Hz hum, 1.5 is 90 Hz and 20.1 is
        // 1206 Hz, still well below half of the lowest rate.
        const Spared spared[] = {
            { 1.5, 0.15 }, { 2.5, 0.35 }, { 3.5, 0.6 }, { 4.5, 0.9 }, { 7.3, 0.1 }, { 20.1, 0.01 }
        };
        for (const Spared& s : spared)
            x = x + sine (c.rate, s.k * c.hum, level, n);

        // Reads the last channel, so the stereo cases check the second one.
        const Signal y = slice (m.run (x).processed[c.channels - 1], n / 2);
        for (int k = 1; k <= 5; ++k)
            EXPECT_LT (toneDb (y, c.rate, k * c.hum), toDb (level) - 60) << c.rate << " harmonic " << k;
        for (const Spared& s : spared)
        {
            const double loss = toDb (level) - toneDb (y, c.rate, s.k * c.hum);
            EXPECT_LT (loss, s.lossDb) << c.rate << " at " << s.k;
            // A negative loss is a gain: the filters may lift a spared tone by less than 0.01 dB.
            EXPECT_GT (loss, -0.01) << c.rate << " at " << s.k;
        }
    }
}

TEST (HumBuzz, BuzzAndBandLimitsRemoveTheirShare)
{
    const double fs = 48000;
    Module m (fs, 1);
    m.set (m.fx.buzzEnable, 1);
    m.set (m.fx.buzzFreq, 50);
    m.set (m.fx.bwLoEnable, 1);
    m.set (m.fx.bwLoFreq, 6000);
    m.set (m.fx.bwHiEnable, 1);
    m.set (m.fx.bwHiFreq, 30);
    const std::size_t n = 96000;
    // The 40 harmonics reach 2000 Hz. 1025 Hz is 20.5 times 50, midway between two teeth of the
    // comb, and 12000 Hz lies an octave above the upper band limit.
    const Signal x = harmonics (fs, 50, 40, 0.02, n) + sine (fs, 1025, 0.1, n) + sine (fs, 12000, 0.1, n);
    const Signal y = slice (m.run (x).processed[0], n / 2);
    for (const double f : { 100.0, 350.0, 1000.0, 1950.0 })
        EXPECT_LT (toneDb (y, fs, f), toDb (0.02) - 50) << f;
    // Both band limits ripple by 0.1 dB; the comb passes half-way between its teeth.
    EXPECT_NEAR (toneDb (y, fs, 1025), toDb (0.1), 0.21);
    EXPECT_LT (toneDb (y, fs, 12000), toDb (0.1) - 80);
}

TEST (HumBuzz, MonitorPlaysWhatWasRemovedAndTheOutputKeepsItsGain)
{
    const double fs = 48000;
    const std::size_t n = 96000;
    const Signal x = harmonics (fs, 60, 3, 0.1, n) + sine (fs, 1000, 0.1, n) + sine (fs, 15000, 0.1, n);
    auto configure = [] (Module& m)
    {
        m.set (m.fx.humEnable, 1);
        m.set (m.fx.humHarmonics, 3);
        m.set (m.fx.gain, -6);
        m.set (m.fx.bwLoEnable, 1);
        m.set (m.fx.bwLoFreq, 8000);
    };
    // Twins with equal settings and equal input; the monitor switch is their one difference, so a
    // mismatch in the processed output must come from it.
    Module plain (fs, 1), monitored (fs, 1);
    configure (plain);
    configure (monitored);
    const auto first = slice (x, 0, 24000), rest = slice (x, 24000);
    const Signal a = plain.run (first).processed[0] + Signal();
    monitored.run (first);

    // The switch while audio runs: the processed output is the same sample for sample.
    monitored.set (monitored.fx.monitor, 1);
    // Both twins get the same block size, although the comparison is about the monitor alone.
    const auto withMonitor = monitored.run (rest, 100);
    const auto without = plain.run (rest, 100);
    EXPECT_EQ (withMonitor.processed[0], without.processed[0]);
    EXPECT_TRUE (monitored.fx.IsMonitorOn());

    // The removed signal rises from silence over 10 ms and then holds the hum and the band above 8 kHz.
    EXPECT_EQ (withMonitor.removed[0][0], 0.0f);
    const Signal removed = slice (withMonitor.removed[0], 24000);
    // The removed tones keep their input level although the output gain is -6 dB, so that gain
    // must not reach the monitor signal.
    for (int k = 1; k <= 3; ++k)
        EXPECT_NEAR (toneDb (removed, fs, 60 * k), toDb (0.1), 0.1) << k;
    EXPECT_NEAR (toneDb (removed, fs, 15000), toDb (0.1), 0.1);
    // Only the skirts of the band-passes on the hum.
    EXPECT_LT (toneDb (removed, fs, 1000), toDb (0.1) - 30);
    EXPECT_NEAR (toneDb (slice (withMonitor.processed[0], 24000), fs, 1000), toDb (0.1) - 6, 0.05);

    // Off again: the removed output fades out over 10 ms and is silent after.
    monitored.set (monitored.fx.monitor, 0);
    const auto off = monitored.run (slice (x, 0, 4800), 64);
    // The fade must begin from full level: a cut at the switch would leave the first 100 of its
    // 480 samples silent.
    EXPECT_GT (peak (slice (off.removed[0], 0, 100)), 0.05);
    EXPECT_EQ (peak (slice (off.removed[0], 480)), 0.0);
    EXPECT_FALSE (monitored.fx.IsMonitorOn());
}

TEST (HumBuzz, BandLimitAndGainChangesGlideOverTenMilliseconds)
{
    const double fs = 48000;
    Module m (fs, 1);
    const Signal x = noise (0.2, 9600);
    m.run (slice (x, 0, 4800));
    // The frequency is left at its default, which has to be 8000 Hz to match the reference filter
    // below.
    m.set (m.fx.bwLoEnable, 1);
    m.set (m.fx.gain, -12);
    const Signal y = m.run (slice (x, 4800), 256).processed[0];

    // The new low-pass starts from silence at the switch; the old path was a plain copy.
    auto reference = SosCascadeCreate (1, 5);
    SosCascadeLoadDouble (*reference, FilterBankLowpassSet (FilterBankFindFreqFirst (8000, fs)));
    Signal lp = slice (x, 4800);
    float* p = lp.data();
    SosCascadeProcess (*reference, &p, &p, lp.size());
    const double target = fromDb (-12);
    for (std::size_t i = 0; i < 480; i += 23)
    {
        // The share of the new setting grows in a straight line over 480 samples. At i = 230 it is
        // about 0.479, so the gain, heading for 0.251, has come down to about 0.641.
        const double g = static_cast<double> (i) / 480;
        const double filtered = (1 - g) * x[4800 + i] + g * lp[i];
        EXPECT_NEAR (y[i], filtered * (1 + g * (target - 1)), 1e-5) << i;
    }
    // From sample 480 on the dry path has no share left. The assertion ends the test at the first
    // mismatch rather than reporting hundreds of samples.
    for (std::size_t i = 480; i < y.size(); i += 7)
        ASSERT_NEAR (y[i], lp[i] * target, 1e-6) << i;
}

TEST (HumBuzz, HumAndBuzzSwitchesGlideOverTenMilliseconds)
{
    // Switched on while audio runs, the module does exactly what one notch and one comb do over their 10 ms glides.
    const double fs = 48000;
    const Signal x = harmonics (fs, 60, 3, 0.2, 9600) + noise (0.05, 9600);
    Module m (fs, 1);
    // Set well before the switch, so that turning the buzz removal on starts no frequency change
    // as well.
    m.set (m.fx.buzzFreq, 100);
    m.run (slice (x, 0, 4800));
    m.set (m.fx.humEnable, 1);
    m.set (m.fx.buzzEnable, 1);
    const Signal y = m.run (slice (x, 4800), 100).processed[0];

    auto notch = EqObjInterpCreate (EqType::Notch, 1);
    // The notch is put in its bypassed state with its parameters in place first; lifting the
    // bypass comes last, after the glide length of 480 samples is set, so the glide uses that
    // length. The values must equal the module's own defaults for hum.
    EqObjInterpSetBypass (*notch, true, false);
    EqObjInterpSetParams (*notch, { 48000, 60, 0.1f, 0, 1 }, false);
    EqObjInterpSetInterpLength (*notch, 480);
    EqObjInterpSetBypass (*notch, false, true);
    DeBuzzFx comb (48000, 1, DeBuzzFx::Mode::Removal);
    FxParamSetPending (comb.bypass, 1);
    FxParamSetPending (comb.frequency, 100);
    FxParamSetPending (comb.width, 40);
    Signal silence (1);
    float* s = silence.data();
    // One sample of silence makes the comb take up its pending values while bypassed, so lifting
    // the bypass afterwards counts as a switch during running audio.
    comb.Run (&s, &s, 1);
    FxParamSetPending (comb.bypass, 0);

    Signal expected = slice (x, 4800);
    float* p = expected.data();
    // Notch before comb, as in the module. Swapping them would change the rounding, and the
    // comparison below is exact.
    EqObjInterpProcess (*notch, &p, &p, expected.size());
    comb.Run (&p, &p, expected.size());
    EXPECT_EQ (y, expected);
}

TEST (HumBuzz, AfterSilenceEverySwitchGivesSilence)
{
    const double fs = 48000;
    Module m (fs, 2);
    FxParam* switches[] = { &m.fx.humEnable, &m.fx.buzzEnable, &m.fx.bwLoEnable, &m.fx.bwHiEnable, &m.fx.monitor };
    auto setAll = [&] (float on)
    {
        for (FxParam* p : switches)
            m.set (*p, on);
        m.set (m.fx.humHarmonics, on != 0 ? 10.0f : 1.0f);
    };
    setAll (1);
    m.set (m.fx.bwLoFreq, 2000);
    m.set (m.fx.bwHiFreq, 200);
    const Signal x = harmonics (fs, 60, 10, 0.1, 24000) + noise (0.2, 24000);
    m.run (x, 512);
    setAll (0);
    m.run (x, 512);
    // Two seconds of silence with everything switched off. Whatever a filter still held from the
    // loud signal would be heard when it is switched on again.
    m.run (Signal (96000), 512);

    setAll (1);
    const auto o = m.run (Signal (24000), 512);
    for (int c = 0; c < 2; ++c)
    {
        EXPECT_LT (peak (o.processed[c]), 1e-9);
        EXPECT_LT (peak (o.removed[c]), 1e-9);
    }
}

TEST (HumBuzz, OutputDoesNotDependOnTheHostBlockSize)
{
    const double fs = 44100;
    const Signal x = harmonics (fs, 50, 8, 0.05, 30000) + noise (0.1, 30000);
    auto render = [&] (std::size_t block)
    {
        Module m (fs, 2);
        m.set (m.fx.humEnable, 1);
        m.set (m.fx.humHarmonics, 4);
        m.set (m.fx.buzzEnable, 1);
        m.set (m.fx.bwHiEnable, 1);
        m.set (m.fx.bwHiFreq, 60);
        m.set (m.fx.monitor, 1);
        Signal all;
        auto keep = [&all] (const Module::Output& o)
        {
            // Keeps the processed sound of one channel and the removed sound of the other, so both
            // outputs and both channels take part in the comparison.
            all.insert (all.end(), o.processed[1].begin(), o.processed[1].end());
            all.insert (all.end(), o.removed[0].begin(), o.removed[0].end());
        };
        // Each run call ends with a short block if needed, so the next settings arrive at samples
        // 10000 and 20000 for every block size. With 441 the first part is 22 full blocks and one
        // of 298.
        keep (m.run ({ slice (x, 0, 10000), slice (x, 0, 10000) }, block));
        // Changes handed over at the same sample in every run. (Values handed over during a monitor switch wait
        // for the block after it, so that switch comes on its own.)
        m.set (m.fx.humHarmonics, 7);
        m.set (m.fx.buzzFreq, 55);
        m.set (m.fx.bwLoEnable, 1);
        m.set (m.fx.gain, 3);
        keep (m.run ({ slice (x, 10000, 10000), slice (x, 10000, 10000) }, block));
        m.set (m.fx.monitor, 0);
        keep (m.run ({ slice (x, 20000), slice (x, 20000) }, block));
        return all;
    };
    const Signal expected = render (10000);
    for (const std::size_t block : { 1u, 7u, 64u, 441u, 512u, 1000u })
        EXPECT_EQ (render (block), expected) << block;
}

namespace
{
// Kept outside the test because the hook is a plain function, which can't capture a local counter.
int allocations = 0;

void* countingAllocate (std::size_t size)
{
    ++allocations;
    return std::malloc (size);
}
} // namespace

TEST (HumBuzz, NothingIsAllocatedWhileProcessingOrSwitching)
{
    const double fs = 48000;
    Module m (fs, 2);
    const Signal x = noise (0.1, 2000);
    const std::vector<Signal> in { x, x };
    std::vector<Signal> out = in, removed = in;
    auto block = [&]
    {
        float* ptr[4] = { out[0].data(), out[1].data(), removed[0].data(), removed[1].data() };
        m.fx.Run (ptr, ptr, out[0].size());
    };
    // Runs once before counting starts, so work done on the very first block is left out.
    block();

    memHooks.primary.allocate = countingAllocate;
    {
        // Proves that the hook is really in use: without this, a count of zero at the end could
        // just mean that nothing was being counted.
        const Buffer<float> probe (4);
        ASSERT_EQ (allocations, 1);
    }
    allocations = 0;
    FxParam* switches[] = { &m.fx.monitor,    &m.fx.humEnable,  &m.fx.buzzEnable,
                            &m.fx.bwLoEnable, &m.fx.bwHiEnable, &m.fx.humHarmonics };
    for (int round = 0; round < 3; ++round)
        for (FxParam* p : switches)
        {
            // Over the three rounds a switch goes on, off, on, while the harmonics go 2, 5, 8, so
            // notches are added while audio runs.
            FxParamSetPending (*p, p == &m.fx.humHarmonics ? 2.0f + round * 3 : (round + 1) % 2);
            FxParamSetPending (m.fx.humFreq, 50.0f + round * 5);
            FxParamSetPending (m.fx.buzzFreq, 40.0f + round * 20);
            FxParamSetPending (m.fx.bwLoFreq, 3000.0f + round * 1000);
            FxParamSetPending (m.fx.gain, -3.0f * round);
            // Two blocks, because values handed over during a monitor switch are taken up in the
            // block after it. Each holds 2000 samples, longer than a 480-sample glide.
            block();
            block();
        }
    // Cleared before the check, so that later allocations elsewhere are not counted.
    memHooks.primary.allocate = nullptr;
    EXPECT_EQ (allocations, 0);
}

TEST (HumBuzz, StaysBoundedUnderRandomAutomation)
{
    // Every setting moved at random, in blocks of random length, while noise plays: nothing may blow up or stick.
    const double fs = 44100;
    Module m (fs, 2);
    FxParam* params[] = { &m.fx.monitor,      &m.fx.humEnable,  &m.fx.gain,       &m.fx.monGain,   &m.fx.humFreq,
                          &m.fx.humHarmonics, &m.fx.humWidth,   &m.fx.buzzEnable, &m.fx.buzzFreq,  &m.fx.buzzWidth,
                          &m.fx.bwLoFreq,     &m.fx.bwLoEnable, &m.fx.bwHiFreq,   &m.fx.bwHiEnable };
    // A fixed start value gives the same sequence on every run, so a failure can be repeated.
    std::uint64_t state = 12345;
    auto next = [&state]
    {
        state = state * 6364136223846793005u + 1442695040888963407u;
        // The top 53 bits divided by 2 to the power 53 give a value from 0 up to but not including
        // 1, which a double holds exactly.
        return static_cast<double> (state >> 11) / 9007199254740992.0;
    };
    const Signal x = noise (0.2, 20000, 3);
    double largest = 0;
    for (int block = 0; block < 1500; ++block)
    {
        // The factor must equal the number of entries in params; as next() stays below 1, the
        // index runs from 0 to 13.
        FxParam& p = *params[static_cast<int> (next() * 14)];
        FxParamSetPending (p, static_cast<float> (p.minimum + next() * (p.maximum - p.minimum)));
        // Gives 1 to 900 samples, so blocks both shorter and longer than a 441-sample glide occur.
        const auto n = static_cast<std::size_t> (1 + next() * 900);
        const auto o = m.run ({ slice (x, 0, n), slice (x, 5000, n) });
        for (int c = 0; c < 2; ++c)
            largest = std::max ({ largest, peak (o.processed[c]), peak (o.removed[c]) });
    }
    // Noise peaks near 0.6, the gains reach +12 dB, and the removed sum adds the band, hum and buzz parts.
    EXPECT_LT (largest, 0.6 * 4 * 3);

    // Back to the defaults, it passes the input untouched again.
    for (FxParam* p : params)
        FxParamSetPending (*p, p->defaultValue);
    // This run lets the glides back to the defaults finish; the exact comparison starts with the
    // next one.
    m.run (x);
    const auto o = m.run ({ x, x });
    EXPECT_EQ (o.processed[0], x);
    EXPECT_EQ (peak (o.removed[1]), 0.0);
}

TEST (HumBuzz, NonFiniteSettingsChangeNothing)
{
    const double fs = 48000;
    Module a (fs, 1), b (fs, 1);
    for (Module* m : { &a, &b })
    {
        m->set (m->fx.humEnable, 1);
        m->set (m->fx.humHarmonics, 3);
        m->set (m->fx.bwLoEnable, 1);
    }
    const Signal x = noise (0.1, 4800);
    a.run (x);
    b.run (x);
    // NaN goes to one twin only. If a single one got into a filter, its output would no longer
    // equal the other's.
    for (FxParam* p : { &b.fx.humFreq, &b.fx.humHarmonics, &b.fx.humWidth, &b.fx.buzzFreq, &b.fx.buzzWidth,
                        &b.fx.bwLoFreq, &b.fx.bwHiFreq, &b.fx.gain })
        b.set (*p, NAN);
    EXPECT_EQ (b.run (x).processed[0], a.run (x).processed[0]);

    // An infinity is clamped to the end of the range, like any other value beyond it.
    b.set (b.fx.bwLoFreq, INFINITY);
    b.set (b.fx.humHarmonics, -INFINITY);
    // The run takes up the pending values; the clamped results can be read from the parameters
    // after it.
    const Signal y = b.run (x).processed[0];
    EXPECT_LT (peak (y), 1.0);
    EXPECT_EQ (b.fx.bwLoFreq.value, 20000.0f);
    EXPECT_EQ (b.fx.humHarmonics.value, 1.0f);
}
