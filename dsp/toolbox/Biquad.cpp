/*
 * Runs recursive filter sections over blocks of samples. Each kernel copies coefficients and state
 * into locals, ticks through the samples and writes the state back at the end, so that consecutive
 * blocks join without a break. The plain, interpolating and crossfading kernels go through
 * BiquadSection; the stereo cascade does the same arithmetic in SSE2 vectors, with several
 * sections overlapped in time. Channel c has its two state doubles at states + 2 * c.
 */
#include "dsp/toolbox/Biquad.h"

#include <algorithm>
#include <emmintrin.h>

using Section = BiquadSection;

void BiquadProcess (const float* in, float* out, std::size_t n, const BiquadCoeffs& coeffs, double* state)
{
    Section s (coeffs, state);
    std::size_t i = 0;
    // Four samples a round, then the rest one by one: n = 10 takes two rounds and two single
    // samples. The ticks must stay in sample order, as each one needs the state left by the last.
    for (; i + 4 <= n; i += 4)
    {
        out[i] = s.tick (in[i]);
        out[i + 1] = s.tick (in[i + 1]);
        out[i + 2] = s.tick (in[i + 2]);
        out[i + 3] = s.tick (in[i + 3]);
    }
    for (; i < n; ++i)
        out[i] = s.tick (in[i]);
    s.store (state);
}

/// Two channels side by side, so that their recursions overlap in the processor.
static void processPair (const float* const* in, float* const* out, std::size_t n, const BiquadCoeffs& coeffs,
                         double* states)
{
    Section a (coeffs, states), b (coeffs, states + 2);
    const float *x0 = in[0], *x1 = in[1];
    float *y0 = out[0], *y1 = out[1];
    for (std::size_t i = 0; i < n; ++i)
    {
        const float u = x0[i], v = x1[i];
        y0[i] = a.tick (u);
        y1[i] = b.tick (v);
    }
    a.store (states);
    b.store (states + 2);
}

void BiquadProcessMulti (int channels, const float** in, float** out, std::size_t n, const BiquadCoeffs& coeffs,
                         double* states)
{
    // Three channels go as one pair and one single channel.
    int c = 0;
    // In place the channels are separate buffers, so reading both before writing either is safe either way.
    for (; c + 2 <= channels; c += 2)
    {
        processPair (in + c, out + c, n, coeffs, states + 2 * c);
        in[c] += n;
        in[c + 1] += n;
        out[c] += n;
        out[c + 1] += n;
    }
    for (; c < channels; ++c)
    {
        BiquadProcess (in[c], out[c], n, coeffs, states + 2 * c);
        in[c] += n;
        out[c] += n;
    }
}

namespace
{
/// K sections in series, the two channels side by side in the lanes of each vector, every lane the arithmetic of
/// Section::tick. Section k works on sample t - k at step t, so that the K steps of one iteration do not wait for
/// each other.
template <int K>
void cascadeStereo (const BiquadCoeffs* const* coeffs, double* const* states, const float* x0, const float* x1,
                    float* y0, float* y1, std::size_t n)
{
    __m128d b0[K], b1[K], b2[K], a1[K], a2[K], w1[K], w2[K];
    for (int k = 0; k < K; ++k)
    {
        b0[k] = _mm_set1_pd (coeffs[k]->b0);
        b1[k] = _mm_set1_pd (coeffs[k]->b1);
        b2[k] = _mm_set1_pd (coeffs[k]->b2);
        a1[k] = _mm_set1_pd (coeffs[k]->a1);
        a2[k] = _mm_set1_pd (coeffs[k]->a2);
        // _mm_set_pd takes the high lane first, so the low lane holds channel 0 and the high lane
        // channel 1. Each states[k] is laid out as w1, w2 of channel 0, then w1, w2 of channel 1.
        w1[k] = _mm_set_pd (states[k][2], states[k][0]);
        w2[k] = _mm_set_pd (states[k][3], states[k][1]);
    }
    __m128 pending[K] = {}; // the input of section k, the float samples of both channels in the low lanes
    const auto tick = [&] (int k, __m128 v)
    {
        const __m128d x = _mm_cvtps_pd (v);
        const __m128d w = _mm_sub_pd (_mm_sub_pd (x, _mm_mul_pd (a1[k], w1[k])), _mm_mul_pd (a2[k], w2[k]));
        const __m128d y =
            _mm_add_pd (_mm_add_pd (_mm_mul_pd (b0[k], w), _mm_mul_pd (b1[k], w1[k])), _mm_mul_pd (b2[k], w2[k]));
        w2[k] = w1[k];
        w1[k] = w;
        // Rounding to float between sections is part of the result: it keeps the cascade equal to
        // running the sections one after the other through float buffers.
        return _mm_cvtpd_ps (y);
    };
    // Last section first, so that each takes what the one before it left at the previous step.
    const auto step = [&] (std::size_t t, bool everySection)
    {
        for (int k = K - 1; k >= 0; --k)
        {
            // For k > t this wraps round to a huge value; the test below skips such a section
            // before the index is used.
            const std::size_t i = t - static_cast<std::size_t> (k);
            if (!everySection && (t < static_cast<std::size_t> (k) || i >= n))
                continue;
            // Only section 0 reads the input, at sample t, while the output written in the same
            // step is sample t - (K - 1). The output is thus never ahead of the input, which is
            // what lets a group work in place.
            const __m128 v = tick (k, k == 0 ? _mm_unpacklo_ps (_mm_set_ss (x0[i]), _mm_set_ss (x1[i])) : pending[k]);
            if (k + 1 < K)
                pending[k + 1] = v;
            else
            {
                _mm_store_ss (y0 + i, v);
                _mm_store_ss (y1 + i, _mm_shuffle_ps (v, v, _MM_SHUFFLE (1, 1, 1, 1)));
            }
        }
    };
    constexpr auto fill = static_cast<std::size_t> (K - 1);
    // Three phases make n + K - 1 steps: filling, all sections busy, draining. With K = 3 and n =
    // 4, steps 0 and 1 fill, 2 and 3 run every section, 4 and 5 drain. When n is below K - 1 the
    // middle phase is empty and the checked steps do all the work, so short blocks need no other
    // path.
    const std::size_t full = std::max (n, fill);
    std::size_t t = 0;
    for (; t < fill; ++t)
        step (t, false);
    for (; t < full; ++t)
        step (t, true);
    for (; t < n + fill; ++t)
        step (t, false);
    for (int k = 0; k < K; ++k)
    {
        // The reverse of the load: low lanes to channel 0, high lanes to channel 1.
        _mm_storel_pd (states[k], w1[k]);
        _mm_storeh_pd (states[k] + 2, w1[k]);
        _mm_storel_pd (states[k] + 1, w2[k]);
        _mm_storeh_pd (states[k] + 3, w2[k]);
    }
}
} // namespace

// Unlike the other multi-channel kernels this leaves the caller's pointers where they are. With no
// sections the output is not written at all.
void BiquadProcessCascadeStereo (int sections, const BiquadCoeffs* const* coeffs, double* const* states,
                                 const float* const* in, float* const* out, std::size_t n)
{
    // In even groups of up to five, whose states stay in registers; each in place on the output of the one before.
    constexpr int largestGroup = 5;
    const float* x0 = in[0];
    const float* x1 = in[1];
    for (int k = 0; k < sections;)
    {
        // Both divisions round up, which spreads the sections evenly: 7 sections give two groups,
        // 4 then 3, rather than 5 and 2; 12 give 4, 4 and 4.
        const int groupsLeft = (sections - k + largestGroup - 1) / largestGroup;
        const int group = (sections - k + groupsLeft - 1) / groupsLeft;
        switch (group)
        {
            case 5: cascadeStereo<5> (coeffs + k, states + k, x0, x1, out[0], out[1], n); break;
            case 4: cascadeStereo<4> (coeffs + k, states + k, x0, x1, out[0], out[1], n); break;
            case 3: cascadeStereo<3> (coeffs + k, states + k, x0, x1, out[0], out[1], n); break;
            case 2: cascadeStereo<2> (coeffs + k, states + k, x0, x1, out[0], out[1], n); break;
            default: cascadeStereo<1> (coeffs + k, states + k, x0, x1, out[0], out[1], n); break;
        }
        // From the second group on, the input is the output of the group before.
        x0 = out[0];
        x1 = out[1];
        k += group;
    }
}

void BiquadProcessInterp (int channels, const float** in, float** out, std::size_t n, BiquadCoeffs& coeffs,
                          const BiquadCoeffs& steps, double* states)
{
    Section reached (coeffs, states);
    for (int c = 0; c < channels; ++c)
    {
        // Each channel starts again from the caller's coefficients, so all channels follow the
        // same ramp. That is why `coeffs` is written only after the loop.
        Section s (coeffs, states + 2 * c);
        const float* x = in[c];
        float* y = out[c];
        for (std::size_t i = 0; i < n; ++i)
        {
            // Stepping comes before the tick: the first sample already uses coeffs + steps, and
            // the last one coeffs + n * steps, which is also what the next block starts from.
            s.step (steps);
            y[i] = s.tick (x[i]);
        }
        s.store (states + 2 * c);
        reached = s;
        in[c] += n;
        out[c] += n;
    }

    // With no channels no ramp has run, and the coefficients stay as they were.
    if (channels > 0)
        coeffs = { reached.b0, reached.b1, reached.b2, reached.a1, reached.a2 };
}

float BiquadProcessXfade (int channels, const float** in, float** out, std::size_t n, const BiquadCoeffs& current,
                          double* statesA, const BiquadCoeffs& target, double* statesB, float fadePos, float fadeStep)
{
    float reached = fadePos;
    for (int c = 0; c < channels; ++c)
    {
        Section a (current, statesA + 2 * c);
        Section b (target, statesB + 2 * c);
        const float* x = in[c];
        float* y = out[c];
        float g = fadePos;
        for (std::size_t i = 0; i < n; ++i)
        {
            // Both filters see the same input and both states advance, whatever the gain. The two
            // ticks come before the write, as y may be x.
            const float yA = a.tick (x[i]);
            const float yB = b.tick (x[i]);
            y[i] = (1.0f - g) * yA + g * yB;
            g += fadeStep;
        }
        a.store (statesA + 2 * c);
        b.store (statesB + 2 * c);
        reached = g;
        in[c] += n;
        out[c] += n;
    }
    // The gain is not limited here, so the caller must end the fade in time. From 0 with a step of
    // 0.25, four samples get 0, 0.25, 0.5 and 0.75, and 1 is returned; passing that value on
    // continues the ramp in the next block.
    return reached;
}

void FirstOrderProcess (const float* in, float* out, std::size_t n, const FirstOrderCoeffs& k, double& state)
{
    double w1 = state;
    for (std::size_t i = 0; i < n; ++i)
    {
        // The section keeps one delayed value for both its pole and its zero, so a single double
        // carries it from block to block.
        const double w = static_cast<double> (in[i]) - k.a1 * w1;
        out[i] = static_cast<float> (k.b0 * w + k.b1 * w1);
        w1 = w;
    }
    state = w1;
}
