// The noise section's factory floors and curves, which the suite's noise presets and the noise product's share.
#pragma once

#include "dsp/Param.h"

#include <array>
#include <cstddef>

namespace NoisePresetData
{
using Floor = std::array<float, numFloorValues>;
using Curve = std::array<float, 4 * numScalePoints>;

constexpr Curve flatCurve()
{
    Curve c {};
    for (float& value : c)
        value = 1;
    return c;
}

/// Threshold scale 0 in the lowest four points and 0.5 in the fifth; amount scale 0.5 in the lowest four.
constexpr Curve vinylCurve()
{
    Curve c = flatCurve();
    const float start[] = { 0, 0, 0, 0, 0.5f, 1, 1, 1, 1, 1, 1, 0.5f, 0.5f, 0.5f, 0.5f };
    for (std::size_t i = 0; i < std::size (start); ++i)
        c[i] = start[i];
    return c;
}

constexpr Floor silentFloor()
{
    Floor f {};
    for (float& value : f)
        value = -160;
    return f;
}

// Floors learned from a quiet groove of a long-playing record and from a cassette's hiss: 31 bands left, 31 right.
constexpr Floor lp33Floor {
    -53.8461f, -53.8461f, -55.3846f, -55.3846f, -55.3846f, -56.9231f, -56.9231f, -56.9231f, -58.4615f,
    -60.0f,    -63.328f,  -68.4592f, -72.5796f, -77.3157f, -78.8499f, -81.0421f, -84.3407f, -84.4497f,
    -85.3195f, -87.6654f, -88.1186f, -89.0442f, -90.3027f, -90.4077f, -91.2877f, -92.0344f, -92.8408f,
    -93.6485f, -96.9138f, -98.8403f, -101.036f, -53.8461f, -53.8461f, -55.3846f, -55.3846f, -55.3846f,
    -55.3846f, -56.9231f, -56.9231f, -56.9231f, -56.9231f, -60.828f,  -64.9617f, -68.5453f, -73.1458f,
    -77.5174f, -81.1813f, -82.4925f, -83.8137f, -85.3649f, -86.8983f, -87.9624f, -89.5449f, -89.6645f,
    -90.9217f, -91.11f,   -92.6215f, -94.3366f, -94.2328f, -96.1836f, -99.544f,  -101.411f,
};

constexpr Floor cassetteFloor {
    -54.7052f, -54.7685f, -54.8695f, -55.0f,    -55.2383f, -55.5997f, -56.2178f, -57.1945f, -58.7365f,
    -60.8818f, -63.3822f, -65.6731f, -67.3571f, -69.0527f, -71.4888f, -73.1648f, -73.7157f, -75.5287f,
    -77.3166f, -77.4572f, -79.0813f, -80.1078f, -79.8418f, -79.3932f, -79.2904f, -79.2947f, -78.1896f,
    -76.4341f, -75.6269f, -76.3953f, -78.2901f, -54.4805f, -54.4828f, -54.4882f, -54.495f,  -54.5507f,
    -54.6485f, -54.9483f, -55.5641f, -56.7995f, -59.0171f, -62.2201f, -65.0669f, -67.7153f, -70.3087f,
    -71.828f,  -73.2366f, -75.0152f, -76.5611f, -77.1698f, -79.0331f, -79.4753f, -79.8582f, -79.7853f,
    -79.1103f, -80.0122f, -79.5924f, -79.4774f, -78.2189f, -78.2582f, -77.1938f, -79.7671f,
};
} // namespace NoisePresetData
