// The gate of the restoration chain: a downward expander built on the dynamics processor. It detects the level of
// its own input, delays the audio by the look-ahead and writes two sets of outputs, the gated signal and what the
// gate removed. Every four hops (about 6 ms) it posts a level event and a gain-reduction event for the gate view.
// Created disabled. Audio thread.
#pragma once

#include "dsp/modules/DynCFx.h"

class RestGate : public DynCFx
{
public:
    /// Outputs: the gated channels, then their complement.
    RestGate (float sampleRate, int channels);
    ~RestGate() override;

    /// A queue of one channel; also the engine's.
    void SetEventQueue (FxEventQueue*);

protected:
    void SteadyProcess (InChannels in, OutChannels out, std::size_t n) override;
    void DynProcess (InChannels in, OutChannels out, std::size_t n) override;

private:
    FxEventQueue* queue = nullptr;
};
