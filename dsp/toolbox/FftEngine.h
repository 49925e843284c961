// The unnormalised Fourier transform of N = 2^m real samples, X[k] = sum of x[n] e^(-2 pi i k n / N), in SSE2.
// The transforms allocate nothing and accept any alignment. An engine or an FftObj is used by one thread at a time.
//
// Three layouts of a spectrum:
// - engine: N floats, [k] = Re X[k] for k = 0..N/2, [N/2 + k] = -Im X[k] for k = 1..N/2-1;
// - packed: N floats, [0] = Re X[0], [1] = Re X[N/2], [2k] = Re X[k] and [2k+1] = Im X[k] for k = 1..N/2-1;
// - full: 2N floats, the pairs (Re X[k], Im X[k]) of every k = 0..N-1, the upper half conjugate to the lower.
#pragma once

#include "dsp/toolbox/Memory.h"

#include <cstddef>

class FftEngine
{
public:
    /// Computes every table; the length is a power of two. Where the processor has AVX, most passes use it
    /// unless told not to; the results are the same to the bit.
    explicit FftEngine (std::size_t length, bool allowAvx = true);
    virtual ~FftEngine();
    FftEngine (const FftEngine&) = delete;
    FftEngine& operator= (const FftEngine&) = delete;

    std::size_t size() const { return n; }

    /// N samples to the engine layout. Only the first `used` samples are read, the rest count as zero, which makes
    /// the transform of a zero-padded frame cheaper; the result is the same. `in` may equal `out`.
    void forward (const float* in, float* out, std::size_t used) const;
    void forward (const float* in, float* out) const { forward (in, out, n); }

    /// The forward transform in steps of similar cost, for a caller that spreads one transform over several calls:
    /// steps 0 .. forwardSteps() - 1 in turn, each given the same arguments, leave in `out` what forward does, to the
    /// bit. The first step reads `in`, the last writes `out`; between them the transform in progress is held in the
    /// engine, and nothing else may run on it.
    std::size_t forwardSteps() const;
    void forwardStep (std::size_t step, const float* in, float* out, std::size_t used) const;

    /// The engine layout to N samples, N times the signal of that spectrum. `in` may equal `out`.
    void inverse (const float* in, float* out) const;

private:
    struct Stage
    {
        int radix;          // 4, or 2 for the last stage of an odd power
        std::size_t span;   // points between the inputs of one butterfly, over the stride
        std::size_t stride; // butterflies that share one set of twiddle factors
        const float* w;     // span values each of Re and Im of w, w^2 and w^3, one after the other
    };

    /// The complex transform from the first work buffer; the work buffer that holds the result.
    int runStages (bool firstHalfOnly) const;

    /// The complex transform in steps: each of its passes, or for a blocked one each group of four columns and then
    /// each group of four rows. firstHalfOnly: the input is padded with at least three quarters of zeros.
    std::size_t transformSteps() const;
    void runTransformStep (std::size_t step, bool firstHalfOnly) const;
    int transformResult() const;

    /// The passes from the first buffer, in turn into each; the one that holds the result.
    int runPasses (const Buffer<Stage>& passes, float* re0, float* im0, float* re1, float* im1,
                   bool firstHalfOnly) const;
    void runPass (const Stage&, const float* re, const float* im, float* toRe, float* toIm, bool onlyFirst) const;

    // A large transform as columns, twiddle factors and rows, each small enough to stay in the caches: the first
    // work buffer is transformed by columns in place, then by rows into the second.
    void runColumnGroup (std::size_t group) const;
    void runRowGroup (std::size_t group) const;
    float* lane (int i) const;

    /// The samples, as pairs, into the first work buffer; the split of the complex result into the real spectrum.
    void loadPairs (const float* in, std::size_t used, bool pruned) const;
    void splitForward (float* out) const;

    /// The passes of a transform of the given points, the first at the given stride; the twiddle floats they take.
    static std::size_t planPasses (Buffer<Stage>& passes, std::size_t points, std::size_t firstStride, float* table);
    float* workRe (int buffer) const;
    float* workIm (int buffer) const;

    std::size_t n = 0;    // real samples
    std::size_t half = 0; // points of the complex transform inside
    bool avx = false;
    Buffer<Stage> stages;          // in the order they run
    Buffer<float> twiddles;        // the tables of every stage, then those that split the real spectrum
    mutable Buffer<float> scratch; // two work buffers of N floats, placed so that no two halves share a 4 KiB offset
    const float* splitCos = nullptr;
    const float* splitSin = nullptr;

    // Large transforms: rows x columns points, input point columns r + c.
    std::size_t rows = 0, columns = 0;
    Buffer<Stage> columnPasses, rowPasses; // four transforms side by side, one in each lane
    const float* columnTwiddle = nullptr;  // Re, then Im, of w^(4 q k) for each group q of four columns and row k
    const float* laneTwiddle = nullptr;    // Re, then Im, of w^(g k) for lane g of row k
    mutable Buffer<float> laneScratch;     // two buffers of four lanes of max (rows, columns) points
};

struct FftObj
{
    std::size_t size = 0;
    int packed = 0;     // non-zero: the packed layout, else the full one
    Buffer<float> work; // N floats, the engine's output
    Owned<FftEngine> engine;
};

Owned<FftObj> FftCreate (int packed, std::size_t size);

/// N samples in buf become their spectrum in the object's layout: N floats packed, 2N floats full.
void FftForward (FftObj&, float* buf);

/// A spectrum in the object's layout becomes N samples, scaled by 1/N. The full layout reads bins 0..N/2 only.
void FftInverse (FftObj&, float* buf);

void FftToPacked (const float* engine, float* packed, std::size_t size);
void FftToComplex (const float* engine, float* full, std::size_t size);
void FftFromPacked (const float* packed, float* engine, std::size_t size);
void FftFromComplex (const float* full, float* engine, std::size_t size);

/// ceil (log2 n) for n >= 1.
int FftLog2 (std::size_t n);

/// The smallest power of two not below n, at most 2^30.
std::size_t FftNextPow2 (std::size_t n);
