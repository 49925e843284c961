// The spectra a view shows, sized for one format (FFT size, channels) and one plot width. The view checks the
// format on every poll and rebuilds them when the effect was re-created with another, so a spectrum never lands
// in buffers of another size. Message thread only.
#pragma once

#include "dsp/DataChannel.h"
#include "dsp/toolbox/LogFreqMap.h"

#include <vector>

class SpectrumBuffers
{
public:
    static constexpr float floorDb = -160.0f;

    /// `streams` spectra of `info.channels` channels each, shown at `points` display points.
    void build (SpectDataInfo info, float sampleRate, int points, int streams);
    void clear();

    bool matches (SpectDataInfo info, float sampleRate, int points) const
    {
        return ready && info == format && sampleRate == rate && points == numPoints;
    }

    bool isReady() const { return ready; }
    int channels() const { return format.channels; }
    int bins() const { return format.bins(); }
    int points() const { return numPoints; }

    /// One pointer to each channel's bins of a stream, as the data channel wants them.
    float* const* binPointers (int stream) { return pointers[static_cast<std::size_t> (stream)].data(); }

    /// Maps the stream's bins to display levels in dB.
    void map (int stream);

    const float* display (int stream, int channel) const
    {
        return shown[static_cast<std::size_t> (stream * format.channels + channel)].data();
    }

private:
    bool ready = false;
    SpectDataInfo format;
    float rate = 0.0f;
    int numPoints = 0;
    LogFreqMap freqMap;
    std::vector<std::vector<float>> binData, shown; // stream * channels + channel
    std::vector<std::vector<float*>> pointers;
};
