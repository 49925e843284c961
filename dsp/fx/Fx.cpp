/*
 * Drives one block through an effect: pending parameter values go in first, then the effect
 * becomes active, then the audio reaches Process and, if asked for, PostProcess. With sub-blocks
 * the audio is cut into pieces, and subBlockPos carries the place in the grid from one call to the
 * next.
 */
#include "dsp/fx/Fx.h"

#include <algorithm>

static constexpr int maxBusChannels = 4;

Fx::Fx (float sampleRate, int inputs, int outputs, const char* effectName)
    : name (effectName != nullptr ? effectName : ""), sampRate (sampleRate), numIn (std::min (inputs, maxBusChannels)),
      numOut (std::min (outputs, maxBusChannels))
{
}

void Fx::Run (InChannels in, OutChannels out, std::size_t n)
{
    // This comes before activation, so in the first block after a reset IsQueueing is still false
    // and the callbacks act at once.
    for (std::size_t i = 0; i < numParamObjs; ++i)
        if (paramObjs[i]->changed.load (std::memory_order_relaxed) != 0)
            FxParamApplyPending (*paramObjs[i]);

    if (!active)
        SetActive (true);

    if (!subBlockMode)
        return ProcessPiece (in, out, n);

    InCursor from (in, numIn + numSc);
    OutCursor to (out, numOut);
    while (n > 0)
    {
        if (subBlockPos == 0 && !freeSubBlocks)
            SubBlockStart();

        // With a length of 64 and position 48, a call of 100 samples is cut into 16, 64 and 20,
        // and the next call starts at position 20.
        const std::size_t m = std::min (subBlockLen - subBlockPos, n);
        ProcessPiece (from, to, m);
        from.advance (m);
        to.advance (m);
        n -= m;
        subBlockPos = freeSubBlocks || subBlockPos + m == subBlockLen ? 0 : subBlockPos + m;
    }
}

void Fx::ProcessPiece (InChannels in, OutChannels out, std::size_t n)
{
    Process (in, out, n);
    if (postProcess)
        PostProcess (in, out, n);
}

void Fx::Reset()
{
    SetActive (false);
    ResetState();
}

void Fx::RegisterParam (FxParam& param)
{
    if (numParamObjs == paramObjs.size())
    {
        Buffer<FxParam*> doubled (2 * numParamObjs);
        std::copy (paramObjs.begin(), paramObjs.end(), doubled.begin());
        paramObjs = std::move (doubled);
    }
    paramObjs[numParamObjs++] = &param;
}

void Fx::SetActive (bool on)
{
    // An override that asks IsActive here still gets the old state.
    ActiveChanged (on);
    active = on;
}

bool Fx::SetSubBlockLen (std::size_t samples)
{
    // A length of 0 would make the loop in Run take no samples and never end.
    subBlockLen = std::max<std::size_t> (samples, 1);
    return true;
}

void Fx::SetNumSc (int channels)
{
    numSc = std::clamp (channels, 0, maxChannels - numIn);
    SidechainChanged();
}
