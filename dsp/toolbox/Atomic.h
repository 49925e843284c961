// 32-bit counters and exchanges that any thread may use, sequentially consistent.
#pragma once

#include <atomic>
#include <cstdint>

/// Adds one; the value after.
inline std::int32_t AtomicIncrement (std::atomic<std::int32_t>& value)
{
    return ++value;
}

/// Takes one away; the value after.
inline std::int32_t AtomicDecrement (std::atomic<std::int32_t>& value)
{
    return --value;
}

/// Puts `desired` in place of `expected`, only when the value is `expected`; the value found, so that the exchange
/// took place when it equals `expected`.
inline std::int32_t AtomicCompareExchange (std::atomic<std::int32_t>& value, std::int32_t expected,
                                           std::int32_t desired)
{
    value.compare_exchange_strong (expected, desired);
    return expected;
}
