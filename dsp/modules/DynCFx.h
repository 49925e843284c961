// The downward dynamics effect (expander and gate): the detector measures the key over the last four hops, the curve
// turns the level into a gain, the engine smooths it hop by hop, and a short look-ahead delay on the audio lets the
// gain act slightly before the signal it reacts to. Switching it on or off, or listening to the key, crossfades for
// 4 ms. It reports no latency; its owner adds the look-ahead. Audio thread, except the meter readings.
#pragma once

#include "dsp/DataChannel.h"
#include "dsp/fx/GainRamp.h"
#include "dsp/fx/InterpFx.h"
#include "dsp/modules/DynCFxEngine.h"
#include "dsp/toolbox/DelayLine.h"

struct EqObjInterp;

/// The parameters, in registration order.
enum class DynParam : int
{
    Enable,
    Knee,      // dB
    Threshold, // dB
    Ratio,     // 1..50, expanding by 1/ratio below the threshold
    Gain,      // dB
    Attack,    // ms
    Release,   // ms
    Lookahead, // ms
    PeakDetect,
    KeyMode, // 0 the input, 1..6 through the key equaliser (4..6 from the side chain), 7 no detection
    Listen,
    KeyEqType,
    KeyEqFreq, // Hz
    KeyEqQ,    // octaves
    Count
};

class DynCFx : public InterpFx
{
public:
    DynCFx (float sampleRate, int channels);
    ~DynCFx() override;

    FxParam& GetParam (DynParam id) { return params[static_cast<int> (id)]; }

    bool IsEnabled() const { return enabled; }

    /// Data requests 122 and 123: read and reset. Any thread.
    LevelPair ReadLevels() { return DynLevelDetectorReadMeters (*detector); }
    LevelPair ReadGains() { return DynGainEngineReadReduction (engine); }

protected:
    void ResetState() override;
    void ClearState() override;
    void InterpLengthChanged (std::size_t) override;
    void InterpProcess (InChannels in, OutChannels out, std::size_t n) override;
    void SteadyProcess (InChannels in, OutChannels out, std::size_t n) override;

    /// The dynamics pass; out may be in.
    virtual void DynProcess (InChannels in, OutChannels out, std::size_t n);

    /// The samples of the next piece: up to the end of the engine's hop.
    std::size_t NextPiece (std::size_t rest) const;

    static constexpr std::size_t maxBlock = 1024;

    const int channels;
    const bool ratioInverted = true;
    bool enabled = false;
    bool listening = false;
    int hop;
    Owned<DynLevelDetector> detector;
    Owned<DelayLine> lookahead;
    DynGainEngine engine;
    Owned<EqObjInterp> keyEq;
    ChannelBuffers keyBuffers;
    ChannelBuffers altBuffers;
    GainRamp fadeProcIn, fadeProcOut, fadeDry, fadeKey;
    FxParam params[static_cast<int> (DynParam::Count)];

private:
    void OnEnable();
    void OnListen();
    void EnableFadeCommand();
    void EnableSetCommand();
    void ListenFadeCommand();
    void ListenSetCommand();
    void OnCurve();
    void OnLookahead (float ms);
    void OnKeyMode (float mode);
    void OnKeyEq();

    float Value (DynParam id) const { return params[static_cast<int> (id)].value; }
};
