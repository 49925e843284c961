// The restoration chain: hum and buzz, click meter, declick, decrackle, denoise and gate in series on one mono or
// stereo signal. Every switch crossfades for 10 ms; monitor mode plays the sum of what the monitored modules
// removed; a bypass delay keeps the bypassed signal aligned with the latency of the enabled modules.
// Audio thread, except the readers of meters, events and spectra (message thread) and the parameter objects'
// pending values (parameter threads).
#pragma once

#include "dsp/DataChannel.h"
#include "dsp/Param.h"
#include "dsp/fx/FxEventQueue.h"
#include "dsp/fx/GainRamp.h"
#include "dsp/fx/InterpFx.h"
#include "dsp/fx/PeakMeter.h"
#include "dsp/toolbox/SpectAnalyser.h"

#include <memory>

class HumBuzz;
class RestGate;
struct Declick;
struct Decrackle;
struct Denoise;
struct DelayLine;

inline constexpr int clickQueueLength = 1600; // for each channel
inline constexpr int gateQueueLength = 5333;

class RestFx : public InterpFx
{
public:
    RestFx (float sampleRate, int channels);
    ~RestFx() override;

    /// The object that table entry `index` is bound to: the chain's own, the hum module's or the gate's.
    /// Null outside the table.
    FxParam* ParamObject (int index);

    /// Samples; handed over by the container as a pending value.
    FxParam bypassDelay;
    std::int64_t GetMaxBypassDelay() const { return maxBypassDelay; }

    /// Samples by which the click stage delays what it passes while it is off: the latency that the product still
    /// reports for the declick and decrackle terms then (0 where the latency drops them). Handed over as a
    /// pending value.
    FxParam clickBypassDelay;

    int GetChannels() const { return channels; }
    int DeclickLatency() const;
    int DecrackleLatency() const;
    int DenoiseLatency() const;

    Denoise& GetDenoise() { return *denoiser; }
    RestGate& GetGate() { return *gate; }
    HumBuzz& GetHum() { return *hum; }

    // The data channel's readers. Message thread.
    LevelPair ReadOutputLevels();
    LevelPair ReadGateLevels();
    LevelPair ReadGateGains();
    void PopClickEvents (int channel, FxEvent* out, int& count);
    void PopGateEvents (int channel, FxEvent* out, int& count);
    SpectDataInfo GetDenoiseSpectInfo() const;
    bool ReadDenoiseSpect (int request, OutChannels out);
    SpectDataInfo GetHumSpectInfo() const;
    bool ReadHumSpect (OutChannels out);
    void SetHumSpect (bool on, bool beforeTheFilters);

protected:
    void ResetState() override;
    void InterpLengthChanged (std::size_t) override;
    void InterpProcess (InChannels in, OutChannels out, std::size_t n) override;
    void SteadyProcess (InChannels in, OutChannels out, std::size_t n) override;

private:
    /// The stages that a switch crossfades in and out.
    enum Stage : int
    {
        Master,
        Hum,
        Click,
        Declicker,
        Decrackler,
        Denoiser,
        numStages
    };

    struct StageSwitch
    {
        int param;           // the table entry of its switch
        bool on = false;     // runs in the steady path
        bool fadeIn = false; // the last switch turned it on
        GainRamp dry, wet;
    };

    static void OnParam (FxParam&, Fx* owner);
    void ParamChanged (int index, float value);

    template <int stage>
    static void StartCommand (InterpFx&);
    template <int stage>
    static void EndCommand (InterpFx&);
    static void MonitorStartCommand (InterpFx&);
    static void MonitorEndCommand (InterpFx&);
    void StartSwitch (Stage);
    void HandOverToProcessed();
    void EndSwitch (Stage);
    void StartMonitor();
    void EndMonitor();
    void SetBypassDelay (float samples);
    void SetClickBypassDelay (float samples);
    void DelayClickInput (std::size_t n);

    bool SwitchOn (int index) const { return params[index].value != 0.0f; }
    bool MonitorSwitchOn (int index) const { return static_cast<int> (params[index].value) != 0; }
    bool AnyMonitorOn() const;
    bool& MasterOn() { return stages[Master].on; }

    void TakeInput (InChannels in, std::size_t n);
    void BypassedProcess (OutChannels out, std::size_t n);
    void RunHum (std::size_t n);
    void PostClickLevels (std::size_t n);
    void CrossfadeStage (Stage, std::size_t n);
    void SteadyMonitor (OutChannels out, std::size_t n);
    void CrossfadeMonitor (std::size_t n);

    const int channels;
    std::int64_t maxBypassDelay = 0;
    FxParam params[Param::Count]; // only the chain's own entries are used

    std::unique_ptr<HumBuzz> hum;
    std::unique_ptr<RestGate> gate;
    Owned<Declick> declicker;
    Owned<Decrackle> decrackler;
    Owned<Denoise> denoiser;
    SpectAnalyser humAnalyser;
    Relaxed<bool> humSpectOn { false };
    Relaxed<bool> humSpectPre { true };
    Owned<FxEventQueue> clickQueue;
    Owned<FxEventQueue> gateQueue;
    Owned<DelayLine> bypassLine;
    Owned<DelayLine> clickLine; // fed with the click stage's input once a click bypass delay was asked for
    bool clickLineUsed = false;
    PeakMeter clickMeter, outputMeter;

    StageSwitch stages[numStages];
    bool monitorOn = false;
    GainRamp masterGainRamp, monGainRamp, clickGainRamp, clickMonGainRamp, noiseGainRamp, noiseMonGainRamp,
        gateMonGainRamp;
    GainRamp declickMonRamp, crackleMonRamp, noiseMonRamp;
    GainRamp monitorPathRamp, normalPathRamp;

    ChannelBuffers humRemoved, declickRemoved, crackleRemoved, noiseRemoved, gateRemoved;
    ChannelBuffers work, bypassPath, mixBuf, clickDry, clickDelayed;
};
