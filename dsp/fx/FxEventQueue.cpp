/*
 * Stamps events with the time of the processed audio and hands them to another thread through one
 * ring for each channel. The stamp comes from a clock that moves only in FxEventQueueAdvance, so
 * events pushed between two advances share one time.
 */
#include "dsp/fx/FxEventQueue.h"

#include <algorithm>

Owned<FxEventRing> FxEventRingCreate (int capacity)
{
    auto ring = MemNew<FxEventRing>();
    ring->items = Buffer<FxEvent> (capacity);
    return ring;
}

void FxEventRingPush (FxEventRing& ring, const FxEvent& event)
{
    // The acquire pairs with the release in FxEventRingPop: a slot counted as free has already
    // been copied out.
    if (ring.fill.load (std::memory_order_acquire) == static_cast<int> (ring.items.size()))
        return;

    ring.items[ring.writeIndex] = event;
    ring.writeIndex = (ring.writeIndex + 1) % ring.items.size();
    // Raised last, so that a consumer who sees the new fill also sees the whole event.
    ring.fill.fetch_add (1, std::memory_order_release);
}

bool FxEventRingPop (FxEventRing& ring, FxEvent& event)
{
    if (ring.fill.load (std::memory_order_acquire) == 0)
        return false;

    event = ring.items[ring.readIndex];
    ring.readIndex = (ring.readIndex + 1) % ring.items.size();
    ring.fill.fetch_sub (1, std::memory_order_release);
    return true;
}

Owned<FxEventQueue> FxEventQueueCreate (float sampleRate, int channels, int capacityPerChannel)
{
    auto queue = MemNew<FxEventQueue>();
    queue->sampRate = sampleRate;
    queue->numChannels = std::min (channels, maxChannels);
    for (int c = 0; c < queue->numChannels; ++c)
        queue->rings[c] = FxEventRingCreate (capacityPerChannel);
    return queue;
}

void FxEventQueuePush (FxEventQueue& queue, int channel, EventType type, float value)
{
    // At 48 kHz a clock of 24000 gives 0.5 s.
    FxEventRingPush (*queue.rings[channel], { static_cast<float> (queue.clock) / queue.sampRate, type, value });
}

void FxEventQueueAdvance (FxEventQueue& queue, std::size_t samples)
{
    queue.clock += samples;
}

void FxEventQueueRewind (FxEventQueue& queue)
{
    // Events still waiting in the rings keep their old times.
    queue.clock = 0;
}

void FxEventQueuePop (FxEventQueue& queue, int channel, FxEvent* out, int& count)
{
    // A channel out of range gets no room, so count comes back as 0 and no ring is touched.
    const int room = channel >= 0 && channel < queue.numChannels ? count : 0;
    count = 0;
    while (count < room && FxEventRingPop (*queue.rings[channel], out[count]))
        ++count;
}
