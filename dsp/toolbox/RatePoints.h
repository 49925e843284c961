// The standard sample rates. The modules choose their sizes by the nearest of them.
#pragma once

#include <cstddef>

inline constexpr int numRatePoints = 11;
inline constexpr float RatePoints[numRatePoints] = { 8000,  11025, 16000, 22050,  32000, 44100,
                                                     48000, 88200, 96000, 176400, 192000 };

/// The index of the nearest of the ascending points; a tie goes to the lower one.
template <std::size_t count>
constexpr int NearestPointIndex (const float (&points)[count], float x)
{
    std::size_t i = 0;
    while (i + 1 < count && x - points[i] > points[i + 1] - x)
        ++i;
    return static_cast<int> (i);
}

constexpr int RatePointIndex (float rate)
{
    return NearestPointIndex (RatePoints, rate);
}
