// manual-measure: what a setting does to a damaged recording whose clean original is known, through the same
// restoration container that every product runs. It backs the starting settings that the user manual gives.
//
//   manual-measure [--clicks POSITIONS.txt] RATE CLEAN.f32 DAMAGED.f32 QUIET_SECONDS "LABEL|Name=value;..." ...
//
// Both files are raw mono 32-bit floats at RATE; the damaged one is the clean one plus damage, and its first
// QUIET_SECONDS hold damage alone. Values are texts as the editor shows them ("Hard", "30 ms", "200 msec").
// "Noise learn=On" learns the noise floor from the quiet start before the whole file is processed, as the editor
// would, and writes it into the floor parameters. For each setting one line:
//
//   LABEL  removed R dB  voice V dB  latency L samples
//
// R: how far the level between words (where the clean original is silent) fell.
// V: the error against the clean original while the voice speaks, relative to the voice, with the damage left
//    between words taken out: how far below the voice the harm to it lies. Lower is cleaner.
// With --clicks, a text file of the sample positions where clicks were added, R is instead how far the damage
// within 2 ms of the clicks fell, V counts only the voice more than 10 ms from any click, and the line ends with
// the number of clicks whose peak fell by more than 10 dB.
// With MANUAL_MEASURE_OUT set to a folder, each restored clip is also written there as LABEL.f32.
#include "dsp/DataChannel.h"
#include "dsp/Param.h"
#include "dsp/TsfxC.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

namespace
{
using Signal = std::vector<float>;
constexpr std::size_t blockSize = 512;

bool readFloats (const char* path, Signal& out)
{
    std::ifstream file (path, std::ios::binary);
    if (!file)
        return false;
    file.seekg (0, std::ios::end);
    out.resize (static_cast<std::size_t> (file.tellg()) / sizeof (float));
    file.seekg (0);
    file.read (reinterpret_cast<char*> (out.data()), static_cast<std::streamsize> (out.size() * sizeof (float)));
    return static_cast<bool> (file);
}

int findParam (TsfxC& host, const std::string& name)
{
    char buffer[paramTextSize];
    for (int i = 0; i < host.GetNumParams(); ++i)
    {
        host.GetParam (i)->GetName (buffer);
        if (name == buffer)
            return i;
    }
    return -1;
}

void run (TsfxC& host, Signal& x)
{
    for (std::size_t i = 0; i < x.size(); i += blockSize)
    {
        float* channel[1] = { x.data() + i };
        host.Process (channel, channel, std::min (blockSize, x.size() - i), 1);
    }
}

struct Setting
{
    std::string label;
    std::vector<std::pair<int, std::string>> values;
    bool learn = false;
};

bool parseSetting (TsfxC& host, const std::string& text, Setting& setting)
{
    const auto bar = text.find ('|');
    setting.label = text.substr (0, bar);
    std::string rest = bar == std::string::npos ? "" : text.substr (bar + 1);
    while (!rest.empty())
    {
        const auto end = rest.find (';');
        const std::string item = rest.substr (0, end);
        rest = end == std::string::npos ? "" : rest.substr (end + 1);
        const auto equals = item.find ('=');
        const int index = findParam (host, item.substr (0, equals));
        if (equals == std::string::npos || index < 0)
        {
            std::fprintf (stderr, "manual-measure: no parameter in '%s'\n", item.c_str());
            return false;
        }
        if (index == Param::NoiseLearn)
            setting.learn = true;
        else
            setting.values.emplace_back (index, item.substr (equals + 1));
    }
    return true;
}

/// The damaged clip restored with `setting`, aligned with the original.
bool restore (float rate, const Signal& damaged, std::size_t quiet, const std::string& text, std::string& label,
              Signal& out, int& latencySamples)
{
    TsRestC host;
    auto context = host.NewContext();
    context->sampRate = rate;
    context->numIn = context->numOut = 1;
    static_cast<TsRestContext&> (*context).productCode = ProductCode::Suite;
    if (!host.CreateEffect (context))
        return false;
    Setting setting;
    if (!parseSetting (host, text, setting))
        return false;
    label = setting.label;
    for (const auto& [index, value] : setting.values)
        host.GetParam (index)->SetValue (host.GetParam (index)->ParseText (value.c_str()));

    if (setting.learn)
    {
        host.GetParam (Param::NoiseLearnTime)->SetValue (host.GetParam (Param::NoiseLearnTime)->ParseText ("Manual"));
        host.GetParam (Param::NoiseLearn)->SetValue (1.0f);
        Signal start (damaged.begin(), damaged.begin() + static_cast<std::ptrdiff_t> (quiet));
        run (host, start);
        host.GetParam (Param::NoiseLearn)->SetValue (0.0f);
        Signal nothing (blockSize);
        run (host, nothing);
        int complete = 0;
        host.Dispatcher (Request::LearnComplete, 0, 0, &complete, nullptr);
        if (complete == 0)
        {
            std::fprintf (stderr, "manual-measure: the learn did not complete\n");
            return false;
        }
        for (int band = 0; band < numFloorValues; ++band)
            host.GetParam (Param::FloorLeft + band)->SetValue (host.GetLearnedFloor (band));
        host.Reset();
    }

    latencySamples = host.GetLatency();
    const auto latency = static_cast<std::size_t> (latencySamples);
    out = damaged;
    out.resize (damaged.size() + latency, 0.0f);
    run (host, out);
    out.erase (out.begin(), out.begin() + static_cast<std::ptrdiff_t> (latency));
    return true;
}

/// The clicks whose peak error within 2 ms fell by more than 10 dB.
int repaired (const Signal& clean, const Signal& damaged, const Signal& out, const std::vector<std::size_t>& clicks,
              float rate)
{
    const auto near = static_cast<std::size_t> (0.002f * rate);
    int count = 0;
    for (const std::size_t at : clicks)
    {
        double before = 0.0, after = 0.0;
        for (std::size_t k = at > near ? at - near : 0; k < std::min (clean.size(), at + near); ++k)
        {
            before = std::max (before, std::fabs (static_cast<double> (damaged[k]) - clean[k]));
            after = std::max (after, std::fabs (static_cast<double> (out[k]) - clean[k]));
        }
        count += after < before * 0.316 ? 1 : 0;
    }
    return count;
}

double db (double power) { return 10.0 * std::log10 (std::max (power, 1e-30)); }
} // namespace

int main (int argc, char* argv[])
{
    std::vector<char> nearClick; // by sample: 1 within 2 ms of a click, 2 within 10 ms
    std::vector<std::size_t> clickAt;
    const char* clickFile = nullptr;
    if (argc > 2 && std::strcmp (argv[1], "--clicks") == 0)
        clickFile = argv[2], argc -= 2, argv += 2;
    if (argc < 6)
    {
        std::fprintf (stderr, "usage: manual-measure RATE CLEAN.f32 DAMAGED.f32 QUIET_SECONDS SETTING...\n");
        return 2;
    }
    const auto rate = static_cast<float> (std::atof (argv[1]));
    Signal clean, damaged;
    if (!readFloats (argv[2], clean) || !readFloats (argv[3], damaged) || clean.size() != damaged.size())
    {
        std::fprintf (stderr, "manual-measure: the two files must exist and be of one length\n");
        return 1;
    }
    const auto quiet = static_cast<std::size_t> (std::atof (argv[4]) * rate);
    if (clickFile != nullptr)
    {
        std::ifstream positions (clickFile);
        if (!positions)
        {
            std::fprintf (stderr, "manual-measure: cannot read %s\n", clickFile);
            return 1;
        }
        nearClick.assign (clean.size(), 0);
        for (long at; positions >> at;)
            if (at >= 0 && at < static_cast<long> (clean.size()))
                clickAt.push_back (static_cast<std::size_t> (at));
        const auto near = static_cast<long> (0.002f * rate), around = static_cast<long> (0.01f * rate);
        for (const std::size_t start : clickAt)
            for (long at = static_cast<long> (start), k = std::max (0L, at - around); k < std::min (static_cast<long> (clean.size()), at + around); ++k)
                nearClick[static_cast<std::size_t> (k)] =
                    std::max (nearClick[static_cast<std::size_t> (k)], static_cast<char> (k >= at - near && k < at + near ? 1 : 2));
    }

    // 20 ms frames; the voice speaks where the original is within 30 dB of its loudest frame, and is silent
    // where it lies 70 dB below it. The quiet start, used for learning, counts in neither.
    const std::size_t frame = static_cast<std::size_t> (0.02f * rate);
    std::vector<double> energy;
    for (std::size_t i = 0; i + frame <= clean.size(); i += frame)
    {
        double sum = 0.0;
        for (std::size_t k = i; k < i + frame; ++k)
            sum += static_cast<double> (clean[k]) * clean[k];
        energy.push_back (sum / static_cast<double> (frame));
    }
    const double loudest = *std::max_element (energy.begin(), energy.end());

    for (int a = 5; a < argc; ++a)
    {
        std::string label;
        Signal out;
        int latency = 0;
        if (!restore (rate, damaged, quiet, argv[a], label, out, latency))
            return 1;
        if (const char* folder = std::getenv ("MANUAL_MEASURE_OUT"))
            std::ofstream (std::string (folder) + "/" + label + ".f32", std::ios::binary)
                .write (reinterpret_cast<const char*> (out.data()), static_cast<std::streamsize> (out.size() * sizeof (float)));
        double voice = 0.0, error = 0.0, gapsIn = 0.0, gapsOut = 0.0, clicksIn = 0.0, clicksOut = 0.0;
        std::size_t voiceCount = 0, gapCount = 0;
        for (std::size_t f = quiet / frame + 1; f < energy.size(); ++f)
        {
            const bool speaks = energy[f] > loudest * 1e-3, silent = energy[f] < loudest * 1e-7;
            for (std::size_t k = f * frame; k < (f + 1) * frame; ++k)
            {
                const double e = static_cast<double> (out[k]) - clean[k];
                if (!nearClick.empty() && nearClick[k] != 0)
                {
                    const double d = static_cast<double> (damaged[k]) - clean[k];
                    if (nearClick[k] == 1)
                        clicksIn += d * d, clicksOut += e * e;
                    continue;
                }
                if (speaks)
                    voice += static_cast<double> (clean[k]) * clean[k], error += e * e, ++voiceCount;
                else if (silent)
                    gapsIn += static_cast<double> (damaged[k]) * damaged[k],
                        gapsOut += static_cast<double> (out[k]) * out[k], ++gapCount;
            }
        }
        if (voiceCount == 0 || gapCount == 0)
        {
            std::fprintf (stderr, "manual-measure: the original needs both speech and silence\n");
            return 1;
        }
        const double leftOver = gapsOut / static_cast<double> (gapCount);
        const double harm = std::max (error / static_cast<double> (voiceCount) - leftOver, 1e-30);
        const double removed = nearClick.empty() ? db (gapsIn) - db (gapsOut) : db (clicksIn) - db (clicksOut);
        std::printf ("%-28s removed %5.1f dB  voice %6.1f dB  latency %d samples", label.c_str(), removed,
                     db (harm) - db (voice / static_cast<double> (voiceCount)), latency);
        if (!clickAt.empty())
            std::printf ("  repaired %d of %d", repaired (clean, damaged, out, clickAt, rate),
                         static_cast<int> (clickAt.size()));
        std::printf ("\n");
    }
    return 0;
}
