// Test signals and measurements, in plain C++ so that every test can use them.
#pragma once

#include <algorithm>
#include <cmath>
#include <complex>
#include <cstdint>
#include <vector>

using Signal = std::vector<float>;

inline constexpr double twoPi = 6.283185307179586;

inline double toDb (double gain)
{
    return 20.0 * std::log10 (std::max (gain, 1e-15));
}

inline double fromDb (double db)
{
    return std::pow (10.0, db / 20.0);
}

/// 1, 2, 3 … n: a signal whose every sample tells its place.
inline Signal ramp (std::size_t n)
{
    Signal x (n);
    for (std::size_t i = 0; i < n; ++i)
        x[i] = static_cast<float> (i + 1);
    return x;
}

inline Signal sine (double rate, double freq, double amplitude, std::size_t n)
{
    Signal x (n);
    for (std::size_t i = 0; i < n; ++i)
        x[i] = static_cast<float> (amplitude * std::sin (twoPi * freq * static_cast<double> (i) / rate));
    return x;
}

/// White noise of the given RMS level, near enough Gaussian and the same on every platform.
inline Signal noise (double rms, std::size_t n, std::uint32_t seed = 1)
{
    std::uint64_t state = seed * 0x9E3779B97F4A7C15u;
    Signal x (n);
    for (float& sample : x)
    {
        double sum = 0.0;
        for (int k = 0; k < 3; ++k)
        {
            state = state * 6364136223846793005u + 1442695040888963407u;
            sum += static_cast<double> (state >> 32) / 2147483648.0 - 1.0;
        }
        sample = static_cast<float> (rms * sum);
    }
    return x;
}

inline Signal operator+ (Signal a, const Signal& b)
{
    for (std::size_t i = 0; i < std::min (a.size(), b.size()); ++i)
        a[i] += b[i];
    return a;
}

inline Signal operator- (Signal a, const Signal& b)
{
    for (std::size_t i = 0; i < std::min (a.size(), b.size()); ++i)
        a[i] -= b[i];
    return a;
}

inline Signal slice (const Signal& x, std::size_t from, std::size_t count = SIZE_MAX)
{
    return Signal (x.begin() + from, x.begin() + from + std::min (count, x.size() - from));
}

/// The same length, starting with silence.
inline Signal delayed (const Signal& x, std::size_t samples)
{
    Signal y (samples);
    y.insert (y.end(), x.begin(), x.end());
    y.resize (x.size());
    return y;
}

/// Infinite when a sample is not a number, so that no comparison passes by accident.
inline double peak (const Signal& x)
{
    double largest = 0.0;
    for (const double sample : x)
        largest = std::isnan (sample) ? HUGE_VAL : std::max (largest, std::fabs (sample));
    return largest;
}

inline double rmsDb (const Signal& x)
{
    double energy = 0.0;
    for (const double sample : x)
        energy += sample * sample;
    return toDb (std::sqrt (energy / static_cast<double> (x.size())));
}

/// The amplitude of one frequency, measured under a Hann window.
inline double toneDb (const Signal& x, double rate, double freq)
{
    const auto n = static_cast<double> (x.size());
    std::complex<double> sum;
    for (std::size_t i = 0; i < x.size(); ++i)
    {
        const auto t = static_cast<double> (i);
        sum += x[i] * (1.0 - std::cos (twoPi * t / n)) * std::polar (1.0, -twoPi * freq * t / rate);
    }
    return toDb (2.0 * std::abs (sum) / n);
}
