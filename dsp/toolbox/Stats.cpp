/*
 * Accumulates extremes and sums one sample at a time, so mean and deviation need no stored
 * samples. The timer feeds the seconds between Start and Stop into the same Stats.
 */
#include "dsp/toolbox/Stats.h"

#include "dsp/toolbox/Numeric.h"
#include "platform/Clock.h"
#include "platform/TsLog.h"

#include <algorithm>

std::int64_t StatsAdd (Stats& s, double x)
{
    // Without this seed, the initial zeros would count as extremes: a lone 5 would report a
    // minimum of 0.
    if (s.count == 0)
        s.first = s.min = s.max = x;
    s.min = std::min (s.min, x);
    s.max = std::max (s.max, x);
    s.sum += x;
    s.sumDev += x - s.first;
    s.sumSqDev += Square (x - s.first);
    return ++s.count;
}

void StatsClear (Stats& s)
{
    s = {};
}

double StatsGetMean (const Stats& s)
{
    return s.count > 0 ? s.sum / static_cast<double> (s.count) : 0.0;
}

double StatsGetStdDev (const Stats& s)
{
    const auto count = static_cast<double> (s.count);
    // Population deviation: samples 10 and 12 give sumDev 2 and sumSqDev 4, so (4 - 4 / 2) / 2 =
    // 1. SafeSqrt catches a variance that rounding took just below zero.
    return s.count > 0 ? SafeSqrt ((s.sumSqDev - Square (s.sumDev) / count) / count) : 0.0;
}

void TsHighResTimer::Start()
{
    startTicks = ClockTicks();
}

void TsHighResTimer::Stop()
{
    if (startTicks == 0)
        return;

    const double seconds = ClockTicksToSeconds (ClockTicks() - startTicks);
    StatsAdd (stats, seconds);
    if (listener != nullptr && seconds > threshold)
        listener->thresholdExceeded (seconds, threshold);
}

void TsHighResTimer::Report (const char* name) const
{
    TS_LOG_DETAILED ("TsHighResTimer", "%s count %d min %g max %g avg %g ms", name != nullptr ? name : "",
                     static_cast<int> (stats.count), stats.min * 1000, stats.max * 1000, StatsGetMean (stats) * 1000);
}

void TsHighResTimer::Clear()
{
    StatsClear (stats);
    startTicks = 0;
}
