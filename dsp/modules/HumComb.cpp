/*
 * Filters the harmonics of a hum with ten sections, one for each harmonic. The setters store their
 * value and call HumCombUpdate, which hands the complete settings to every section. HumCombProcess
 * then chains the sections or adds them up, depending on the mode fixed at creation. In the chain
 * idle sections are skipped and stereo at rest takes a single-pass cascade; in the sum all ten
 * run.
 */
#include "dsp/modules/HumComb.h"

#include "dsp/toolbox/Biquad.h"
#include "dsp/toolbox/Vec.h"

#include <algorithm>

Owned<HumComb> HumCombCreate (float sampleRate, int channels, HumCombMode mode)
{
    auto comb = MemNew<HumComb>();
    comb->sampleRate = sampleRate;
    comb->channels = std::clamp (channels, 0, 2);
    comb->mode = mode;
    const int type = mode == HumCombMode::Notch ? EqType::Notch : EqType::Bandpass;
    for (EqObjInterp& section : comb->sections)
        EqObjInterpInit (section, type, comb->channels);
    if (mode == HumCombMode::BandSum)
    {
        comb->accumulator = ChannelBuffers (comb->channels, humCombChunk);
        comb->scratch = ChannelBuffers (comb->channels, humCombChunk);
    }
    comb->fundamental = 60.0f;
    comb->width = 0.1f;
    comb->harmonics = 1;
    comb->bypass = false;
    // Comes last, as it reads the fields above and needs the sections initialised.
    HumCombUpdate (*comb, false);
    return comb;
}

EqSettings HumCombMakeSettings (float sampleRate, float fundamental, float width, int k, float scale)
{
    // Section k = 2 at 60 Hz sits on 180 Hz; with the 200 Hz limit of HumBuzz the tenth reaches
    // 2000 Hz.
    return { sampleRate, static_cast<float> (k + 1) * fundamental, width, 0.0f, scale };
}

void HumCombUpdate (HumComb& comb, bool interpolate)
{
    for (int k = 0; k < humCombSections; ++k)
    {
        EqObjInterp& section = comb.sections[k];
        const bool unused = k >= comb.harmonics || comb.bypass;
        if (comb.mode == HumCombMode::BandSum)
        {
            // With three harmonics, sections 3 to 9 are unused. A bypassed section passes its
            // input on, which would add the whole signal to the sum, so an unused one is scaled to
            // 0 instead.
            const float scale = unused ? 0.0f : 1.0f;
            EqObjInterpSetParams (
                section, HumCombMakeSettings (comb.sampleRate, comb.fundamental, comb.width, k, scale), interpolate);
            continue;
        }
        // An unused notch still gets its settings, so it is on the right harmonic when it returns.
        EqObjInterpSetBypass (section, unused, interpolate);
        EqObjInterpSetParams (section, HumCombMakeSettings (comb.sampleRate, comb.fundamental, comb.width, k),
                              interpolate);
    }
}

void HumCombSetInterpLength (HumComb& comb, std::int64_t samples)
{
    for (EqObjInterp& section : comb.sections)
        EqObjInterpSetInterpLength (section, samples);
}

static void processBandSum (HumComb& comb, InChannels in, OutChannels out, std::size_t n)
{
    InCursor from (in, comb.channels);
    OutCursor to (out, comb.channels);
    while (n > 0)
    {
        // accumulator and scratch hold humCombChunk samples, so 1200 samples go as 512, 512 and
        // 176.
        const std::size_t m = std::min (n, humCombChunk);
        // The first section overwrites the accumulator, which saves clearing it. The output is
        // written only after all sections have read the chunk, since it may be the input.
        EqObjInterpProcess (comb.sections[0], from, comb.accumulator, m);
        for (int k = 1; k < humCombSections; ++k)
        {
            EqObjInterpProcess (comb.sections[k], from, comb.scratch, m);
            VecAddMulti (comb.accumulator, comb.scratch, comb.channels, m);
        }
        VecCopyMulti (to, comb.accumulator, comb.channels, m);
        from.advance (m);
        to.advance (m);
        n -= m;
    }
}

/// A section resting in bypass is skipped, unless a change that arrived during its fade still waits: processing it
/// applies that change, which may bring it back.
static bool isSkipped (const EqObjInterp& section)
{
    return EqObjInterpIsBypassed (section) && !EqObjInterpHasPending (section);
}

/// Two channels through the sections in use in one pass, when every one of them is at rest; false, having done
/// nothing, when one is in a transition.
static bool processSteadyNotches (HumComb& comb, InChannels in, OutChannels out, std::size_t n)
{
    const BiquadCoeffs* coeffs[humCombSections];
    double* states[humCombSections];
    int count = 0;
    for (EqObjInterp& section : comb.sections)
    {
        if (isSkipped (section))
            continue;
        if (!EqObjInterpIsSteady (section) || section.channels != 2)
            return false;
        // These point into the sections, so the cascade works on the same filter memory as
        // EqObjInterpProcess and the two paths can alternate between blocks.
        coeffs[count] = &section.current;
        states[count] = section.stateA;
        ++count;
    }
    // With nothing in use the caller has to pass the input on, so this counts as not handled.
    if (count == 0)
        return false;
    BiquadProcessCascadeStereo (count, coeffs, states, in, out, n);
    return true;
}

static void processNotches (HumComb& comb, InChannels in, OutChannels out, std::size_t n)
{
    if (comb.channels == 2 && processSteadyNotches (comb, in, out, n))
        return;

    // The first section run reads in, the later ones work on out. For in-place buffers source
    // still equals in afterwards, but the test of the channel pointers below then skips the copy.
    InChannels source = in;
    for (EqObjInterp& section : comb.sections)
    {
        if (isSkipped (section))
            continue;
        EqObjInterpProcess (section, source, out, n);
        source = out;
    }

    // Every section had reached its bypass.
    if (source == in)
        for (int c = 0; c < comb.channels; ++c)
            if (in[c] != out[c])
                VecCopy (out[c], in[c], n);
}

void HumCombProcess (HumComb& comb, InChannels in, OutChannels out, std::size_t n)
{
    if (comb.mode == HumCombMode::BandSum)
        return processBandSum (comb, in, out, n);
    processNotches (comb, in, out, n);
}

void HumCombReset (HumComb& comb)
{
    for (EqObjInterp& section : comb.sections)
        EqObjInterpReset (section);
}

void HumCombSetFundamental (HumComb& comb, float hz, bool interpolate)
{
    comb.fundamental = hz;
    HumCombUpdate (comb, interpolate);
}

void HumCombSetWidth (HumComb& comb, float octaves, bool interpolate)
{
    comb.width = octaves;
    HumCombUpdate (comb, interpolate);
}

void HumCombSetHarmonics (HumComb& comb, int count, bool interpolate)
{
    comb.harmonics = std::clamp (count, 1, humCombSections);
    HumCombUpdate (comb, interpolate);
}

void HumCombSetBypass (HumComb& comb, bool on, bool interpolate)
{
    // Notch mode then passes the input through and band-sum mode falls to zero, so both agree that
    // nothing is removed.
    comb.bypass = on;
    HumCombUpdate (comb, interpolate);
}
