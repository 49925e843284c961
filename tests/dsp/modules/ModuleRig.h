// What the rigs of the restoration modules share: a mono signal run through a module in blocks, with what the
// module takes out of it kept apart, and the events it posts read back.
#pragma once

#include "dsp/fx/FxEventQueue.h"
#include "tests/support/Signals.h"

#include <algorithm>
#include <vector>

/// Runs `x` through `process (in, out, removed, n)`, one channel in blocks of `block` samples; returns the output
/// and leaves what the module took out in `removed`.
template <typename Process>
Signal runMono (const Signal& x, Signal& removed, std::size_t block, Process process)
{
    Signal y (x.size());
    removed.assign (x.size(), 0.0f);
    for (std::size_t i = 0; i < x.size(); i += block)
    {
        const std::size_t n = std::min (block, x.size() - i);
        const float* in[] = { x.data() + i };
        float* out[] = { y.data() + i };
        float* rem[] = { removed.data() + i };
        process (in, out, rem, n);
    }
    return y;
}

/// The events waiting on channel 0 of the queue, at most `capacity` of them, taken out of it.
inline std::vector<FxEvent> popEvents (FxEventQueue& queue, int capacity)
{
    std::vector<FxEvent> all (static_cast<std::size_t> (capacity));
    int count = capacity;
    FxEventQueuePop (queue, 0, all.data(), count);
    all.resize (static_cast<std::size_t> (count));
    return all;
}
