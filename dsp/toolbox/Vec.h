// Kernels on arrays of floats. Each gives exactly what its scalar loop would. No state: any thread.
#pragma once

#include "dsp/toolbox/Channels.h"

void VecClear (float* dst, std::size_t n);
/// The arrays may overlap.
void VecCopy (float* dst, const float* src, std::size_t n);
/// The arrays must not overlap.
void VecCopyFwd (float* dst, const float* src, std::size_t n);
void VecAddInPlace (float* dst, const float* src, std::size_t n);
void VecSub (float* dst, const float* a, const float* b, std::size_t n);
void VecMulInPlace (float* dst, const float* src, int n);
void VecScaleInPlace (float* dst, std::size_t n, float g);
void VecScaleCopy (float* dst, const float* src, std::size_t n, float g);
float VecPeakAbs (const float* x, int n);
float VecMeanSquare (const float* x, int n);
/// dst[k] = re^2 + im^2 of the interleaved pairs in z.
void VecPowerComplex (float* dst, const float* z, std::size_t n);

/// Marks a function that may use AVX; call it only where VecProcessorHasAvx says so.
#define VEC_AVX __attribute__ ((target ("avx")))

/// Whether the processor and the system run AVX instructions.
bool VecProcessorHasAvx();

void VecCopyMulti (OutChannels dst, InChannels src, int channels, std::size_t n);
void VecAddMulti (OutChannels dst, InChannels src, int channels, std::size_t n);
void VecClearMulti (OutChannels buf, int channels, std::size_t n);

Buffer<float> VecAlloc (std::size_t n);
Buffer<float> VecAllocOnes (std::size_t n);

/// A complex number as the interleaved arrays hold it.
struct Complex
{
    float re = 0.0f, im = 0.0f;
};

inline Complex ComplexConj (Complex z)
{
    return { z.re, -z.im };
}

inline float ComplexNorm (Complex z)
{
    return z.re * z.re + z.im * z.im;
}

/// z[N/2 + k] = conj (z[N/2 - k]) for k = 1..N/2-1: the upper half of the spectrum of a real signal.
void ComplexMirrorConj (Complex* z, std::size_t size);
