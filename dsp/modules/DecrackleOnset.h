// The decrackler's onset detector: a peak envelope of the input with a 0.1 s release, compared with a 10 Hz low-pass
// of itself. An onset is where the envelope rises above the smoothed one by the on ratio while above the level
// floor; it ends when the envelope falls below the off ratio. Each onset calls back with its sample index.
// Times in seconds, levels in dB. Audio thread.
#pragma once

#include "dsp/toolbox/BiquadDesign.h"
#include "dsp/toolbox/Channels.h"

#include <cstdint>

struct OnsetParams
{
    float envTime = 0.1f;
    float smoothTime = 0.1f;
    float onDb = 9.0f;
    float offDb = -1.0f;
    float levelDb = -40.0f;
};

struct EnvelopeFollower
{
    float sampleRate = 0.0f;
    float time = 0.0f;
    double coefficient = 0.0;
    double state = 0.0;
};

using OnsetCallback = void (*) (void* userData, std::int64_t sampleIndex, float level);

inline constexpr std::size_t onsetBlock = 512;

struct OnsetDetector
{
    int channels = 1;
    EnvelopeFollower follower;
    OnsetParams params;
    float sampleRate = 0.0f;
    OnsetCallback callback = nullptr;
    void* userData = nullptr;
    std::int64_t sampleIndex = 0; // samples since creation: 64 bits, which no session outlasts
    BiquadCoeffs smoothing {};
    double smoothState[2] = {};
    Buffer<float> envBuf;
    Buffer<float> smoothBuf;
    int above = 0;
    float onRatio = 0.0f;
    float offRatio = 0.0f;
    float level = 0.0f;
};

Owned<OnsetDetector> OnsetDetectorCreate (float sampleRate);
void OnsetDetectorSetParams (OnsetDetector&, const OnsetParams&);
void OnsetDetectorSetCallback (OnsetDetector&, OnsetCallback, void* userData);

/// Two or more channels are summed.
void OnsetDetectorProcess (OnsetDetector&, InChannels in, std::size_t n);

/// One channel that first goes through a biquad of its own, in place of BiquadProcess before OnsetDetectorProcess:
/// the same arithmetic in one pass, so that the three recursions overlap.
void OnsetDetectorProcessFiltered (OnsetDetector&, const float* in, std::size_t n, const BiquadCoeffs& pre,
                                   double* preState);
