// Piecewise-linear curves over points that someone else keeps.
#pragma once

#include <algorithm>

/// Points at equal steps of x.
struct UniformCurve
{
    struct Point
    {
        float value, slope;
    };

    float x0, x1;
    int count;
    float scale; // index steps per unit of x
    const Point* points;
};

inline float UniformCurveLookup (const UniformCurve& curve, float x)
{
    const float t = (x - curve.x0) * curve.scale;
    if (!(t > -1.0f))
        return curve.points[0].value;

    const bool pastEnd = t >= static_cast<float> (curve.count);
    const int i = pastEnd ? curve.count - 1 : static_cast<int> (t);
    const float fraction = pastEnd ? 1.0f : t - static_cast<float> (i);
    return curve.points[i].value + fraction * curve.points[i].slope;
}

/// Points in ascending order of x. The curve is level beyond its ends.
struct SortedCurve
{
    struct Point
    {
        float x, y;
    };

    const Point* points;
    int count;
};

inline float SortedCurveLookup (const SortedCurve& curve, float x)
{
    const SortedCurve::Point* first = curve.points;
    const SortedCurve::Point* last = first + curve.count - 1;
    if (!(x > first->x))
        return first->y;
    if (x >= last->x)
        return last->y;

    const auto* hi = std::upper_bound (first, last, x, [] (float v, const SortedCurve::Point& p) { return v < p.x; });
    const auto* lo = hi - 1;
    return lo->y + (hi->y - lo->y) / (hi->x - lo->x) * (x - lo->x);
}
