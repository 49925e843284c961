// The first module of the restoration chain: up to ten notches on the harmonics of the hum, a comb on the buzz, and
// steep band limits. Outputs 0..channels-1 carry the processed signal, outputs channels..2 x channels-1 what was
// removed, when the monitor is on (zeros otherwise). Changes glide over 10 ms. No latency. Audio thread.
#pragma once

#include "dsp/modules/DeBuzzFx.h"
#include "dsp/modules/HumComb.h"
#include "dsp/toolbox/BandLimitMonitor.h"
#include "dsp/toolbox/BandLimitPair.h"

class HumBuzz : public InterpFx
{
public:
    HumBuzz (float sampleRate, int channels);
    ~HumBuzz() override = default;

    // The parameter objects, in the order in which their callbacks run. The container binds all but `monitor`,
    // which the chain sets from its own monitor switch.
    FxParam monitor;      // 0..1
    FxParam humEnable;    // 0..1
    FxParam gain;         // -12..12 dB
    FxParam monGain;      // -12..12 dB
    FxParam humFreq;      // 20..200 Hz
    FxParam humHarmonics; // 1..10
    FxParam humWidth;     // 0.05..0.2 octave
    FxParam buzzEnable;   // 0..1
    FxParam buzzFreq;     // 20..200 Hz
    FxParam buzzWidth;    // 10..100 Hz
    FxParam bwLoFreq;     // 20..20000 Hz, the low-pass limit
    FxParam bwLoEnable;   // 0..1
    FxParam bwHiFreq;     // 20..20000 Hz, the high-pass limit
    FxParam bwHiEnable;   // 0..1

    bool IsMonitorOn() const { return monitorOn; }

protected:
    void ResetState() override;
    void InterpLengthChanged (std::size_t) override;
    void InterpProcess (InChannels in, OutChannels out, std::size_t n) override;
    void SteadyProcess (InChannels in, OutChannels out, std::size_t n) override;

private:
    void OnMonitor();
    void OnHumEnable();
    void OnGain();
    void OnMonGain();
    void OnHumFreq();
    void OnHumHarmonics();
    void OnHumWidth();
    void OnBuzzEnable();
    void OnBuzzFreq();
    void OnBuzzWidth();
    void OnBwLoFreq();
    void OnBwLoEnable();
    void OnBwHiFreq();
    void OnBwHiEnable();
    void MonitorFadeCommand();
    void MonitorSetCommand();

    const int channels;
    bool monitorOn = false;
    Owned<HumComb> humNotch;
    Owned<HumComb> humBand;
    DeBuzzFx buzz;
    DeBuzzFx buzzRemoved;
    BandLimitPair bandLimits;
    BandLimitMonitor bandMonitor;
    GainRamp gainRamp, monGainRamp;
    GainRamp fadeLimits, fadeHum, fadeBuzz, fadeMonitor;
    ChannelBuffers scratchA, scratchB, scratchC;
};

inline constexpr std::size_t humBuzzSubBlock = 512;
