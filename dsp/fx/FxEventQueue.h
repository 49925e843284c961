// Events on their way from the audio thread to a view: one ring for each channel, each with a single producer and
// a single consumer. The producer never waits; a full ring drops the new event.
#pragma once

#include "dsp/toolbox/Channels.h"

#include <atomic>
#include <cstdint>

enum class EventType : std::int32_t
{
    Level = 1, // dB
    Click,     // dB
    Crackle,   // dB
    Onset,
    GainReduction, // dB
    Reset          // views forget what they have
};

struct FxEvent
{
    float time; // seconds of processed audio
    EventType type;
    float value;
};

static_assert (sizeof (FxEvent) == 12);

struct FxEventRing
{
    Buffer<FxEvent> items;
    std::atomic<int> fill { 0 }; // the only word that both sides touch
    std::size_t readIndex = 0;
    std::size_t writeIndex = 0;
};

Owned<FxEventRing> FxEventRingCreate (int capacity);
void FxEventRingPush (FxEventRing&, const FxEvent&);
bool FxEventRingPop (FxEventRing&, FxEvent&);

struct FxEventQueue
{
    float sampRate = 0.0f;
    int numChannels = 0;
    Owned<FxEventRing> rings[maxChannels];
    std::uint64_t clock = 0; // samples processed
};

Owned<FxEventQueue> FxEventQueueCreate (float sampleRate, int channels, int capacityPerChannel);
void FxEventQueuePush (FxEventQueue&, int channel, EventType, float value);
void FxEventQueueAdvance (FxEventQueue&, std::size_t samples);
void FxEventQueueRewind (FxEventQueue&);

/// `count` says how many events fit, and then how many were copied. Consumer side.
void FxEventQueuePop (FxEventQueue&, int channel, FxEvent* out, int& count);
