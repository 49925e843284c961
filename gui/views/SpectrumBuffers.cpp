/*
 * Allocates the bins, display levels and frequency map for one format and turns bins into levels;
 * build must succeed before binPointers, map or display are used.
 */
#include "gui/views/SpectrumBuffers.h"

void SpectrumBuffers::clear()
{
    ready = false;
    binData.clear();
    shown.clear();
    pointers.clear();
    format = {};
}

void SpectrumBuffers::build (SpectDataInfo info, float sampleRate, int points, int streams)
{
    clear();
    format = info;
    rate = sampleRate;
    numPoints = points;
    // Unusable sizes leave ready false, so matches fails and the caller's next check builds again.
    if (info.fftSize <= 0 || info.channels <= 0 || points <= 0 || sampleRate <= 0.0f)
        return;
    const auto n = static_cast<std::size_t> (streams * info.channels);
    binData.assign (n, std::vector<float> (static_cast<std::size_t> (info.bins()), 0.0f));
    shown.assign (n, std::vector<float> (static_cast<std::size_t> (points), floorDb));
    pointers.assign (static_cast<std::size_t> (streams), {});
    // The pointers go into binData, so they are taken once it has its final size.
    for (int s = 0; s < streams; ++s)
        for (int c = 0; c < info.channels; ++c)
            pointers[static_cast<std::size_t> (s)].push_back (
                binData[static_cast<std::size_t> (s * info.channels + c)].data());
    freqMap.Init (sampleRate, 20.0f, 20000.0f, points, info.fftSize);
    ready = true;
}

void SpectrumBuffers::map (int stream)
{
    for (int c = 0; c < format.channels; ++c)
    {
        const auto k = static_cast<std::size_t> (stream * format.channels + c);
        freqMap.Apply (shown[k].data(), binData[k].data());
    }
}
