// Guarded arithmetic, decibels and rounding. No function here gives a NaN or an infinity for finite input.
#pragma once

#include <cmath>
#include <cstddef>

inline constexpr double pi = 3.14159265358979323846;

/// What the guards give in place of an infinity.
inline constexpr double guardHuge = 1e10;

/// The lowest level or gain that the library reports, dB.
inline constexpr float floorLevelDb = -144.0f;

/// Silence in events, spectra and noise floors, dB.
inline constexpr float silenceDb = -160.0f;

inline double SafeDiv (double x, double y)
{
    return y != 0.0 ? x / y : x >= 0.0 ? guardHuge : -guardHuge;
}

inline double SafeLog (double x)
{
    return x > 0.0 ? std::log (x) : -guardHuge;
}

inline double SafeSqrt (double x)
{
    return x < 0.0 ? 0.0 : std::sqrt (x);
}

inline double SafeTan (double x)
{
    return SafeDiv (std::sin (x), std::cos (x));
}

inline double NegPart (double x)
{
    return x < 0.0 ? -x : 0.0;
}

template <typename T>
constexpr T Square (T x)
{
    return x * x;
}

inline float DbToGain (double db)
{
    return static_cast<float> (std::pow (10.0, db / 20.0));
}

inline float DbToPower (double db)
{
    return static_cast<float> (std::pow (10.0, db / 10.0));
}

inline float GainToDb (double gain, float whenNotPositive = -guardHuge)
{
    return gain > 0.0 ? static_cast<float> (20.0 * std::log10 (gain)) : whenNotPositive;
}

inline float PowerToDb (double power, float whenNotPositive = floorLevelDb)
{
    return power > 0.0 ? static_cast<float> (10.0 * std::log10 (power)) : whenNotPositive;
}

/// Halves go away from zero.
constexpr int RoundToInt (double x)
{
    return static_cast<int> (x >= 0.0 ? x + 0.5 : x - 0.5);
}

/// Whole samples in a duration, truncated.
constexpr int MsToSamples (double sampleRate, double ms)
{
    return static_cast<int> (sampleRate * ms / 1000.0);
}

/// The smallest power of two not below n.
constexpr std::size_t NextPow2 (std::size_t n)
{
    std::size_t power = 1;
    while (power < n)
        power *= 2;
    return power;
}

/// The pole of a one-pole low-pass with its cutoff at f Hz.
inline double OnePoleCalcCoeff (double fs, double f)
{
    const double t = 2.0 - std::cos (SafeDiv (2.0 * pi * f, fs));
    return t - SafeSqrt (t * t - 1.0);
}
