// Measures what the restoration chain and each of its modules cost, as multiples of real time, in stereo at 48 and
// 192 kHz; the costliest 128-sample blocks as shares of their duration; and the memory an instance holds.
// A benchmark, not a test: it prints figures and judges nothing.
//
//   purlane_bench [seconds of audio, default 10] [runs, default 3: each figure the best of them]
//   purlane_bench --programme FILE.wav RATE SECONDS   writes the programme it measures with, for other processors

#include "dsp/DataChannel.h"
#include "dsp/TsfxC.h"
#include "platform/Clock.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <utility>
#include <vector>

namespace
{
struct Setting
{
    int index;
    float value;
};

struct Configuration
{
    const char* name;
    std::vector<Setting> settings;
};

const std::vector<Setting> humOn = { { Param::HumModule, 1 }, { Param::HumEnable, 1 }, { Param::HumHarmonics, 5 } };
const std::vector<Setting> declickOn = { { Param::ClickModule, 1 }, { Param::ClickEnable, 1 } };
const std::vector<Setting> decrackleOn = { { Param::ClickModule, 1 }, { Param::CrackEnable, 1 } };
const std::vector<Setting> denoiseOn = { { Param::NoiseModule, 1 }, { Param::NoiseAmount, 24 } };
const std::vector<Setting> gateOn = { { Param::GateModule, 1 }, { Param::GateLook, 1 } };

std::vector<Setting> join (std::initializer_list<const std::vector<Setting>*> parts)
{
    std::vector<Setting> all;
    for (const auto* part : parts)
        all.insert (all.end(), part->begin(), part->end());
    return all;
}

/// Bytes that went through the allocation hooks.
std::size_t& allocatedBytes()
{
    static std::size_t bytes = 0;
    return bytes;
}

void countAllocations()
{
    memHooks.primary.allocate = [] (std::size_t size)
    {
        allocatedBytes() += size;
        return std::malloc (size);
    };
    memHooks.primary.free = [] (void* memory) { std::free (memory); };
}

/// Programme: broadband noise, hum on 50 Hz, and a click now and then.
std::vector<float> programme (float rate, std::size_t n, unsigned seed)
{
    std::vector<float> x (n);
    std::uint32_t state = seed;
    for (std::size_t i = 0; i < n; ++i)
    {
        state = state * 1664525u + 1013904223u;
        const float white = static_cast<float> (state >> 8) / 16777216.0f - 0.5f;
        x[i] =
            0.05f * white + 0.1f * static_cast<float> (std::sin (6.283185307 * 50.0 * static_cast<double> (i) / rate));
        if (i % 9973 == 0)
            x[i] += 0.6f;
    }
    return x;
}

struct Instance
{
    Instance (float rate, const Configuration& configuration)
    {
        const std::size_t before = allocatedBytes();
        host = std::make_unique<TsRestC>();
        auto context = host->NewContext();
        context->sampRate = rate;
        static_cast<TsRestContext&> (*context).productCode = ProductCode::Suite;
        host->CreateEffect (context);
        for (const Setting& s : configuration.settings)
            host->GetParam (s.index)->SetValue (s.value);
        bytes = allocatedBytes() - before;
    }

    void process (std::vector<float>& left, std::vector<float>& right, std::size_t from, std::size_t n)
    {
        float* channels[] = { left.data() + from, right.data() + from };
        host->Process (channels, channels, n, 2);
    }

    std::unique_ptr<TsRestC> host;
    std::size_t bytes = 0;
};

enum class Input
{
    Programme,
    Silence,
    DenormalTail // a signal that has decayed below the smallest normal number
};

double realTimeMultiple (float rate, const Configuration& configuration, double seconds, int runs,
                         Input input = Input::Programme)
{
    const auto n = static_cast<std::size_t> (seconds * rate);
    std::vector<float> left = programme (rate, n, 1), right = programme (rate, n, 2);
    if (input != Input::Programme)
        for (std::size_t i = 0; i < n; ++i)
        {
            const float scale = input == Input::Silence ? 0.0f : 1e-37f;
            left[i] *= scale;
            right[i] *= scale;
        }
    double least = 1e30;
    for (int run = 0; run < runs; ++run)
    {
        std::vector<float> l = left, r = right;
        Instance instance (rate, configuration);
        constexpr std::size_t block = 512;
        const double start = ClockSeconds();
        for (std::size_t i = 0; i < n; i += block)
            instance.process (l, r, i, std::min (block, n - i));
        least = std::min (least, ClockSeconds() - start);
    }
    return seconds / least;
}

/// What runs besides the configuration's parameters.
struct Extras
{
    bool humDisplay; // the hum display's analyser, fed before the filters
    bool learn;      // a noise learn that completes during the run, as it would in use
};

struct BlockCosts
{
    double typicalSecond; // the median over the seconds of each second's costliest block
    double costliest;     // the costliest block of all
};

/// 128-sample stereo blocks, each one's cost as a share of its duration: the median of each second's costliest
/// block says what a host at a small buffer meets every second; the costliest of all catches what happens once.
BlockCosts blockCosts (float rate, const Configuration& configuration, double seconds, Extras extras)
{
    constexpr std::size_t block = 128;
    const auto perSecond = static_cast<std::size_t> (rate) / block;
    const std::size_t secondsMeasured = std::max<std::size_t> (1, static_cast<std::size_t> (seconds));
    const std::size_t n = secondsMeasured * perSecond * block;
    std::vector<float> left = programme (rate, n, 1), right = programme (rate, n, 2);
    Instance instance (rate, configuration);
    if (extras.learn)
    {
        instance.host->GetParam (Param::NoiseLearnTime)->SetValue (4);
        instance.host->GetParam (Param::NoiseLearn)->SetValue (1);
    }
    if (extras.humDisplay)
        instance.host->Dispatcher (Request::SetHumSpect, 1, 1, nullptr, nullptr);

    const double duration = static_cast<double> (block) / rate;
    std::vector<double> worst (secondsMeasured, 0.0);
    for (std::size_t b = 0; b < n / block; ++b)
    {
        const double start = ClockSeconds();
        instance.process (left, right, b * block, block);
        double& second = worst[b / perSecond];
        second = std::max (second, (ClockSeconds() - start) / duration);
    }
    const double costliest = *std::max_element (worst.begin(), worst.end());
    std::nth_element (worst.begin(), worst.begin() + static_cast<std::ptrdiff_t> (worst.size() / 2), worst.end());
    return { worst[worst.size() / 2], costliest };
}
} // namespace

/// Stereo, 32-bit float.
bool writeWav (const char* path, float rate, double seconds)
{
    const auto n = static_cast<std::size_t> (seconds * rate);
    const std::vector<float> left = programme (rate, n, 1), right = programme (rate, n, 2);
    std::FILE* file = std::fopen (path, "wb");
    if (file == nullptr)
        return false;

    const auto dataBytes = static_cast<std::uint32_t> (n * 2 * sizeof (float));
    const auto sampleRate = static_cast<std::uint32_t> (rate);
    const auto put32 = [file] (std::uint32_t v) { std::fwrite (&v, 4, 1, file); };
    const auto put16 = [file] (std::uint16_t v) { std::fwrite (&v, 2, 1, file); };
    std::fwrite ("RIFF", 1, 4, file);
    put32 (36 + dataBytes);
    std::fwrite ("WAVEfmt ", 1, 8, file);
    put32 (16);
    put16 (3); // IEEE float
    put16 (2);
    put32 (sampleRate);
    put32 (sampleRate * 8);
    put16 (8);
    put16 (32);
    std::fwrite ("data", 1, 4, file);
    put32 (dataBytes);
    for (std::size_t i = 0; i < n; ++i)
    {
        const float frame[] = { left[i], right[i] };
        std::fwrite (frame, sizeof (float), 2, file);
    }
    return std::fclose (file) == 0;
}

int main (int argc, char** argv)
{
    if (argc == 5 && std::strcmp (argv[1], "--programme") == 0)
        return writeWav (argv[2], static_cast<float> (std::atof (argv[3])), std::atof (argv[4])) ? 0 : 1;

    const double seconds = argc > 1 ? std::atof (argv[1]) : 10.0;
    const int runs = argc > 2 ? std::max (1, std::atoi (argv[2])) : 3;
    countAllocations();

    const std::vector<Configuration> configurations = {
        { "chain (all modules)", join ({ &humOn, &declickOn, &decrackleOn, &denoiseOn, &gateOn }) },
        { "hum, 5 harmonics", humOn },
        { "declick", declickOn },
        { "decrackle", decrackleOn },
        { "denoise", denoiseOn },
        { "gate", gateOn },
        { "chain, all modules off", {} },
    };

    std::printf ("%-26s %14s %14s\n", "stereo", "48 kHz", "192 kHz");
    for (const Configuration& configuration : configurations)
        std::printf ("%-26s %12.1fx %12.1fx\n", configuration.name,
                     realTimeMultiple (48000.0f, configuration, seconds, runs),
                     realTimeMultiple (192000.0f, configuration, seconds, runs));
    // Programme, silence and a denormal tail in turn within each run, so that a change in the machine's load does
    // not fall on one of them.
    const std::pair<const char*, Input> inputs[] = { { "chain on programme", Input::Programme },
                                                     { "chain on silence", Input::Silence },
                                                     { "chain on a denormal tail", Input::DenormalTail } };
    double best[3][2] = {};
    for (int run = 0; run < runs; ++run)
        for (int i = 0; i < 3; ++i)
            for (int r = 0; r < 2; ++r)
                best[i][r] =
                    std::max (best[i][r], realTimeMultiple (r == 0 ? 48000.0f : 192000.0f, configurations.front(),
                                                            seconds, 1, inputs[i].second));
    for (int i = 0; i < 3; ++i)
        std::printf ("%-26s %12.1fx %12.1fx\n", inputs[i].first, best[i][0], best[i][1]);

    // The suite as a new instance has it: its Default preset switches the hum and click modules on, neither the
    // hum filters nor the declicker or decrackler, and the editor starts the hum display's analyser.
    const Configuration asCreated { "as created", { { Param::HumModule, 1 }, { Param::ClickModule, 1 } } };
    const struct
    {
        const char* name;
        const Configuration& configuration;
        Extras extras;
        double target48, target192; // the most a second's costliest block may take, 0 for none
    } blockRows[] = {
        { "as created", asCreated, { true, false }, 0.15, 0.15 },
        { "all modules on", configurations.front(), { true, false }, 0.15, 0.5 },
        { "all on, a learn completing", configurations.front(), { true, true }, 0, 0 },
    };
    std::printf ("\n128-sample stereo blocks over %.0f s, as a share of their duration: the median of each second's "
                 "costliest block (its target), and the costliest block of all\n",
                 std::max (1.0, std::floor (seconds)));
    std::printf ("%-28s %24s %24s\n", "", "48 kHz", "192 kHz");
    for (const auto& row : blockRows)
    {
        std::printf ("%-28s", row.name);
        for (const float rate : { 48000.0f, 192000.0f })
        {
            BlockCosts best { 1e30, 1e30 };
            for (int run = 0; run < runs; ++run)
            {
                const BlockCosts costs = blockCosts (rate, row.configuration, seconds, row.extras);
                best = { std::min (best.typicalSecond, costs.typicalSecond),
                         std::min (best.costliest, costs.costliest) };
            }
            const double target = rate == 48000.0f ? row.target48 : row.target192;
            char typical[32];
            if (target > 0)
                std::snprintf (typical, sizeof typical, "%.3f (<= %.2f)", best.typicalSecond, target);
            else
                std::snprintf (typical, sizeof typical, "%.3f", best.typicalSecond);
            std::printf (" %16s %7.3f", typical, best.costliest);
        }
        std::printf ("\n");
    }
    for (const float rate : { 48000.0f, 192000.0f })
        std::printf ("an instance at %3.0f kHz holds %.2f MB\n", rate / 1000.0,
                     static_cast<double> (Instance (rate, configurations.front()).bytes) / (1024.0 * 1024.0));
    return 0;
}
