/*
 * Filters each channel through a series of second-order sections in direct form II and applies one
 * gain at the end. Init allocates for the largest section count, a load then sets the
 * coefficients, gain and active count, and Process carries the states from block to block. All
 * channels share the coefficients, but each has its own states.
 */
#include "dsp/toolbox/SosCascade.h"

#include <algorithm>

Owned<SosCascade> SosCascadeCreate (int channels, int maxSections)
{
    auto cascade = MemNew<SosCascade>();
    SosCascadeInit (*cascade, channels, maxSections);
    return cascade;
}

void SosCascadeInit (SosCascade& k, int channels, int maxSections)
{
    // Gain and active count become zero, so processing before the first load gives silence. The
    // assignment swaps the old buffers into the temporary, which frees them.
    k = SosCascade {};
    k.channels = std::clamp (channels, 0, maxChannels);
    k.maxSections = std::max (maxSections, 0);
    k.sections = Buffer<SosCascade::Section> (static_cast<std::size_t> (k.maxSections));
    k.states = Buffer<double> (2 * static_cast<std::size_t> (k.maxSections * k.channels));
}

template <typename T>
static void load (SosCascade& k, int sections, const T* b, const T* a, T gain)
{
    // Sections beyond the allocated maximum are dropped.
    k.activeSections = std::min (k.maxSections, sections);
    k.gain = gain;
    for (int s = 0; s < k.activeSections; ++s)
        k.sections[s] = { a[2 * s + 1], b[2 * s + 1], a[2 * s], b[2 * s] };
    // States left from the old coefficients would otherwise sound through the new filter.
    k.states.zero();
}

void SosCascadeLoadDouble (SosCascade& k, const FilterCoeffSet& set)
{
    load (k, set.sections, set.b, set.a, set.gain);
}

void SosCascadeLoadFloat (SosCascade& k, const FilterCoeffSetFloat& set)
{
    load (k, set.sections, set.b, set.a, set.gain);
}

void SosCascadeLoadArraysDouble (SosCascade& k, int sections, const double* b, const double* a, double gain)
{
    load (k, sections, b, a, gain);
}

void SosCascadeLoadArraysFloat (SosCascade& k, int sections, const float* b, const float* a, float gain)
{
    load (k, sections, b, a, gain);
}

void SosCascadeSetSections (SosCascade& k, int n)
{
    // Coefficients and states stay as they are. A section that no load has filled has zero
    // coefficients and passes its input through.
    k.activeSections = std::clamp (n, 0, k.maxSections);
}

void SosCascadeZeroStates (SosCascade& k)
{
    k.states.zero();
}

/// The sections of one channel, sample by sample, each passing its double output to the next. The states live in
/// registers for the common counts.
template <int count>
static void runSections (const SosCascade::Section* sec, double* state, const float* in, float* out, std::size_t n,
                         double gain)
{
    double w1[count], w2[count];
    for (int s = 0; s < count; ++s)
    {
        w1[s] = state[2 * s];
        w2[s] = state[2 * s + 1];
    }
    for (std::size_t i = 0; i < n; ++i)
    {
        double x = in[i];
        for (int s = 0; s < count; ++s)
        {
            // The leading coefficients are an implied 1, and a1 and a2 are subtracted. With a1 =
            // -0.5, b1 = 1 and the rest 0, an impulse of 1 gives 1, then 0.5 + 1 = 1.5, then 0.25
            // + 0.5 = 0.75.
            const double w = x - sec[s].a1 * w1[s] - sec[s].a2 * w2[s];
            x = w + sec[s].b1 * w1[s] + sec[s].b2 * w2[s];
            // The older state must take w1 before w1 is overwritten.
            w2[s] = w1[s];
            w1[s] = w;
        }
        out[i] = static_cast<float> (x * gain);
    }
    for (int s = 0; s < count; ++s)
    {
        state[2 * s] = w1[s];
        state[2 * s + 1] = w2[s];
    }
}

static void runAnyCount (const SosCascade::Section* sec, int count, double* state, const float* in, float* out,
                         std::size_t n, double gain)
{
    for (std::size_t i = 0; i < n; ++i)
    {
        double x = in[i];
        for (int s = 0; s < count; ++s)
        {
            double* w12 = state + 2 * s;
            const double w = x - sec[s].a1 * w12[0] - sec[s].a2 * w12[1];
            x = w + sec[s].b1 * w12[0] + sec[s].b2 * w12[1];
            w12[1] = w12[0];
            w12[0] = w;
        }
        out[i] = static_cast<float> (x * gain);
    }
}

void SosCascadeProcess (SosCascade& k, InChannels in, OutChannels out, std::size_t n)
{
    for (int c = 0; c < k.channels; ++c)
    {
        // The stride uses maxSections, not the active count, so changing that count never moves a
        // channel's states. With 3 sections at most, channel 1 starts at double 6.
        double* state = k.states + 2 * k.maxSections * c;
        const SosCascade::Section* sec = k.sections;
        switch (k.activeSections)
        {
            case 1: runSections<1> (sec, state, in[c], out[c], n, k.gain); break;
            case 2: runSections<2> (sec, state, in[c], out[c], n, k.gain); break;
            case 3: runSections<3> (sec, state, in[c], out[c], n, k.gain); break;
            case 4: runSections<4> (sec, state, in[c], out[c], n, k.gain); break;
            case 5: runSections<5> (sec, state, in[c], out[c], n, k.gain); break;
            // Also serves zero sections, where only the gain applies.
            default: runAnyCount (sec, k.activeSections, state, in[c], out[c], n, k.gain); break;
        }
    }
}
