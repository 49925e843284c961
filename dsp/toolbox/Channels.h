// Multi-channel audio as the library passes it around: an array with one pointer for each channel.
#pragma once

#include "dsp/toolbox/Memory.h"

#include <array>

using InChannels = const float* const*;
using OutChannels = float* const*;

/// The most pointers any array holds: inputs with their side chain, or outputs with their removed signal.
inline constexpr int maxChannels = 8;

/// A copy of a pointer array that can walk through a block piece by piece.
template <typename Sample>
class ChannelCursor
{
public:
    ChannelCursor (Sample* const* channels, int numChannels) : count (numChannels)
    {
        for (int c = 0; c < count; ++c)
            pointers[c] = channels[c];
    }

    /// Two groups of channels, one behind the other.
    ChannelCursor (Sample* const* first, Sample* const* second, int channelsInEach)
        : ChannelCursor (first, channelsInEach)
    {
        for (int c = 0; c < channelsInEach; ++c)
            pointers[count++] = second[c];
    }

    void advance (std::size_t samples)
    {
        for (int c = 0; c < count; ++c)
            if (pointers[c] != nullptr)
                pointers[c] += samples;
    }

    operator Sample* const*() const { return pointers.data(); }

private:
    std::array<Sample*, maxChannels> pointers {};
    int count;
};

using InCursor = ChannelCursor<const float>;
using OutCursor = ChannelCursor<float>;

/// Zero-filled work buffers, one for each channel. It reads like their pointer array.
class ChannelBuffers
{
public:
    ChannelBuffers() = default;
    ChannelBuffers (int numChannels, std::size_t length) : samples (numChannels * length)
    {
        for (int c = 0; c < numChannels; ++c)
            pointers[c] = samples.data() + c * length;
    }

    operator OutChannels() const { return pointers.data(); }
    void zero() { samples.zero(); }

private:
    Buffer<float> samples;
    std::array<float*, maxChannels> pointers {};
};
