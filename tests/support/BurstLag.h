// How a listener hears a processor's delay: the lag after which a burst of noise that went in comes out. A
// single-sample click would not do: a declicker takes it out. Plain C++, for the tests that host the libraries
// without the framework too.
#pragma once

/// The lag in [0, maxLag) at which `out` matches the `burst` samples at the start of `in` best; -1 when nothing
/// comes out. `out` holds at least burst + maxLag samples.
inline int burstLag (const float* in, int burst, const float* out, int maxLag)
{
    int best = -1;
    double bestSum = 0.0;
    for (int lag = 0; lag < maxLag; ++lag)
    {
        double sum = 0.0;
        for (int i = 0; i < burst; ++i)
            sum += static_cast<double> (in[i]) * out[i + lag];
        if (sum > bestSum)
            bestSum = sum, best = lag;
    }
    return best;
}
