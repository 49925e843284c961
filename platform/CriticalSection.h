// A re-entrant lock. Any thread.
#pragma once

#include <mutex>

class TsCriticalSection
{
public:
    TsCriticalSection();
    ~TsCriticalSection();
    TsCriticalSection (const TsCriticalSection&) = delete;
    TsCriticalSection& operator= (const TsCriticalSection&) = delete;

    void lock();
    void unlock();

private:
    // Room for the system's own object, whose header stays out of everyone else's way.
    alignas (8) unsigned char storage[64];
};

using TsScopedLock = std::lock_guard<TsCriticalSection>;
