// The effect host: the only door between the plug-in processor and the DSP library. It keeps the audio context,
// owns the effect and the parameter descriptors, runs the effect on the audio thread and times every block.
// TsRestC is the restoration container that every product uses.
//
// Threads: Process on the audio thread; descriptors' SetValue (and so the latency callback) on the parameter
// threads under the processor's lock; Dispatcher on the message thread; CreateEffect and DeleteEffect under the
// processor's lock while preparing to play. The host itself owns no lock.
#pragma once

#include "dsp/FxUIParam.h"
#include "dsp/Param.h"
#include "dsp/fx/Fx.h"
#include "dsp/toolbox/Stats.h"

#include <atomic>
#include <cstdint>
#include <memory>

class TsfxContext
{
public:
    virtual ~TsfxContext() = default;

    /// The same rate and channel counts.
    virtual bool Equals (const TsfxContext* other) const;

    float sampRate = 48000.0f; // Hz
    int numIn = 2;
    int numSc = 0; // side-chain channels, after the inputs
    int numOut = 2;
};

namespace ProductCode
{
enum : int
{
    None = 0,
    Suite = 54,
    Noise,
    Hum,
    Click,
    Gate
};
}

class TsRestContext : public TsfxContext
{
public:
    int productCode = ProductCode::None; // only the latency rule reads it
};

class TsfxC
{
public:
    explicit TsfxC (int numParams = Param::Count);
    virtual ~TsfxC();
    TsfxC (const TsfxC&) = delete;
    TsfxC& operator= (const TsfxC&) = delete;

    /// A context with the defaults, for the caller to fill.
    virtual std::unique_ptr<TsfxContext> NewContext();

    /// Always true while there is no current context.
    virtual bool ContextChanged (const TsfxContext&) const;

    /// One or two inputs and outputs at a finite rate from 4000 to 192000 Hz.
    virtual bool ContextSupported (const TsfxContext&) const;

    /// Takes the context, leaving the pointer empty, only when it succeeds.
    virtual bool CreateEffect (std::unique_ptr<TsfxContext>& context) = 0;
    virtual void DeleteEffect();

    /// Processes one block, in place when `in` and `out` are the same array. A block with fewer channels than the
    /// effect has, or a block without an effect, passes unchanged. Any length is fine. Audio thread.
    virtual void Process (InChannels in, OutChannels out, std::size_t n, int numChannels);

    /// Clears the signal state; parameters stay.
    virtual void Reset();

    virtual int GetNumParams() const { return numParams; }
    virtual int QueryIndex() const { return -1; }

    /// The numbered data requests of the editors (dsp/DataChannel.h). Message thread.
    virtual int Dispatcher (int opcode, int index, std::intptr_t value, void* out, int* count);

    /// Samples.
    virtual int GetLatency() const { return 0; }
    virtual bool QueryFlag() const { return true; }
    virtual void SetNumSidechain (int channels);

    /// Null outside 0..GetNumParams() - 1. The array keeps its place while effects come and go.
    FxUIParam* GetParam (int index);
    const FxUIParam* GetParam (int index) const;

    const TsfxContext* GetContext() const { return context.get(); }
    Fx* GetEffect() { return m_fx.get(); }
    int GetNumOverruns() const { return numOverruns; }
    const Stats& GetBlockTimes() const { return blockTimer.stats; }
    const Stats& GetBlockLengths() const { return blockLengths; }

protected:
    std::unique_ptr<TsfxContext> context;
    std::unique_ptr<Fx> m_fx;

private:
    void DestroyParams();

    const int numParams;
    FxUIParam* params = nullptr; // numParams descriptors, from the allocation hooks
    TsHighResTimer blockTimer;
    Stats blockLengths;
    int numOverruns = 0;
};

class RestFx;

class TsRestC : public TsfxC
{
public:
    TsRestC();
    ~TsRestC() override;

    std::unique_ptr<TsfxContext> NewContext() override;
    bool CreateEffect (std::unique_ptr<TsfxContext>& context) override;
    int QueryIndex() const override { return 0; }
    int Dispatcher (int opcode, int index, std::intptr_t value, void* out, int* count) override;
    int GetLatency() const override { return latency.load (std::memory_order_relaxed); }
    bool QueryFlag() const override { return false; }

    /// Recomputes the latency from the six descriptors that affect it and hands it to the chain's bypass delay.
    /// Returns it.
    float UpdateLatency();

    /// The denoiser calls this on the audio thread when a learn has completed.
    void LearnCompletionCallback();

    void OnNoiseLearnChanged (float value);

    /// Null without an effect.
    RestFx* GetChain();

    /// dB; entries 0-30 the first channel's bands, 31-61 the second's.
    float GetLearnedFloor (int index) const;

private:
    void FillParams();
    int ProductCode() const;

    std::atomic<float> learnedFloor[numFloorValues];
    std::atomic<int> latency { 0 };
    std::atomic<int> learnComplete { 0 };
};
