/*
 * Builds power responses for a logarithmic frequency axis. The points hold z^-1 on the unit
 * circle, so a biquad's polynomials use their powers directly. Responses multiply into an array
 * that FillOnes can start at 1; PowerToDbArray has to come last, as its dB values can no longer be
 * multiplied.
 */
#include "dsp/toolbox/FreqResp.h"

#include "dsp/toolbox/Numeric.h"

#include <algorithm>
#include <cmath>

void FreqRespInitPoints (FreqRespPoint* points, double fs, double fmin, double fmax, int n)
{
    // 20 Hz to 20 kHz with n = 3 has ratio 10 and gives 20, 200 and 2000 Hz.
    const double ratio = std::pow (fmax / fmin, 1.0 / n);
    double w = 2.0 * pi * fmin / fs;
    for (int i = 0; i < n; ++i, w *= ratio)
        points[i] = { static_cast<float> (std::cos (-w)), static_cast<float> (std::sin (-w)) };
}

Buffer<FreqRespPoint> FreqRespAllocPoints (int n)
{
    return Buffer<FreqRespPoint> (static_cast<std::size_t> (std::max (n, 0)));
}

Buffer<FreqRespPoint> FreqRespCreatePoints (const FreqRespAxis& axis)
{
    auto points = FreqRespAllocPoints (axis.count);
    FreqRespInitPoints (points, axis.sampleRate, axis.fmin, axis.fmax, axis.count);
    return points;
}

int FreqRespGetIndex (double f, double fmin, double fmax, int n)
{
    // Compared before the conversion, so that no frequency, however wild, gives an index outside the axis.
    const double t = n * SafeLog (f / fmin) / std::log (fmax / fmin);
    // Written so that a NaN gives 0 as well. With 20 Hz to 20 kHz and n = 3, 200 Hz has t = 1,
    // while 20 kHz has t = 3 and is cut to 2.
    if (!(t > 0.0))
        return 0;
    return t >= n - 1 ? n - 1 : RoundToInt (t);
}

int BiquadMulFreqResp (const BiquadCoeffs& k, const FreqRespPoint* points, float* values, int n)
{
    using C = std::complex<float>;
    const float b0 = static_cast<float> (k.b0), b1 = static_cast<float> (k.b1), b2 = static_cast<float> (k.b2);
    const float a1 = static_cast<float> (k.a1), a2 = static_cast<float> (k.a2);
    for (int i = 0; i < n; ++i)
    {
        const C z = points[i];
        const C z2 = z * z;
        const C num = b0 + b1 * z + b2 * z2;
        const C den = 1.0f + a1 * z + a2 * z2;
        values[i] *= std::norm (num) / std::norm (den);
    }
    return n;
}

void NotchMulFreqResp (const EqSettings& s, const FreqRespAxis& axis, const FreqRespPoint* points, float* values)
{
    BiquadMulFreqResp (BiquadDesign (EqType::Notch, s), points, values, axis.count);
    // The grid may miss the notch frequency, and the curve would then not reach its zero.
    if (s.freq <= axis.sampleRate / 2.0f)
        values[FreqRespGetIndex (s.freq, axis.fmin, axis.fmax, axis.count)] *= 0.0f;
}

void PowerToDbArray (float* values, int n)
{
    for (int i = 0; i < n; ++i)
        values[i] = PowerToDb (values[i]);
}

void FillOnes (float* values, int n)
{
    std::fill (values, values + std::max (n, 0), 1.0f);
}
