// The base of every effect: it applies pending parameter values at the start of a block and can cut the block
// into sub-blocks. Audio thread.
#pragma once

#include "dsp/fx/FxParam.h"
#include "dsp/toolbox/Channels.h"

class Fx
{
public:
    Fx (float sampleRate, int inputs, int outputs, const char* effectName);
    virtual ~Fx() = default;
    Fx (const Fx&) = delete;
    Fx& operator= (const Fx&) = delete;

    /// Processes one block. `in` holds the inputs and then the side chain; it may point to the outputs.
    void Run (InChannels in, OutChannels out, std::size_t n);

    virtual void Reset();
    virtual bool CanApplyParams() const { return true; }

    void RegisterParam (FxParam&);

    void SetActive (bool);
    bool IsActive() const { return active; }

    /// True while changes glide; before the first block and after a reset they apply at once.
    bool IsQueueing() const { return active && queueCommands; }

    /// Returns the previous setting.
    bool SetQueueCommands (bool on) { return std::exchange (queueCommands, on); }

    bool SetSubBlockLen (std::size_t samples);
    void SetNumSc (int channels);
    void SetNumOut (int channels) { numOut = channels; }

    float GetSampRate() const { return sampRate; }
    int GetNumIn() const { return numIn; }
    int GetNumOut() const { return numOut; }
    int GetNumSc() const { return numSc; }

    const char* const name;

protected:
    virtual void Process (InChannels in, OutChannels out, std::size_t n) = 0;
    virtual void PostProcess (InChannels, OutChannels, std::size_t) {}
    virtual void SubBlockStart() {}
    virtual void ActiveChanged (bool) {}
    virtual void ResetState() { ClearState(); }
    virtual void ClearState() {}
    virtual void SidechainChanged() {}

    const float sampRate;
    int numIn;
    int numOut;
    int numSc = 0;

    std::size_t subBlockLen = 0;
    bool subBlockMode = false;
    bool freeSubBlocks = false; // sub-blocks restart at every call instead of following a fixed grid
    bool postProcess = false;

private:
    void ProcessPiece (InChannels in, OutChannels out, std::size_t n);

    Buffer<FxParam*> paramObjs { 16 }; // in registration order
    std::size_t numParamObjs = 0;
    std::size_t subBlockPos = 0;
    bool active = false;
    bool queueCommands = true;
};

/// The effect that a pointer to one of its members belongs to.
template <typename Member, typename Effect>
Effect* FxOfMember (Member Effect::*);

template <auto member>
using FxOf = std::remove_pointer_t<decltype (FxOfMember (member))>;

/// A parameter callback that calls a method of the owner, with the new value if the method takes one.
template <auto method>
void FxCallback (FxParam& param, Fx* owner)
{
    auto& effect = static_cast<FxOf<method>&> (*owner);
    if constexpr (std::is_invocable_v<decltype (method), FxOf<method>&, float>)
        (effect.*method) (param.value);
    else
        (effect.*method)();
}
