/*
 * Turns FFT bin powers into dB levels at log-spaced points. Init works out the bins around each
 * point's frequency; Apply reads these, interpolating where bins are sparse and taking the
 * strongest where several fall to one point. Points from usedPoints on are filled with silence.
 */
#include "dsp/toolbox/LogFreqMap.h"

#include "dsp/toolbox/Numeric.h"

#include <algorithm>
#include <cmath>

void LogFreqMap::Init (float rate, float lowest, float highest, int pointCount, int size)
{
    if (rate == 0.0f)
        return;

    fftSize = size;
    bins = size / 2 + 1;
    fmin = lowest;
    fmax = highest;
    numPoints = pointCount;
    sampleRate = rate;
    // One point more than is shown, since each shown point looks at the nearest bin of the one
    // after it.
    points = Buffer<Point> (static_cast<std::size_t> (std::max (numPoints, 0) + 1));

    const double ratio = std::pow (static_cast<double> (fmax) / fmin, 1.0 / numPoints);
    const auto below = static_cast<int> (std::log (static_cast<double> (sampleRate) / (2.0 * fmin)) / std::log (ratio));
    usedPoints = std::max (0, std::min (numPoints, below));

    double f = fmin;
    for (int i = 0; i <= usedPoints; ++i, f *= ratio)
    {
        // 1 kHz with an FFT of 1024 at 48 kHz gives t = 21.33: lower bin 21 and frac 0.33.
        const double t = fftSize * f / sampleRate;
        const double lower = std::floor (t);
        Point& p = points[i];
        p.nearestBin = std::min (RoundToInt (t), bins - 1);
        p.lowerBin = std::min (static_cast<int> (lower), bins - 1);
        p.frac = lower >= bins ? 0.0f : static_cast<float> (t - lower);
    }
    for (int i = 0; i < usedPoints; ++i)
        points[i].interpolate = points[i + 1].nearestBin - points[i].nearestBin < 2;
}

void LogFreqMap::Apply (float* out, const float* power) const
{
    for (int i = 0; i < usedPoints; ++i)
    {
        const Point& p = points[i];
        float a;
        if (p.interpolate)
        {
            // The bin above the last one is the last one.
            const float above = power[std::min (p.lowerBin + 1, bins - 1)];
            a = p.frac * above + (1.0f - p.frac) * power[p.lowerBin];
        }
        else
        {
            const int lo = std::min (p.nearestBin, bins - 1);
            const int hi = std::min (points[i + 1].nearestBin, bins - 1);
            a = power[lo];
            // hi belongs to the next point: nearest bins 10 and 14 give the maximum of bins 10 to
            // 13.
            for (int k = lo + 1; k < hi; ++k)
                a = std::max (a, power[k]);
        }
        // 1e-16 is -160 dB; a NaN in a fails the test and reads as silence.
        out[i] = a > 1e-16f ? 10.0f * std::log10 (a) : silenceDb;
    }
    for (int i = std::max (usedPoints, 0); i < numPoints; ++i)
        out[i] = silenceDb;
}
