// Second-order sections in series on up to eight channels, state in double, samples in float. Audio thread.
#pragma once

#include "dsp/toolbox/Channels.h"
#include "dsp/toolbox/FilterBank.h"

struct SosCascade
{
    struct Section
    {
        double a2, b2, a1, b1;
    };

    int channels;
    int maxSections;
    int activeSections;
    double gain;
    Buffer<Section> sections;
    Buffer<double> states; // two for each section, sections of a channel together
};

Owned<SosCascade> SosCascadeCreate (int channels, int maxSections);
void SosCascadeInit (SosCascade&, int channels, int maxSections);

/// Each load clears the states.
void SosCascadeLoadDouble (SosCascade&, const FilterCoeffSet&);
void SosCascadeLoadFloat (SosCascade&, const FilterCoeffSetFloat&);
void SosCascadeLoadArraysDouble (SosCascade&, int sections, const double* b, const double* a, double gain);
void SosCascadeLoadArraysFloat (SosCascade&, int sections, const float* b, const float* a, float gain);
void SosCascadeSetSections (SosCascade&, int n);

/// `in` and `out` may be the same buffers.
void SosCascadeProcess (SosCascade&, InChannels in, OutChannels out, std::size_t n);
void SosCascadeZeroStates (SosCascade&);
