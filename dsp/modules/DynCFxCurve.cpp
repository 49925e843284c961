/*
 * Builds the level curve from two unit direction vectors and the corner where they meet, then
 * evaluates it piecewise: lower line, arc, upper line.
 */
#include "dsp/modules/DynCFxCurve.h"

#include "dsp/toolbox/Numeric.h"

#include <cmath>

static DynPoint normalised (float x, float y)
{
    const float length = std::sqrt (x * x + y * y);
    return { x / length, y / length };
}

DynCurve DynCurveBuild (float ratio, float thresholdDb, float offsetDb, float kneeDb)
{
    const DynPoint d = ratio == 0.0f ? DynPoint { 0.0f, 1.0f } : normalised (1.0f, 1.0f / ratio);
    const DynPoint g { 0.70710677f, 0.70710677f };

    DynCurve c;
    c.belowDir = ratio <= 1.0f ? d : g;
    c.aboveDir = ratio <= 1.0f ? g : d;
    const DynPoint u1 = c.belowDir, u2 = c.aboveDir;
    const DynPoint p { thresholdDb, thresholdDb + offsetDb };
    c.corner = p;
    c.kneeStart = { p.x - kneeDb * u1.x, p.y - kneeDb * u1.y };
    c.kneeEnd = { p.x + kneeDb * u2.x, p.y + kneeDb * u2.y };

    const float w = u2.x * u1.y - u1.x * u2.y;
    // w is the sine of the angle between the lines. At ratio 1 it is 0 and would divide dist, so
    // the knee shrinks to the corner and evaluation never reaches the arc.
    if (std::fabs (w) < 1e-6f)
    {
        c.kneeStart = c.kneeEnd = p;
        c.arcCentre = p;
        c.radius = 1e-6f;
        return c;
    }

    const DynPoint s = c.kneeStart, e = c.kneeEnd;
    const float dist = ((e.y - s.y) * u2.y + (e.x - s.x) * u2.x) / w;
    c.arcCentre = { s.x + u1.y * dist, s.y - u1.x * dist };
    c.radius = std::hypot (s.x - c.arcCentre.x, s.y - c.arcCentre.y);
    return c;
}

float DynCurveEval (const DynCurve& c, float x)
{
    // With ratio 0 the lower line is vertical and has no slope to divide by. Otherwise, at ratio
    // 0.4, threshold -30, no offset and no knee, an input of -40 gives -55.
    if (x < c.kneeStart.x)
        return c.belowDir.x == 0.0f ? -96.0f : c.kneeStart.y + (x - c.kneeStart.x) * c.belowDir.y / c.belowDir.x;
    if (x >= c.kneeEnd.x)
        return c.kneeEnd.y + (x - c.kneeEnd.x) * c.aboveDir.y / c.aboveDir.x;
    const float dx = x - c.arcCentre.x;
    return c.arcCentre.y + static_cast<float> (SafeSqrt (c.radius * c.radius - dx * dx));
}
