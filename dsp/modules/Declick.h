// The click remover. Each channel's detector watches the short-time variance of its input a few milliseconds in the
// past; a burst that rises by the threshold over the variance held 0.5 ms before and falls back within 1 ms is a
// click, and the stretch it spoils in the delayed output is replaced by a straight line between the good samples on
// either side. Each repair is posted as a click event with its peak level in dB. Times in ms. Audio thread.
#pragma once

#include "dsp/fx/FxEventQueue.h"

#include <cstdint>

enum class DeclickState : int
{
    Idle,
    TrackingPeak,
    CheckingFall
};

struct DeclickDetector
{
    float sampleRate = 0.0f;
    Buffer<float> ring; // past input: ring[(index + a) & mask] has age a
    int size = 0;       // the smallest power of two above the latency
    int mask = 0;
    int index = 0;     // where the newest sample goes; decreases by one per sample
    int winNewAge = 0; // the variance window covers ages winNewAge .. winOldAge - 1
    int winOldAge = 0;
    int outAge = 0;        // the latency
    int targetAge = 0;     // the first good sample after a click of clickSamples
    float held = 0.0f;     // decaying peak of the window variance
    Buffer<float> history; // held over the last winLen samples
    int historyPos = 0;
    int winLen = 0;
    double varNorm = 0.0; // 1 / (w (w - 1))
    int peakSamples = 0;
    int confirmSamples = 0;
    int lead = 0;
    int clickSamples = 0;
    int latency = 0;
    float onRatio = 0.0f;
    float endRatio = 0.0f;
    float decay = 0.0f; // of held, per sample
    DeclickState state = DeclickState::Idle;
    float peak = 0.0f;
    int stateCount = 0;
    FxEventQueue* queue = nullptr;
    int channel = 0;
    // The sums are kept in double precision and rebuilt from the ring now and then, so that no rounding residue
    // outlives the samples it came from.
    double winSum = 0.0;
    double winSumSq = 0.0;
    int untilResync = 0;
    float interpValue = 0.0f;
    float interpStep = 0.0f;
    int interpRemaining = 0;
    int interpLen = 0;
    float clickTimeMs = 2.0f;
    float thresholdDb = 12.0f;
};

Owned<DeclickDetector> DeclickDetectorCreate (float sampleRate);
void DeclickDetectorInit (DeclickDetector&, float sampleRate);

/// `in` and `out` may be the same. `removed`, when not null, gets the output minus the delayed input.
void DeclickDetectorProcess (DeclickDetector&, const float* in, float* out, float* removed, std::size_t n);

/// Empties the signal path; the queue, threshold and click time stay.
void DeclickDetectorReset (DeclickDetector&);
void DeclickDetectorSetThresh (DeclickDetector&, float db);
void DeclickDetectorSetClickTime (DeclickDetector&, float ms);
void DeclickDetectorSetEventQueue (DeclickDetector&, FxEventQueue*, int channel);
int DeclickDetectorGetLatency (const DeclickDetector&);

inline constexpr int declickMaxChannels = 2;

struct Declick
{
    int channels = 0;
    float sampleRate = 0.0f;
    Owned<DeclickDetector> det[declickMaxChannels];
    FxEventQueue* queue = nullptr;
};

Owned<Declick> DeclickCreate (float sampleRate, int channels);
void DeclickInit (Declick&, float sampleRate, int channels);

/// `in` and `out` may be the same buffers. `removed` may be null, and so may any of its channels.
void DeclickProcess (Declick&, InChannels in, OutChannels out, OutChannels removed, std::size_t n);
void DeclickReset (Declick&);
void DeclickSetThresh (Declick&, float db);
void DeclickSetClickTime (Declick&, float ms);
void DeclickSetEventQueue (Declick&, FxEventQueue*);
int DeclickGetLatency (const Declick&);
