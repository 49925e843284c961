// The per-sample kernels of second- and first-order sections: direct form II, float samples, double arithmetic and
// state. A state is two doubles for each channel, (w[n-1], w[n-2]), the channels one after the other. The
// multi-channel kernels move the caller's pointers past the samples they processed, so that a block can be done in
// pieces; in and out may be the same buffers. Audio thread, no allocation.
#pragma once

#include "dsp/toolbox/BiquadDesign.h"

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
