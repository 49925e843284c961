/*
 * Reads a steady counter for measuring time and the local wall clock for stamps, with one
 * implementation for Windows and one for POSIX systems. Counter ticks mean nothing without
 * ClockFrequency, so ClockSeconds goes through ClockTicksToSeconds.
 */
#include "platform/Clock.h"

#include <cstdio>
#include <ctime>

#ifdef _WIN32
#include <windows.h>

std::int64_t ClockTicks()
{
    LARGE_INTEGER ticks;
    QueryPerformanceCounter (&ticks);
    return ticks.QuadPart;
}

std::int64_t ClockFrequency()
{
    LARGE_INTEGER frequency;
    return QueryPerformanceFrequency (&frequency) ? frequency.QuadPart : 0;
}

TimeStamp TimeStampNow()
{
    SYSTEMTIME t;
    GetLocalTime (&t);
    return { t.wHour, t.wMinute, t.wSecond, t.wMilliseconds, t.wYear, t.wDayOfWeek, t.wDay, t.wMonth };
}
#else
std::int64_t ClockTicks()
{
    timespec now;
    clock_gettime (CLOCK_MONOTONIC, &now);
    // One tick is a nanosecond here: 2 s and 5 ns make 2,000,000,005.
    return now.tv_sec * ClockFrequency() + now.tv_nsec;
}

std::int64_t ClockFrequency()
{
    return 1'000'000'000;
}

TimeStamp TimeStampNow()
{
    timespec now;
    clock_gettime (CLOCK_REALTIME, &now);
    tm t;
    localtime_r (&now.tv_sec, &t);
    const int millisecond = static_cast<int> (now.tv_nsec / 1'000'000);
    // tm counts years from 1900 and months from 0, so 124 and 0 become 2024 and 1, as SYSTEMTIME
    // gives them.
    return { t.tm_hour, t.tm_min, t.tm_sec, millisecond, t.tm_year + 1900, t.tm_wday, t.tm_mday, t.tm_mon + 1 };
}
#endif

double ClockTicksToSeconds (std::int64_t ticks)
{
    const std::int64_t frequency = ClockFrequency();
    // A frequency of 0 means there is no counter; the result is then 0 instead of a division by
    // zero.
    return frequency > 0 ? static_cast<double> (ticks) / static_cast<double> (frequency) : 0.0;
}

double ClockSeconds()
{
    return ClockTicksToSeconds (ClockTicks());
}

TimeStampText TimeStampDateText (const TimeStamp& t)
{
    TimeStampText date;
    // Month comes first, and the text ends in a space.
    std::snprintf (date.text, sizeof date.text, "%02d-%02d-%04d ", t.month, t.day, t.year);
    return date;
}

TimeStampText TimeStampTimeText (const TimeStamp& t)
{
    TimeStampText time;
    std::snprintf (time.text, sizeof time.text, "%02d:%02d:%02d.%03d ", t.hour, t.minute, t.second, t.millisecond);
    return time;
}
