// The high-resolution counter and the local wall clock. Any thread.
#pragma once

#include <cstdint>

std::int64_t ClockTicks();
std::int64_t ClockFrequency();
double ClockTicksToSeconds (std::int64_t ticks);

/// Seconds since an arbitrary moment; 0 when there is no counter.
double ClockSeconds();

struct TimeStamp
{
    int hour, minute, second, millisecond;
    int year, dayOfWeek, day, month;
};

struct TimeStampText
{
    char text[48];
};

TimeStamp TimeStampNow();
TimeStampText TimeStampDateText (const TimeStamp&);
TimeStampText TimeStampTimeText (const TimeStamp&);
