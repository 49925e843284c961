// Running statistics, and a timer that collects them over durations in seconds. One thread at a time.
#pragma once

#include <cstdint>

struct Stats
{
    double min = 0, max = 0, sum = 0;
    // Deviations are taken from the first sample, which keeps the variance exact under a large offset.
    double first = 0, sumDev = 0, sumSqDev = 0;
    std::int64_t count = 0;
};

std::int64_t StatsAdd (Stats&, double x);
void StatsClear (Stats&);
double StatsGetMean (const Stats&);
double StatsGetStdDev (const Stats&);

struct TsHighResTimer
{
    struct Listener
    {
        virtual ~Listener() = default;
        virtual void thresholdExceeded (double seconds, double threshold) = 0;
    };

    void Start();
    void Stop();
    void Report (const char* name) const;
    void Clear();

    Stats stats;
    std::int64_t startTicks = 0; // 0: not started
    double threshold = 0;
    Listener* listener = nullptr;
};
