// The static curve of the dynamics processor: output level over input level, both in dB. Two straight lines meet at
// the threshold, and a circular arc of the knee width joins them tangentially. Any thread.
#pragma once

struct DynPoint
{
    float x = 0.0f, y = 0.0f;
};

struct DynCurve
{
    DynPoint corner;     // (threshold, threshold + offset)
    DynPoint kneeStart;  // S
    DynPoint kneeEnd;    // E
    DynPoint arcCentre;  // C
    DynPoint belowDir;   // u1, a unit vector along the line below the knee
    DynPoint aboveDir;   // u2, above it
    float radius = 0.0f; // R
};

/// A ratio at or below 1 expands below the threshold, one above it compresses above. The knee is in dB along each line.
DynCurve DynCurveBuild (float ratio, float thresholdDb, float offsetDb, float kneeDb);
float DynCurveEval (const DynCurve&, float x);
