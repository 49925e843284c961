// Turns numbers into pixels for the meters and views: a piecewise-linear value curve (a level in dB to a meter's
// proportion), an axis that maps a linear or logarithmic range onto a span of pixels and back, and the clock in
// seconds that times their data. Plain values; any thread, though only the message thread uses them.
#pragma once

#include "gui/layout/PanelLayout.h"

#include <cmath>

/// Half away from zero, as every pixel position of the editors is rounded.
inline int roundHalfAway (double x)
{
    return x >= 0.0 ? static_cast<int> (x + 0.5) : static_cast<int> (x - 0.5);
}

/// Seconds of the high-resolution counter; 0 without one.
double nowSeconds();

/// (position, value): the position is the output, 0..1 for meters; the values ascend.
using CurvePoint = Layout::MeterCurvePoint;

class TsValueCurve
{
public:
    constexpr TsValueCurve() = default;
    constexpr TsValueCurve (const CurvePoint* p, int n) : points (p), count (n) {}

    template <int N>
    constexpr explicit TsValueCurve (const CurvePoint (&p)[N]) : points (p), count (N)
    {
    }

    /// Interpolates between the two breakpoints around `x`, holding the ends; a curve without points is the identity.
    float lookup (float x) const;

private:
    const CurvePoint* points = nullptr;
    int count = 0;
};

class TsAxis
{
public:
    /// Clears invert and flip.
    void set (float newMin, float newMax, bool isLog, int newSize);
    void setInvert (bool on) { invert = on; }
    void setFlip (bool on) { flip = on; }

    float normToValue (float n) const;
    float valueToNorm (float v) const; // not clamped
    int valueToPixel (float v) const;
    float pixelToValue (float p) const;

    float getMin() const { return min; }
    float getMax() const { return max; }
    int getSize() const { return size; }

private:
    float min = 0.0f, max = 1.0f;
    bool log = false;
    int size = 100;
    bool invert = false, flip = false;
};
