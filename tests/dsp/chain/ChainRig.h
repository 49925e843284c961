// A restoration container set up as a processor would, with helpers to stream audio through it.
#pragma once

#include "dsp/TsfxC.h"
#include "dsp/chain/RestFx.h"

#include "tests/support/Signals.h"

#include <algorithm>
#include <memory>
#include <vector>

using Channels = std::vector<Signal>;

// Builds the host and its effect in the constructor, so a test can set parameters and run at once.
// State carries over from one run to the next, as in a continuous stream.
struct ChainRig
{
    explicit ChainRig (float sampleRate, int numChannels = 2, int productCode = ProductCode::Suite)
        : rate (sampleRate), channels (numChannels)
    {
        auto context = host.NewContext();
        context->sampRate = rate;
        context->numIn = context->numOut = channels;
        // The product code must be in the context before CreateEffect consumes it.
        static_cast<TsRestContext&> (*context).productCode = productCode;
        created = host.CreateEffect (context);
    }

    void set (int index, float value) { host.GetParam (index)->SetValue (value); }
    float get (int index) const { return host.GetParam (index)->GetValue(); }

    /// Processes the signals in place, in host blocks of `block` samples.
    Channels run (Channels x, std::size_t block = 512)
    {
        // The first signal sets the length for both channels, so the second must be at least as
        // long.
        const std::size_t length = x[0].size();
        for (std::size_t i = 0; i < length; i += block)
        {
            // The last block may be short: 1000 samples in blocks of 512 give 512 and 488.
            const std::size_t n = std::min (block, length - i);
            float* pointers[2] = {};
            for (int c = 0; c < channels; ++c)
                pointers[c] = x[static_cast<std::size_t> (c)].data() + i;
            host.Process (pointers, pointers, n, channels);
        }
        return x;
    }

    Channels run (const Signal& x, std::size_t block = 512) { return run (Channels (channels, x), block); }

    /// Seconds of silence, so that crossfades end and pending values arrive.
    void settle (double seconds = 0.05) { run (Signal (samples (seconds))); }

    // Truncates: 0.0005 s at 44100 Hz is 22.05, hence 22 samples.
    std::size_t samples (double seconds) const { return static_cast<std::size_t> (seconds * rate); }

    std::vector<FxEvent> events (int request, int channel = 0)
    {
        std::vector<FxEvent> all (8000);
        // Goes in as the room in the buffer and comes back as the number of events; a negative
        // count gives an empty list.
        int count = static_cast<int> (all.size());
        host.Dispatcher (request, channel, 0, all.data(), &count);
        all.resize (static_cast<std::size_t> (std::max (count, 0)));
        return all;
    }

    float rate;
    int channels;
    TsRestC host;
    bool created = false;
};
