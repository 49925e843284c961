// A one-channel delay behind a table of operations. The member that FracDelayCreate installs rounds every delay to
// whole samples; with glideLen > 0 a change glides over glideLen samples, moving by a fraction of a sample per
// sample with linear interpolation. The linear and cubic members keep fractions. Delays in samples. Audio thread.
#pragma once

#include "dsp/toolbox/Memory.h"

#include <cstdint>

enum class FracDelayMember : std::uint8_t
{
    Integer,
    Linear,
    Cubic // four-tap Lagrange
};

struct FracDelay
{
    FracDelayMember member = FracDelayMember::Integer;
    float delay = 0.0f;
    float target = 0.0f; // where a glide ends
    float step = 0.0f;   // per sample during a glide
    std::int64_t glideLen = 0;
    std::int64_t glideRemaining = 0;
    int intDelay = 0;
    float frac = 0.0f;
    float coeffs[4] = {}; // the cubic member's
    Buffer<float> ring;   // the smallest power of two of at least max (3, maxDelay + 2)
    int size = 0;
    int mask = 0;
    int writePos = 0;

    void (*process) (FracDelay&, const float* src, float* dst, std::size_t n) = nullptr; // src may be dst
    float (*tick) (FracDelay&, float x) = nullptr;
    float (*peek) (const FracDelay&) = nullptr; // what the next tick gives, for intDelay >= 1
    void (*setDelay) (FracDelay&, float delay) = nullptr;
    void (*setDelayNow) (FracDelay&, float delay) = nullptr;
};

/// Negative delays are taken as 0.
Owned<FracDelay> FracDelayCreate (float maxDelay, float initialDelay, FracDelayMember = FracDelayMember::Integer);
void FracDelayInit (FracDelay&, float maxDelay, float initialDelay, FracDelayMember = FracDelayMember::Integer);
void FracDelayReset (FracDelay&);
