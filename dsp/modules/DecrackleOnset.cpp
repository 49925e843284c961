/*
 * Reports the moment a signal's peak envelope jumps above its own smoothed course. A follower
 * makes the envelope, a low-pass smooths it, and crosses compares the two.
 * OnsetDetectorProcessFiltered does this in one pass over a signal that it filters first, while
 * OnsetDetectorProcess sums the channels and runs detect block by block. Both carry on the same
 * follower, smoothing state and sample index.
 */
#include "dsp/modules/DecrackleOnset.h"

#include "dsp/toolbox/Biquad.h"
#include "dsp/toolbox/Numeric.h"

#include <algorithm>
#include <cmath>

Owned<OnsetDetector> OnsetDetectorCreate (float sampleRate)
{
    auto d = MemNew<OnsetDetector>();
    d->sampleRate = sampleRate;
    d->follower.sampleRate = sampleRate;
    d->envBuf = Buffer<float> (onsetBlock);
    d->smoothBuf = Buffer<float> (onsetBlock);
    OnsetDetectorSetParams (*d, OnsetParams {});
    return d;
}

void OnsetDetectorSetParams (OnsetDetector& d, const OnsetParams& params)
{
    // Only settings and coefficients change here; the follower and smoothing states run on. Both
    // times are divisors, so neither may be zero.
    d.params = params;
    d.follower.time = params.envTime;
    d.follower.coefficient = OnePoleCalcCoeff (d.sampleRate, 1.0 / params.envTime);
    d.smoothing = BiquadDesignLopass (d.sampleRate, 1.0 / params.smoothTime, 1.0);
    d.onRatio = DbToGain (params.onDb);
    d.offRatio = DbToGain (params.offDb);
    d.level = DbToGain (params.levelDb);
}

void OnsetDetectorSetCallback (OnsetDetector& d, OnsetCallback callback, void* userData)
{
    d.callback = callback;
    d.userData = userData;
}

using Section = BiquadSection;

/// Returns true on an onset.
static bool crosses (OnsetDetector& d, float env, float smooth)
{
    const int was = d.above;
    // Between the two ratios, above keeps its value, so one jump is reported once. With ratios of
    // 2 and 1.2, a low level and smooth at 0.1, env 0.25 sets it, 0.15 leaves it and 0.11 clears
    // it.
    if (d.level < env && env > smooth * d.onRatio)
        d.above = 1;
    else if (env < smooth * d.offRatio)
        d.above = 0;
    return was == 0 && d.above == 1;
}

void OnsetDetectorProcessFiltered (OnsetDetector& d, const float* in, std::size_t n, const BiquadCoeffs& pre,
                                   double* preState)
{
    Section first (pre, preState), smoothing (d.smoothing, d.smoothState);
    double state = d.follower.state;
    const double coefficient = d.follower.coefficient;
    for (std::size_t i = 0; i < n; ++i, ++d.sampleIndex)
    {
        const float x = first.tick (in[i]);
        // Rises at once and falls by the coefficient: at 0.9, a peak of 1 followed by silence
        // gives 0.9, then 0.81.
        state = std::max (static_cast<double> (std::fabs (x)), state * coefficient);
        const auto env = static_cast<float> (state);
        const float smooth = smoothing.tick (env);
        // crosses is tested first so that above stays current even without a callback.
        if (crosses (d, env, smooth) && d.callback != nullptr)
            d.callback (d.userData, d.sampleIndex, d.level);
    }
    d.follower.state = state;
    first.store (preState);
    smoothing.store (d.smoothState);
}

static void detect (OnsetDetector& d, const float* x, std::size_t n)
{
    float* env = d.envBuf;
    double state = d.follower.state;
    const double coefficient = d.follower.coefficient;
    for (std::size_t i = 0; i < n; ++i)
    {
        // x may be envBuf itself, so x[i] has to be read before env[i] is written.
        state = std::max (static_cast<double> (std::fabs (x[i])), state * coefficient);
        env[i] = static_cast<float> (state);
    }
    d.follower.state = state;

    BiquadProcess (env, d.smoothBuf, n, d.smoothing, d.smoothState);

    const float* smooth = d.smoothBuf;
    for (std::size_t i = 0; i < n; ++i, ++d.sampleIndex)
        if (crosses (d, env[i], smooth[i]) && d.callback != nullptr)
            d.callback (d.userData, d.sampleIndex, d.level);
}

void OnsetDetectorProcess (OnsetDetector& d, InChannels in, std::size_t n)
{
    for (std::size_t done = 0; done < n;)
    {
        const std::size_t m = std::min (onsetBlock, n - done);
        if (d.channels >= 2)
        {
            // This is a sum, not a mean: two equal channels double the envelope, which matters
            // against the fixed level but cancels out in the ratio tests.
            float* sum = d.envBuf;
            std::copy (in[0] + done, in[0] + done + m, sum);
            for (int c = 1; c < d.channels; ++c)
                for (std::size_t i = 0; i < m; ++i)
                    sum[i] += in[c][done + i];
            detect (d, sum, m);
        }
        else
            detect (d, in[0] + done, m);
        done += m;
    }
}
