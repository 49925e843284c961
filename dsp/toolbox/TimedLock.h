// A lock that keeps statistics of how long it was waited for, and logs them when it dies. Any thread.
#pragma once

#include "dsp/toolbox/Stats.h"
#include "platform/CriticalSection.h"

struct TimedLock
{
    ~TimedLock();

    const char* name = "";
    TsCriticalSection section;
    TsHighResTimer timer; // guarded by the section
};

/// The name must outlive the lock.
void TimedLockInit (TimedLock&, const char* name);
void TimedLockEnter (TimedLock&);
void TimedLockLeave (TimedLock&);

class ScopedTimedLock
{
public:
    explicit ScopedTimedLock (TimedLock& lockToHold) : lock (lockToHold) { TimedLockEnter (lock); }
    ~ScopedTimedLock() { TimedLockLeave (lock); }
    ScopedTimedLock (const ScopedTimedLock&) = delete;
    ScopedTimedLock& operator= (const ScopedTimedLock&) = delete;

private:
    TimedLock& lock;
};
