/*
 * Keeps the largest magnitude of each channel and zeroes tiny samples in the same pass. Peaks
 * build up over successive updates until a read takes them and leaves 0, while count separately
 * tells whether any samples came in.
 */
#include "dsp/fx/PeakMeter.h"

#include <algorithm>
#include <cmath>
#include <xmmintrin.h>

void PeakMeterInit (PeakMeter& m, int channels)
{
    // The peak array is fixed, so channels beyond the eighth are neither measured nor cleaned of
    // residues.
    m.numChannels = std::clamp (channels, 0, PeakMeter::maxMeterChannels);
    PeakMeterReset (m);
    // PeakMeterReset leaves the count alone, so it is cleared here.
    m.count = 0;
}

/// Residues this small are below any level that is shown; clearing them keeps later stages out of denormals.
/// Four samples at a time: the maximum is exact in any order.
static float peakAndClear (float* x, std::size_t n, float peak)
{
    constexpr float residue = 1e-10f;
    const __m128 signBit = _mm_set1_ps (-0.0f), smallest = _mm_set1_ps (residue);
    __m128 peaks = _mm_set1_ps (peak);
    std::size_t i = 0;
    for (; i + 4 <= n; i += 4)
    {
        const __m128 v = _mm_loadu_ps (x + i);
        // -0.0f has only its sign bit set, so masking that bit out gives the absolute value.
        const __m128 magnitude = _mm_andnot_ps (signBit, v);
        peaks = _mm_max_ps (peaks, magnitude);
        // The comparison yields all ones or all zeros in each lane, so the mask keeps a sample
        // whole or turns it into 0.
        _mm_storeu_ps (x + i, _mm_and_ps (v, _mm_cmpge_ps (magnitude, smallest)));
    }
    alignas (16) float lanes[4];
    _mm_store_ps (lanes, peaks);
    peak = std::max (std::max (lanes[0], lanes[1]), std::max (lanes[2], lanes[3]));
    // The last n % 4 samples go singly: for n = 10, two groups of four and then two.
    for (; i < n; ++i)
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
    // A channel out of range reads 0 and resets nothing.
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
