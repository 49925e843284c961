// The per-sample kernels of second- and first-order sections: direct form II, float samples, double arithmetic and
// state. A state is two doubles for each channel, (w[n-1], w[n-2]), the channels one after the other. The
// multi-channel kernels move the caller's pointers past the samples they processed, so that a block can be done in
// pieces; in and out may be the same buffers. Audio thread, no allocation.
#pragma once

#include "dsp/toolbox/BiquadDesign.h"

/// One section's coefficients and state, held in registers over a run of samples: load, tick each sample, store.
struct BiquadSection
{
    double b0, b1, b2, a1, a2;
    double w1, w2;

    BiquadSection (const BiquadCoeffs& c, const double* state)
        : b0 (c.b0), b1 (c.b1), b2 (c.b2), a1 (c.a1), a2 (c.a2), w1 (state[0]), w2 (state[1])
    {
    }

    void store (double* state) const
    {
        state[0] = w1;
        state[1] = w2;
    }

    float tick (float x)
    {
        const double w = static_cast<double> (x) - a1 * w1 - a2 * w2;
        const double y = b0 * w + b1 * w1 + b2 * w2;
        w2 = w1;
        w1 = w;
        return static_cast<float> (y);
    }

    /// Adds the steps to the coefficients.
    void step (const BiquadCoeffs& s)
    {
        b0 += s.b0;
        b1 += s.b1;
        b2 += s.b2;
        a1 += s.a1;
        a2 += s.a2;
    }
};

void BiquadProcess (const float* in, float* out, std::size_t n, const BiquadCoeffs&, double* state);

void BiquadProcessMulti (int channels, const float** in, float** out, std::size_t n, const BiquadCoeffs&,
                         double* states);

/// Sections in series on two channels, up to five in one pass: what BiquadProcessMulti gives section after section, with the
/// float samples between them. Section k has coeffs[k] and states[k].
void BiquadProcessCascadeStereo (int sections, const BiquadCoeffs* const* coeffs, double* const* states,
                                 const float* const* in, float* const* out, std::size_t n);

/// Adds the steps to the coefficients before each sample and leaves the coefficients reached.
void BiquadProcessInterp (int channels, const float** in, float** out, std::size_t n, BiquadCoeffs& coeffs,
                          const BiquadCoeffs& steps, double* states);

/// (1 - g) current + g target, with g from fadePos rising by fadeStep after each sample. Returns the g reached.
float BiquadProcessXfade (int channels, const float** in, float** out, std::size_t n, const BiquadCoeffs& current,
                          double* statesA, const BiquadCoeffs& target, double* statesB, float fadePos, float fadeStep);

/// One channel; the state is w[n-1].
void FirstOrderProcess (const float* in, float* out, std::size_t n, const FirstOrderCoeffs&, double& state);
