// The delay that a processor puts on its audio, measured as a listener would hear it: how many samples after it
// went in a burst of noise comes out.
#pragma once

#include "tests/support/BurstLag.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <algorithm>
#include <vector>

/// For a stereo processor prepared at 48 kHz in blocks of 512: the lag at which the output matches the burst best,
/// within about 8000 samples; -1 when nothing comes out. A second of silence goes first, so that the crossfades of
/// switches made before are over.
inline int measuredDelay (juce::AudioProcessor& processor)
{
    constexpr int block = 512, silentBlocks = 94, burst = 2048, length = 16 * block, maxLag = length - burst;
    juce::AudioBuffer<float> buffer (2, block);
    juce::MidiBuffer midi;
    for (int b = 0; b < silentBlocks; ++b)
    {
        buffer.clear();
        processor.processBlock (buffer, midi);
    }
    juce::Random random (12);
    std::vector<float> in (length, 0.0f), out (length, 0.0f);
    for (int i = 0; i < burst; ++i)
        in[static_cast<std::size_t> (i)] = 0.2f * (random.nextFloat() - 0.5f);
    for (int at = 0; at < length; at += block)
    {
        for (int c = 0; c < 2; ++c)
            buffer.copyFrom (c, 0, in.data() + at, block);
        processor.processBlock (buffer, midi);
        std::copy (buffer.getReadPointer (0), buffer.getReadPointer (0) + block, out.begin() + at);
    }
    return burstLag (in.data(), burst, out.data(), maxLag);
}
