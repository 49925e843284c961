#include "dsp/toolbox/TimedLock.h"

#include "platform/Clock.h"

TimedLock::~TimedLock()
{
    timer.Report (name);
}

void TimedLockInit (TimedLock& lock, const char* name)
{
    lock.name = name;
    lock.timer.Clear();
}

void TimedLockEnter (TimedLock& lock)
{
    // The start is kept here rather than in the timer, which only the holder of the section may touch.
    const std::int64_t start = ClockTicks();
    lock.section.lock();
    StatsAdd (lock.timer.stats, ClockTicksToSeconds (ClockTicks() - start));
}

void TimedLockLeave (TimedLock& lock)
{
    lock.section.unlock();
}
