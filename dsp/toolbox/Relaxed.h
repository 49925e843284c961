// A single word that the audio thread shares with an editor without a lock: a meter reading or a flag.
// Nothing else is ordered by it. A read-and-reset may lose what was measured in between, which pollers tolerate.
#pragma once

#include <atomic>

template <typename T>
class Relaxed
{
    static_assert (std::atomic<T>::is_always_lock_free);

public:
    Relaxed (T initial = {}) : word (initial) {}
    Relaxed (const Relaxed& other) : word (other) {}

    operator T() const { return word.load (std::memory_order_relaxed); }

    Relaxed& operator= (T value)
    {
        word.store (value, std::memory_order_relaxed);
        return *this;
    }

    Relaxed& operator= (const Relaxed& other) { return *this = static_cast<T> (other); }
    void operator+= (T amount) { *this = *this + amount; }

    /// Reads the word and leaves the reset value in it.
    T take (T resetValue = {}) { return word.exchange (resetValue, std::memory_order_relaxed); }

private:
    std::atomic<T> word;
};
