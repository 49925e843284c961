/*
 * Runs signals through a hosted plug-in and turns settings written as text into parameter values.
 * A delay is measured by sending a built signal through the block loop on the audio thread and
 * matching the output against the input. A setting is split at its equals sign, looked up by name,
 * then set as a switch or searched for by the number shown.
 */
#include "Listening.h"

#include "tests/support/BurstLag.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

Signal played (RawPlugIn& plugIn, HostAudioThread& audio, const Signal& in, int channels, int blockSize)
{
    Signal out (in.size());
    // `out` is captured by reference and returned below, so this relies on `run` coming back only
    // once the whole loop is done.
    audio.run (
        [&]
        {
            std::vector<Signal> buffers (static_cast<std::size_t> (channels),
                                         Signal (static_cast<std::size_t> (blockSize)));
            std::vector<float*> pointers;
            for (auto& buffer : buffers)
                pointers.push_back (buffer.data());
            const auto block = static_cast<std::size_t> (blockSize);
            for (std::size_t at = 0; at < in.size(); at += block)
            {
                // The last block may be short: 54848 samples in blocks of 512 make 107 full blocks
                // and one of 64.
                const std::size_t n = std::min (block, in.size() - at);
                // The plug-in writes its output over these buffers, so every channel is filled
                // again from `in` for each block.
                for (auto& buffer : buffers)
                    std::copy (in.begin() + static_cast<long> (at), in.begin() + static_cast<long> (at + n),
                               buffer.begin());
                plugIn.process (pointers.data(), static_cast<int> (n));
                std::copy (buffers[0].begin(), buffers[0].begin() + static_cast<long> (n),
                           out.begin() + static_cast<long> (at));
            }
        });
    return out;
}

int measuredDelay (RawPlugIn& plugIn, HostAudioThread& audio, double rate, int channels, int blockSize)
{
    constexpr int burst = 2048;
    const auto silence = static_cast<std::size_t> (rate);
    const int maxLag = static_cast<int> (rate / 10.0);
    // The zeros after the burst leave room for the longest lag: at 48 kHz, 4800 samples, so a
    // burst that late still comes out whole.
    Signal in (silence + burst + static_cast<std::size_t> (maxLag), 0.0f);
    const Signal noiseBurst = noise (0.06, burst, 12);
    std::copy (noiseBurst.begin(), noiseBurst.end(), in.begin() + static_cast<long> (silence));
    const Signal out = played (plugIn, audio, in, channels, blockSize);
    return burstLag (in.data() + silence, burst, out.data() + silence, maxLag);
}

bool setToNumber (RawPlugIn& plugIn, int index, double number)
{
    const auto shown = [&] { return std::strtod (plugIn.shownText (index).c_str(), nullptr); };
    // The tolerance grows with numbers above 1: for 60 it is 0.06, for 0.5 it stays 0.001.
    const double tolerance = 1e-3 * std::max (1.0, std::fabs (number));
    double low = 0.0, high = 1.0;
    for (int i = 0; i < 40; ++i)
    {
        const double middle = 0.5 * (low + high);
        plugIn.setValue (index, middle);
        const double value = shown();
        if (std::fabs (value - number) <= tolerance)
            return true;
        (value < number ? low : high) = middle;
    }
    // Halving only closes in on the ends without setting them, so they are tried by themselves.
    // When they fail too, the parameter is left at 1.0.
    for (const double end : { 0.0, 1.0 })
    {
        plugIn.setValue (index, end);
        if (std::fabs (shown() - number) <= tolerance)
            return true;
    }
    return false;
}

int indexOf (RawPlugIn& plugIn, const std::string& setting)
{
    const auto equals = setting.find ('=');
    return equals == std::string::npos ? -1 : plugIn.findParameter (setting.substr (0, equals));
}

bool applySetting (RawPlugIn& plugIn, const std::string& setting)
{
    const int index = indexOf (plugIn, setting);
    if (index < 0)
        return false;
    // An index was found, so the setting does contain an equals sign.
    const std::string value = setting.substr (setting.find ('=') + 1);
    if (value == "On" || value == "Off")
    {
        plugIn.setValue (index, value == "On" ? 1.0 : 0.0);
        return true;
    }
    return setToNumber (plugIn, index, std::strtod (value.c_str(), nullptr));
}
