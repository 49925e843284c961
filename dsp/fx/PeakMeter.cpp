#include "dsp/fx/PeakMeter.h"

#include <algorithm>
#include <cmath>

void PeakMeterInit (PeakMeter& m, int channels)
{
    m.numChannels = std::clamp (channels, 0, PeakMeter::maxMeterChannels);
    PeakMeterReset (m);
    m.count = 0;
}

/// Residues this small are below any level that is shown; clearing them keeps later stages out of denormals.
static float peakAndClear (float* x, std::size_t n, float peak)
{
    constexpr float residue = 1e-10f;
    for (std::size_t i = 0; i < n; ++i)
    {
        const float magnitude = std::fabs (x[i]);
        peak = std::max (peak, magnitude);
        x[i] = magnitude < residue ? 0.0f : x[i];
    }
    return peak;
}

void PeakMeterUpdate (PeakMeter& m, OutChannels buffers, std::size_t n)
{
    for (int c = 0; c < m.numChannels; ++c)
        m.peak[c] = peakAndClear (buffers[c], n, m.peak[c]);
    m.count += n;
}

float PeakMeterReadMax (PeakMeter& m)
{
    float largest = 0.0f;
    for (int c = 0; c < m.numChannels; ++c)
        largest = std::max (largest, m.peak[c].take (0.0f));
    return largest;
}

float PeakMeterReadChannel (PeakMeter& m, int channel)
{
    return channel >= 0 && channel < m.numChannels ? m.peak[channel].take (0.0f) : 0.0f;
}

bool PeakMeterTakeValid (PeakMeter& m)
{
    return m.count.take (0) != 0;
}

void PeakMeterReset (PeakMeter& m)
{
    for (auto& peak : m.peak)
        peak = 0.0f;
}
