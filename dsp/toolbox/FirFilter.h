// A direct-form FIR filter on one channel: dst[i] = sum over k of coeffs[k] x[i - k], added in the order of k.
// Audio thread.
#pragma once

#include "dsp/toolbox/Memory.h"

struct FirFilter
{
    int order = 0;        // length - 1
    Buffer<float> coeffs; // order + 1
    // The last order inputs, oldest first, followed by room for a chunk of new ones: each tap then runs over the
    // chunk in one pass.
    Buffer<float> history;
};

inline constexpr std::size_t firFilterChunk = 256;

/// The coefficients are copied when given, else left at 0.
Owned<FirFilter> FirFilterCreate (int order, const float* coeffs);

/// Copies order + 1 values. Without a filter, without storage or without coefficients it copies nothing and logs an
/// error.
void FirFilterSetCoeff (FirFilter*, const float* coeffs);

/// `src` and `dst` may be the same.
void FirFilterProcess (FirFilter&, const float* src, float* dst, std::size_t n);

/// Takes in n inputs without computing their outputs: the history is then what FirFilterProcess leaves.
void FirFilterSkip (FirFilter&, const float* src, std::size_t n);
void FirFilterReset (FirFilter&);
