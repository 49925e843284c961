#include "gui/display/TsAxis.h"

#include "platform/Clock.h"

double nowSeconds()
{
    return ClockFrequency() > 0 ? ClockSeconds() : 0.0;
}

float TsValueCurve::lookup (float x) const
{
    if (points == nullptr || count <= 0)
        return x;
    if (x <= points[0].value)
        return points[0].position;
    if (x >= points[count - 1].value)
        return points[count - 1].position;

    int lo = 0, hi = count - 1;
    while (lo + 1 < hi)
    {
        const int mid = (lo + hi) / 2;
        if (x >= points[mid].value)
            lo = mid;
        else
            hi = mid;
    }
    const CurvePoint& a = points[lo];
    const CurvePoint& b = points[hi];
    return a.position + (b.position - a.position) * (x - a.value) / (b.value - a.value);
}

void TsAxis::set (float newMin, float newMax, bool isLog, int newSize)
{
    min = newMin;
    max = newMax;
    log = isLog;
    size = newSize;
    invert = flip = false;
}

float TsAxis::normToValue (float n) const
{
    if (invert)
        n = 1.0f - n;
    if (log)
        return min * std::exp (std::log (max / min) * n);
    return min + (max - min) * n;
}

float TsAxis::valueToNorm (float v) const
{
    const float n = log ? std::log (v / min) / std::log (max / min) : (v - min) / (max - min);
    return invert ? 1.0f - n : n;
}

int TsAxis::valueToPixel (float v) const
{
    const int p = roundHalfAway (static_cast<double> (valueToNorm (v)) * size);
    return flip ? size - p : p;
}

float TsAxis::pixelToValue (float p) const
{
    const float q = flip ? static_cast<float> (size) - p : p;
    return normToValue (q / static_cast<float> (size));
}
