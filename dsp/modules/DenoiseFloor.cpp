// The noise floor of the denoiser: 31 bands for each channel in dB on the display scale, the per-bin floor
// interpolated from them, and the learning that measures them from the signal.

#include "dsp/modules/DenoiseLearn.h"
#include "dsp/toolbox/Numeric.h"
#include "dsp/toolbox/Vec.h"
#include "dsp/toolbox/Window.h"
#include "platform/TsLog.h"

#include <algorithm>
#include <cmath>

namespace
{
/// Any sample above this, in the newest hop, starts a requested learn.
constexpr float learnTriggerLevel = 1.192092896e-7f;

constexpr float learnSmoothingOctaves = 0.5f;

/// The smoothing of a power spectrum over a band of octaves around each bin, one bin at a time.
/// Its window follows the bins upwards: an odd width replaces it, an even width keeps the last.
struct OctaveSmoother
{
    OctaveSmoother (float octaves)
        : lo (static_cast<float> (std::pow (2.0, -octaves / 2))), hi (static_cast<float> (std::pow (2.0, octaves / 2)))
    {
    }

    int widthAt (int i) const
    {
        const auto f = static_cast<float> (i);
        return static_cast<int> (std::floor (f * hi - f * lo)) + 1;
    }

    /// The length of the window that bin i uses, after the bins below it.
    int windowLengthAfter (int i, int previous) const
    {
        const int n = widthAt (i);
        return n % 2 == 1 ? n : previous;
    }

    float lo, hi;
};

/// A Hann window of n values that sums to 1.
void makeSmoothingWindow (float* w, int n)
{
    WindowFillHann (w, static_cast<std::size_t> (n));
    float sum = 0.0f;
    for (int j = 0; j < n; ++j)
        sum += w[j];
    for (int j = 0; j < n; ++j)
        w[j] /= sum;
}

/// The smoothed value of bin i from the window w of n values; bins above h are left out, and so are bins below 0,
/// which only a band of more than two and a half octaves reaches.
float smoothedAt (const float* power, int h, int i, const float* w, int n)
{
    const int start = i - n / 2;
    float sum = 0.0f;
    for (int j = std::max (0, -start); j < n && start + j <= h; ++j)
        sum += w[j] * power[start + j];
    return sum;
}

/// 10^(db/10), through the exponential, which is quicker than the power and rounds to the same floats.
float powerOfDb (float db)
{
    return static_cast<float> (std::exp (db * (std::log (10.0) / 10.0)));
}

void resetBands (Denoise& d)
{
    for (int c = 0; c < Denoise::maxChannels; ++c)
        for (int b = 0; b < numFloorBands; ++b)
            d.bands[c][b].y = d.floorDb[c][b] + d.displayOffset;
}
} // namespace

void DenoiseFloorInit (Denoise& d)
{
    const double ratio = std::pow (1000.0, 1.0 / 30.0);
    double f = 20.0;
    for (int b = 0; b < numFloorBands; ++b, f *= ratio)
        for (int c = 0; c < Denoise::maxChannels; ++c)
        {
            d.bands[c][b].x = static_cast<float> (f);
            d.floorDb[c][b] = silenceDb;
        }
    d.learnRequest = d.isLearning = d.manualMode = false;
    d.learnedFrames = 0;
    DenoiseUpdateFloor (d);
}

void DenoiseUpdateFloor (Denoise& d)
{
    resetBands (d);
    const double rate = d.sampleRate;
    for (int c = 0; c < d.channels; ++c)
    {
        const SortedCurve curve { d.bands[c], numFloorBands };
        float* floorPower = d.floorPower[c];
        for (int k = 0; k < d.bins; ++k)
            floorPower[k] = powerOfDb (SortedCurveLookup (curve, static_cast<float> (k * rate / d.fftSize)));
    }
    DenoisePostFloor (d);
    d.floorChanged = false;
}

void DenoisePostFloor (Denoise& d)
{
    const float displayScale = d.powerScale * d.powerScale;
    for (int c = 0; c < d.channels; ++c)
        SpectDataWriteScaled (d.floorSpect, d.floorPower[c], c, SpectWrite::Copy, displayScale);
}

void DenoiseSetFloor (Denoise& d, int channel, int band, float db)
{
    if (channel < 0 || channel >= d.channels || band < 0 || band >= numFloorBands)
        return;
    d.floorDb[channel][band] = db;
    d.floorChanged = true;
}

float DenoiseGetFloor (const Denoise& d, int channel, int band)
{
    if (channel < 0 || channel >= d.channels || band < 0 || band >= numFloorBands)
        return silenceDb;
    return d.floorDb[channel][band];
}

void DenoiseSetLearn (Denoise& d, bool on)
{
    if (d.isLearning && !on && !d.manualMode)
    {
        // A timed learn switched off early: the bands are as they were, and so is the floor.
        DenoiseUpdateFloor (d);
        d.isLearning = false;
    }
    d.learnRequest = on;
    TS_LOG_INFO ("Denoise", "learnMode %d isLearning %d manualMode %d learnTimeSec %.3f", on ? 1 : 0,
                 d.isLearning ? 1 : 0, d.manualMode ? 1 : 0, static_cast<double> (d.learnTime));
}

void DenoiseSetLearnTime (Denoise& d, bool manual, float seconds)
{
    d.manualMode = manual;
    d.learnTime = seconds;
    d.learnFrames = RoundToInt (static_cast<double> (seconds) * d.sampleRate / d.H);
}

void DenoiseSetLearnCallback (Denoise& d, DenoiseLearnCallback callback, void* userData)
{
    d.learnCallback = callback;
    d.learnUserData = userData;
}

void DenoiseLearnStartTest (Denoise& d)
{
    if (!d.learnRequest || d.isLearning)
        return;

    const int newest = (d.inPos == 0 ? d.inRingLen : d.inPos) - d.H;
    for (int c = 0; c < d.channels; ++c)
    {
        if (VecPeakAbs (d.inRing[c] + newest, d.H) <= learnTriggerLevel)
            continue;

        TS_LOG_INFO ("Denoise", "learning triggered");
        d.learnedFrames = 0;
        for (int ch = 0; ch < d.channels; ++ch)
        {
            d.learnAccum[ch].zero();
            d.floorPower[ch].zero();
        }
        SpectDataClear (d.floorSpect);
        d.isLearning = true;
        return;
    }
}

void DenoiseLearnAccumulate (Denoise& d, int channel)
{
    VecAddInPlace (d.learnAccum[channel], d.power, static_cast<std::size_t> (d.bins));
}

void DenoiseLearnEndFrame (Denoise& d)
{
    ++d.learnedFrames;
    const auto frames = static_cast<float> (d.learnedFrames);
    for (int c = 0; c < d.channels; ++c)
    {
        const float* sum = d.learnAccum[c];
        float* mean = d.floorPower[c];
        for (int k = 0; k < d.bins; ++k)
            mean[k] = sum[k] / frames;
    }

    const bool complete = d.manualMode ? !d.learnRequest : d.learnedFrames >= d.learnFrames;
    if (complete)
    {
        TS_LOG_INFO ("Denoise", "learning complete");
        d.learnRequest = false;
        d.isLearning = false;
        DenoiseLearnToBands (d);
        if (d.learnCallback != nullptr)
            d.learnCallback (d.learnUserData);
    }
    DenoisePostFloor (d);
}

void DenoiseLearnToBands (Denoise& d)
{
    // Only the smoothed values either side of each band frequency are used, so only those are computed. The
    // window that each of them uses depends on the widths of all the bins below it, which are followed cheaply.
    const OctaveSmoother smoother (learnSmoothingOctaves);
    const int h = d.fftSize / 2;
    const float binWidth = d.sampleRate / static_cast<float> (d.fftSize);

    for (int c = 0; c < d.channels; ++c)
    {
        const float* power = d.floorPower[c];
        int i = 0, length = 0, built = 0;
        float* window = d.smoothScratch;
        const auto smoothed = [&] (int bin)
        {
            for (; i < bin; ++i)
                length = smoother.windowLengthAfter (i + 1, length);
            if (bin == 0)
                return power[0];
            if (built != length)
            {
                makeSmoothingWindow (window, length);
                built = length;
            }
            return smoothedAt (power, h, bin, window, length);
        };

        for (int b = 0; b < numFloorBands; ++b)
        {
            const float t = d.bands[c][b].x / binWidth;
            const int bin = static_cast<int> (t);
            if (bin >= d.bins - 1)
            {
                // A band beyond the last bin has nothing to measure. It keeps the level of the band below it: a
                // silent band there would pull the floor between that band and Nyquist far below the noise,
                // which would then pass unreduced (at 11025 and 22050 Hz, the top tenth of the spectrum).
                d.floorDb[c][b] = b > 0 ? d.floorDb[c][b - 1] : silenceDb;
                continue;
            }
            const float frac = t - static_cast<float> (bin);
            const float below = smoothed (bin), above = smoothed (bin + 1);
            const float level = (1.0f - frac) * below + frac * above;
            d.floorDb[c][b] = level > 0.0f ? 10.0f * std::log10 (level) - d.displayOffset : silenceDb;
        }
    }
    DenoiseUpdateFloor (d);
}

Buffer<float> SpectSmoothOctave (const float* power, int fftSize, float octaves)
{
    const OctaveSmoother smoother (octaves);
    const int h = fftSize / 2;
    Buffer<float> smoothed (static_cast<std::size_t> (h + 1));
    int widest = 1;
    for (int i = 1; i <= h; ++i)
        widest = std::max (widest, smoother.widthAt (i));
    Buffer<float> window (static_cast<std::size_t> (widest));
    smoothed[0] = power[0];
    int length = 0;
    for (int i = 1; i <= h; ++i)
    {
        const int next = smoother.windowLengthAfter (i, length);
        if (next != length)
        {
            makeSmoothingWindow (window, next);
            length = next;
        }
        smoothed[i] = smoothedAt (power, h, i, window, length);
    }
    return smoothed;
}
