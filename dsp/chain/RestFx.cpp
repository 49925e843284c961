/*
 * Runs audio through hum removal, declicking, decrackling, denoising and gating, in place in the
 * shared buffer work, while collecting what each module removed in a buffer of its own. Parameter
 * callbacks land in ParamChanged, which sets module values directly but turns switches into pairs
 * of start and end commands. A start command opens a crossfade segment and sets its ramps, and the
 * end command settles the flags that SteadyProcess follows. InterpProcess renders the crossfades
 * with dry and wet ramps, SteadyProcess the plain case without them. Both keep feeding the bypass
 * line, so the delayed input is there whenever the chain switches.
 */
#include "dsp/chain/RestFx.h"

#include "dsp/FxUIParam.h"
#include "dsp/modules/Declick.h"
#include "dsp/modules/Decrackle.h"
#include "dsp/modules/Denoise.h"
#include "dsp/modules/HumBuzz.h"
#include "dsp/modules/RestGate.h"
#include "dsp/toolbox/DelayLine.h"
#include "dsp/toolbox/Numeric.h"
#include "dsp/toolbox/RatePoints.h"
#include "dsp/toolbox/Vec.h"
#include "platform/TsLog.h"

#include <algorithm>

namespace
{
// Length of the crossfades; the constructor also derives the sub-block length from it.
constexpr float interpMs = 10.0f;
// Enters only the sizing of the bypass line, as the gate's share of the largest delay.
constexpr float longestLookAheadMs = 5.0f;

/// Frame lengths of the hum analyser, by rate point: about 0.7 s, for lines a fraction of a hertz apart.
constexpr int humAnalyserTable[numRatePoints] = { 4096,  4096,  8192,  8192,  16384, 16384,
                                                  16384, 32768, 32768, 65536, 65536 };

/// The most commands that can wait at once: a pair for each switch and each monitor switch, and the master
/// switch's hand-over.
constexpr int maxQueuedCommands = 32;

// One row sets up a run of neighbouring parameters that share their limits and default.
struct Range
{
    // The run covers first to first + count - 1, so it relies on the order of the Param indices.
    // The Gain row, with a count of 2, sets up Gain and the entry right after it.
    int first, count;
    float minimum, maximum, defaultValue;
};

/// The chain's own objects, in table order.
constexpr Range chainRanges[] = {
    { Param::Enable, 1, 0, 1, 1 },
    { Param::Gain, 2, -12, 12, 0 },
    { Param::HumModule, 2, 0, 1, 0 },
    { Param::ClickModule, 3, 0, 1, 0 },
    { Param::ClickThresh, 1, 4, 20, 10 },
    { Param::ClickTime, 1, 0.5f, 10, 2 },
    { Param::CrackEnable, 1, 0, 1, 0 },
    { Param::CrackThresh, 1, 18, 40, 24 },
    { Param::OnsetBypass, 1, 0, 1, 1 },
    { Param::OnsetThresh, 1, 4, 40, 12 },
    { Param::ClickGain, 2, -12, 12, 0 },
    { Param::NoiseModule, 2, 0, 1, 0 },
    { Param::NoiseThresh, 1, 0, 40, 9 },
    { Param::NoiseAmount, 1, 0, 60, 40 },
    { Param::NoiseAttack, 1, 0, 100, 10 },
    { Param::NoiseRelease, 1, 0, 1000, 100 },
    { Param::NoiseKnee, 1, 0, 2, 0 },
    { Param::NoiseLearn, 1, 0, 1, 0 },
    { Param::NoiseLearnTime, 1, 0, 7, 3 },
    { Param::NoiseAutoAttack, 1, 0, 1, 1 },
    { Param::NoiseGain, 2, -12, 12, 0 },
    { Param::FloorLeft, numFloorValues, silenceDb, 0, -60 },
    { Param::ThrScale, 4 * numScalePoints, 0, 2, 1 },
    { Param::GateMon, 1, 0, 1, 0 },
    { Param::GateLook, 1, 0, 3, 0 },
    { Param::GateKnee, 1, 0, 2, 1 },
    { Param::GateMonGain, 1, -12, 12, 0 },
};

/// A sample that is not a number or is infinite would stay in every filter behind it: it is taken as silence.
void CopyFinite (float* dst, const float* src, std::size_t n)
{
    // A finite value minus itself is 0, while infinity or NaN gives NaN, which compares unequal to
    // 0. The test needs strict floating point: a compiler told to assume finite values may fold
    // the difference to 0 and let bad samples through.
    for (std::size_t i = 0; i < n; ++i)
        dst[i] = src[i] - src[i] == 0.0f ? src[i] : 0.0f;
}
} // namespace

RestFx::RestFx (float sampleRate, int numChannels)
    : InterpFx (sampleRate, numChannels, numChannels, "RestFx"), channels (numChannels)
{
    const int interpLength = MsToSamples (sampleRate, interpMs);
    subBlockMode = true;
    freeSubBlocks = false;
    // Half of the next power of two keeps a sub-block shorter than the crossfade. At 48 kHz, 10 ms
    // is 480 samples, the next power of two is 512, and the sub-block becomes 256.
    SetSubBlockLen (NextPow2 (static_cast<std::size_t> (interpLength)) / 2);
    ReserveCommands (maxQueuedCommands);

    hum = std::make_unique<HumBuzz> (sampleRate, channels);
    declicker = DeclickCreate (sampleRate, channels);
    decrackler = DecrackleCreate (sampleRate, channels);
    denoiser = DenoiseCreate (sampleRate, channels);
    gate = std::make_unique<RestGate> (sampleRate, channels);
    gate->SetNumOut (2 * channels); // the gated signal, then what it removed
    // The gate has no stage of its own here: it runs in both process paths, and this parameter
    // inside it decides whether it acts.
    FxParamSetNow (gate->GetParam (DynParam::Enable), 0.0f);

    SpectAnalyserSettings analysis;
    // The table entry is doubled before rounding, so 16384 asks for a frame of at least 32768
    // samples. Frame and transform have the same length, so there is no zero padding.
    analysis.frameLen = analysis.fftSize =
        static_cast<int> (NextPow2 (2 * static_cast<std::size_t> (humAnalyserTable[RatePointIndex (sampleRate)])));
    analysis.overlap = 2;
    analysis.hold = false;
    analysis.mix = true;
    SpectAnalyserInit (humAnalyser, analysis, channels);

    // InterpLengthChanged repeats this list. A ramp added to one must be added to the other, or it
    // keeps a fade length that differs from the rest.
    for (GainRamp* ramp :
         { &masterGainRamp, &monGainRamp, &clickGainRamp, &clickMonGainRamp, &noiseGainRamp, &noiseMonGainRamp,
           &gateMonGainRamp, &declickMonRamp, &crackleMonRamp, &noiseMonRamp, &monitorPathRamp, &normalPathRamp })
        GainRampInit (*ramp, channels);
    for (StageSwitch& stage : stages)
    {
        GainRampInit (stage.dry, channels);
        GainRampInit (stage.wet, channels);
    }
    // Until a monitor switch is used, nothing that the modules removed may reach the output.
    GainRampSetNow (monitorPathRamp, 0.0f);
    // StageSwitch::param has no initial value, and StartSwitch and EndSwitch use it as an index
    // into params. It must be set before a switch command can run.
    stages[Master].param = Param::Enable;
    stages[Hum].param = Param::HumModule;
    stages[Click].param = Param::ClickModule;
    stages[Declicker].param = Param::ClickEnable;
    stages[Decrackler].param = Param::CrackEnable;
    stages[Denoiser].param = Param::NoiseModule;

    // Declicker and decrackler share one queue, so their events reach the reader on the same time
    // line as the levels posted here. The chain owns both queues and hands out plain pointers.
    clickQueue = FxEventQueueCreate (sampleRate, channels, clickQueueLength);
    DeclickSetEventQueue (*declicker, clickQueue.get());
    DecrackleSetEventQueue (*decrackler, clickQueue.get());
    // One channel is enough, as the chain posts the gate's events to channel 0 whatever the
    // channel count.
    gateQueue = FxEventQueueCreate (sampleRate, 1, gateQueueLength);
    gate->SetEventQueue (gateQueue.get());

    PeakMeterInit (clickMeter, channels);
    PeakMeterInit (outputMeter, channels);

    // The latencies are asked of the modules themselves, so this must stay below their creation.
    // The sum is the case where denoiser, decrackler, declicker and the longest look-ahead are all
    // in the path.
    maxBypassDelay =
        DenoiseLatency() + DecrackleLatency() + DeclickLatency() + MsToSamples (sampleRate, longestLookAheadMs);
    bypassLine = DelayLineCreate (channels, maxBypassDelay);
    clickLine = DelayLineCreate (channels, DeclickLatency() + DecrackleLatency());

    // The scratch buffers hold one sub-block, so the process methods must not be called with n
    // above subBlockLen.
    const auto length = static_cast<std::size_t> (subBlockLen);
    for (ChannelBuffers* buffers : { &humRemoved, &declickRemoved, &crackleRemoved, &noiseRemoved, &gateRemoved, &work,
                                     &bypassPath, &mixBuf, &clickDry, &clickDelayed })
        *buffers = ChannelBuffers (channels, length);

    // Entries that belong to the hum module or the gate are not set up here; ParamObject returns
    // the modules' own objects for them.
    for (const Range& range : chainRanges)
        for (int i = range.first; i < range.first + range.count; ++i)
            FxParamInit (params[i], this, nullptr, range.minimum, range.maximum, range.defaultValue, OnParam, true);
    // The upper limits of both delay parameters equal the lengths their lines were created with.
    // Change one and the other has to follow.
    FxParamInit (bypassDelay, this, "Bypass delay", 0.0f, static_cast<float> (maxBypassDelay), 0.0f,
                 FxCallback<&RestFx::SetBypassDelay>, true);
    FxParamInit (clickBypassDelay, this, "Click bypass delay", 0.0f,
                 static_cast<float> (DeclickLatency() + DecrackleLatency()), 0.0f,
                 FxCallback<&RestFx::SetClickBypassDelay>, true);

    // ResetState and InterpLengthChanged dereference modules, queues and delay lines, so nothing
    // that can reach them may run before all of those exist.
    Reset();
    SetInterpLength (static_cast<std::size_t> (interpLength));
}

// Defined here because the header only forward-declares the module types, and unique_ptr needs the
// complete type to delete one.
RestFx::~RestFx() = default;

FxParam* RestFx::ParamObject (int index)
{
    // The default case below indexes params directly, so this check is what keeps the access
    // inside the array.
    if (index < 0 || index >= Param::Count)
        return nullptr;

    switch (index)
    {
        case Param::HumEnable: return &hum->humEnable;
        case Param::HumFreq: return &hum->humFreq;
        case Param::HumHarmonics: return &hum->humHarmonics;
        case Param::HumWidth: return &hum->humWidth;
        case Param::BuzzEnable: return &hum->buzzEnable;
        case Param::BuzzFreq: return &hum->buzzFreq;
        case Param::BuzzWidth: return &hum->buzzWidth;
        case Param::BwLoEnable: return &hum->bwLoEnable;
        case Param::BwLoFreq: return &hum->bwLoFreq;
        case Param::BwHiEnable: return &hum->bwHiEnable;
        case Param::BwHiFreq: return &hum->bwHiFreq;
        case Param::HumGain: return &hum->gain;
        case Param::HumMonGain: return &hum->monGain;
        case Param::GateModule: return &gate->GetParam (DynParam::Enable);
        case Param::GateThresh: return &gate->GetParam (DynParam::Threshold);
        case Param::GateRatio: return &gate->GetParam (DynParam::Ratio);
        case Param::GateAttack: return &gate->GetParam (DynParam::Attack);
        case Param::GateRelease: return &gate->GetParam (DynParam::Release);
        case Param::GateGain: return &gate->GetParam (DynParam::Gain);
        default: return &params[index];
    }
}

int RestFx::DeclickLatency() const
{
    return DeclickGetLatency (*declicker);
}

int RestFx::DecrackleLatency() const
{
    return DecrackleGetLatency (*decrackler);
}

int RestFx::DenoiseLatency() const
{
    return DenoiseGetLatency (*denoiser);
}

// The index is the distance of the object from the start of params, so this callback fits only
// elements of that array. The two delay parameters lie outside it and therefore have callbacks of
// their own.
void RestFx::OnParam (FxParam& param, Fx* owner)
{
    auto& chain = static_cast<RestFx&> (*owner);
    chain.ParamChanged (static_cast<int> (&param - chain.params), param.value);
}

// Plain values go straight to their module or ramp. Switches queue commands that carry no value:
// StartSwitch, EndSwitch and the monitor commands read params when they run, so after quick
// toggling they act on the latest setting.
void RestFx::ParamChanged (int index, float value)
{
    const bool ramp = IsQueueing();
    Denoise& d = *denoiser;

    // The floor values are stored as consecutive blocks of numFloorBands. An offset of
    // numFloorBands therefore gives block 1, band 0.
    if (index >= Param::FloorLeft && index < Param::FloorLeft + numFloorValues)
    {
        const int band = index - Param::FloorLeft;
        return DenoiseSetFloor (d, band / numFloorBands, band % numFloorBands, value);
    }
    // Relies on the threshold, amount, attack and release scales lying next to each other in this
    // order, numScalePoints each. An offset of 2 * numScalePoints + 1 picks the third setter,
    // DenoiseSetAttScale, with point 1.
    if (index >= Param::ThrScale && index < Param::RelScale + numScalePoints)
    {
        using Setter = void (*) (Denoise&, int, float);
        constexpr Setter setters[] = { DenoiseSetThrScale, DenoiseSetAmtScale, DenoiseSetAttScale, DenoiseSetRelScale };
        const int point = index - Param::ThrScale;
        return setters[point / numScalePoints](d, point % numScalePoints, value);
    }

    switch (index)
    {
        // The master switch needs a third command in between: on the way in, one segment refills
        // the modules and a second one fades the delayed input out. On the way out the hand-over
        // does nothing.
        case Param::Enable:
            RunOrQueue (StartCommand<Master>);
            RunOrQueue<&RestFx::HandOverToProcessed>();
            RunOrQueue (EndCommand<Master>);
            break;
        case Param::Gain: GainRampSetTarget (masterGainRamp, DbToGain (value), ramp); break;
        case Param::MonGain: GainRampSetTarget (monGainRamp, DbToGain (value), ramp); break;
        case Param::HumModule:
            RunOrQueue (StartCommand<Hum>);
            RunOrQueue (EndCommand<Hum>);
            break;
        // The hum module gets a copy of the switch in its own monitor parameter, while the
        // commands read the chain's entry.
        case Param::HumMon:
            FxParamSetNow (hum->monitor, value);
            RunOrQueue (MonitorStartCommand);
            RunOrQueue (MonitorEndCommand);
            break;
        case Param::ClickModule:
            RunOrQueue (StartCommand<Click>);
            RunOrQueue (EndCommand<Click>);
            break;
        case Param::ClickEnable:
            RunOrQueue (StartCommand<Declicker>);
            RunOrQueue (EndCommand<Declicker>);
            break;
        case Param::ClickThresh: DeclickSetThresh (*declicker, value); break;
        case Param::ClickTime: DeclickSetClickTime (*declicker, value); break;
        case Param::CrackEnable:
            RunOrQueue (StartCommand<Decrackler>);
            RunOrQueue (EndCommand<Decrackler>);
            break;
        case Param::CrackThresh: DecrackleSetThresh (*decrackler, value); break;
        case Param::OnsetBypass: DecrackleSetOnsetBypass (*decrackler, value != 0.0f); break;
        case Param::OnsetThresh: DecrackleSetOnsetThresh (*decrackler, value); break;
        case Param::ClickGain: GainRampSetTarget (clickGainRamp, DbToGain (value), ramp); break;
        case Param::ClickMonGain: GainRampSetTarget (clickMonGainRamp, DbToGain (value), ramp); break;
        case Param::NoiseModule:
            RunOrQueue (StartCommand<Denoiser>);
            RunOrQueue (EndCommand<Denoiser>);
            break;
        case Param::ClickMon:
        case Param::NoiseMon:
        case Param::GateMon:
            RunOrQueue (MonitorStartCommand);
            RunOrQueue (MonitorEndCommand);
            break;
        case Param::NoiseThresh: DenoiseSetThresh (d, value); break;
        case Param::NoiseAmount: DenoiseSetAmount (d, value); break;
        case Param::NoiseAttack: DenoiseSetAttack (d, value); break;
        case Param::NoiseRelease: DenoiseSetRelease (d, value); break;
        case Param::NoiseKnee: DenoiseSetKnee (d, static_cast<int> (value)); break;
        case Param::NoiseAutoAttack: DenoiseSetAutoAttack (d, value != 0.0f); break;
        case Param::NoiseLearn: DenoiseSetLearn (d, value != 0.0f); break;
        // The parameter value selects an option, and the option holds the seconds. An option of 0
        // seconds sets the flag argument to true; any other passes false and its length.
        case Param::NoiseLearnTime:
        {
            const float seconds = ParamOptionAt (learnTimeOptions, value).value;
            DenoiseSetLearnTime (d, seconds == 0.0f, seconds);
            break;
        }
        case Param::NoiseGain: GainRampSetTarget (noiseGainRamp, DbToGain (value), ramp); break;
        case Param::NoiseMonGain: GainRampSetTarget (noiseMonGainRamp, DbToGain (value), ramp); break;
        case Param::GateMonGain: GainRampSetTarget (gateMonGainRamp, DbToGain (value), ramp); break;
        // Knee and look-ahead are option numbers that are translated first, then left with the
        // gate as pending values instead of being set at once.
        case Param::GateKnee:
            FxParamSetPending (gate->GetParam (DynParam::Knee), ParamOptionAt (gateKneeOptions, value).value);
            break;
        case Param::GateLook:
            FxParamSetPending (gate->GetParam (DynParam::Lookahead), ParamOptionAt (lookAheadOptions, value).value);
            break;
        default: break;
    }
}

// A queued command receives nothing but the InterpFx reference, so the stage is baked in as a
// template argument. The downcast holds because the commands are queued by this class on itself.
template <int stage>
void RestFx::StartCommand (InterpFx& fx)
{
    static_cast<RestFx&> (fx).StartSwitch (static_cast<Stage> (stage));
}

template <int stage>
void RestFx::EndCommand (InterpFx& fx)
{
    static_cast<RestFx&> (fx).EndSwitch (static_cast<Stage> (stage));
}

void RestFx::MonitorStartCommand (InterpFx& fx)
{
    static_cast<RestFx&> (fx).StartMonitor();
}

void RestFx::MonitorEndCommand (InterpFx& fx)
{
    static_cast<RestFx&> (fx).EndMonitor();
}

// Opens the crossfade of one stage. The new state is read from the parameter, and EndSwitch makes
// it final once the segment is over.
void RestFx::StartSwitch (Stage which)
{
    StageSwitch& s = stages[which];
    const bool turningOn = SwitchOn (s.param);
    const bool ramp = IsQueueing();
    // The chain coming back: the modules start empty, so the delayed input plays on until what they let through
    // arrives at the output, the bypass delay later.
    const bool refill = which == Master && turningOn;
    if (refill)
    {
        // The pending delay is applied first, because its value becomes the length of the segment.
        // With an outdated value the hand-over would come too early or too late for the modules'
        // output.
        FxParamApplyPending (bypassDelay);
        StartSegment (static_cast<std::size_t> (bypassDelay.value));
    }
    else
        StartSegment();

    // InterpProcess skips stages that are not on, so a module being switched off has to stay on
    // until EndSwitch. The master flag is left alone: it tells SetBypassDelay and SteadyProcess
    // which path is in use.
    if (which != Master)
        s.on = true; // the module runs through the crossfade
    // A module that was off still holds audio from its last run, which would sound at the start of
    // the fade. A module being switched off keeps its state, as its output is still heard.
    if (turningOn)
    {
        switch (which)
        {
            case Master: ResetState(); break;
            case Hum: hum->Reset(); break;
            case Click:
                DecrackleReset (*decrackler);
                DeclickReset (*declicker);
                break;
            case Declicker: DeclickReset (*declicker); break;
            case Decrackler: DecrackleReset (*decrackler); break;
            case Denoiser: DenoiseReset (*denoiser); break;
            case numStages: break;
        }
    }
    // Decides where the wet ramp acts: on the module's input when fading in, on its output when
    // fading out.
    s.fadeIn = turningOn;
    GainRampFade (s.wet, turningOn ? 0.0f : 1.0f, turningOn ? 1.0f : 0.0f, ramp);
    // The input stays at full level for the whole refill; HandOverToProcessed fades it out
    // afterwards.
    if (refill)
        GainRampSetNow (s.dry, 1.0f);
    else
        GainRampFade (s.dry, turningOn ? 1.0f : 0.0f, turningOn ? 0.0f : 1.0f, ramp);
}

void RestFx::HandOverToProcessed()
{
    // The input faded in ahead of the modules comes out now, aligned with the delayed input that fades out.
    StageSwitch& master = stages[Master];
    // When the chain switches off, StartSwitch has already faded both paths in one segment, so
    // there is nothing to hand over.
    if (!master.fadeIn)
        return;
    StartSegment();
    // With a delay of 2000 samples and a fade of 480, the input of the modules rose during samples
    // 0 to 479 of the refill. It leaves them at 2000 to 2479, just as this ramp falls.
    GainRampFade (master.dry, 1.0f, 0.0f, IsQueueing());
}

void RestFx::EndSwitch (Stage which)
{
    StageSwitch& s = stages[which];
    // The parameter is read again instead of trusting fadeIn, so a change since StartSwitch
    // already counts.
    s.on = SwitchOn (s.param);
    if (s.on)
        return;

    if (which == Declicker)
        declickRemoved.zero();
    else if (which == Decrackler)
        crackleRemoved.zero();
    else if (which == Denoiser)
        noiseRemoved.zero();
}

bool RestFx::AnyMonitorOn() const
{
    return MonitorSwitchOn (Param::HumMon) || MonitorSwitchOn (Param::ClickMon) || MonitorSwitchOn (Param::NoiseMon) ||
           MonitorSwitchOn (Param::GateMon);
}

// The path ramps move only when the first monitor switch goes on or the last goes off. Going from
// one monitored module to another leaves them alone and moves just the ramps of the modules. When
// the last goes off, monitorOn stays true until EndMonitor.
void RestFx::StartMonitor()
{
    StartSegment();
    const bool ramp = IsQueueing();
    const bool any = AnyMonitorOn();
    if (any && !monitorOn)
    {
        GainRampFade (normalPathRamp, 1.0f, 0.0f, ramp);
        GainRampFade (monitorPathRamp, 0.0f, 1.0f, ramp);
        monitorOn = true;
    }
    else if (!any && monitorOn)
    {
        GainRampFade (normalPathRamp, 0.0f, 1.0f, ramp);
        GainRampFade (monitorPathRamp, 1.0f, 0.0f, ramp);
    }
    // One switch drives two ramps, because declicker and decrackler deliver what they removed in
    // separate buffers.
    GainRampSetTarget (declickMonRamp, params[Param::ClickMon].value, ramp);
    GainRampSetTarget (crackleMonRamp, params[Param::ClickMon].value, ramp);
    GainRampSetTarget (noiseMonRamp, params[Param::NoiseMon].value, ramp);
}

void RestFx::EndMonitor()
{
    monitorOn = AnyMonitorOn();
}

void RestFx::SetBypassDelay (float samples)
{
    TS_LOG_INFO ("RestFx", "SetBypassDelay: delay %.0f interp %d", static_cast<double> (samples), MasterOn() ? 0 : 1);
    // With the chain on, the steady path feeds the line but does not play it, so the delay may
    // jump. With the chain bypassed the line is the output, and a jump would click, so the change
    // is faded.
    DelayLineSetDelay (*bypassLine, static_cast<std::int64_t> (samples), !MasterOn());
}

void RestFx::SetClickBypassDelay (float samples)
{
    // The line runs from the first request on, so that its history is whole whenever the stage switches off.
    clickLineUsed = clickLineUsed || samples > 0.0f;
    // Only the stage's bypass is heard through it, and only once audio runs.
    DelayLineSetDelay (*clickLine, static_cast<std::int64_t> (samples), IsQueueing() && !stages[Click].on);
}

// Must run after the hum module and before the click stage alters work. Both process paths call it
// whether the stage is on or off, so that the line holds recent input when the stage drops out.
void RestFx::DelayClickInput (std::size_t n)
{
    if (clickLineUsed)
        DelayLineProcess (*clickLine, work, clickDelayed, n);
}

// Ramps and delay lines get the same length, so that a gain fade and a delay change take equally
// long.
void RestFx::InterpLengthChanged (std::size_t length)
{
    for (GainRamp* ramp :
         { &masterGainRamp, &monGainRamp, &clickGainRamp, &clickMonGainRamp, &noiseGainRamp, &noiseMonGainRamp,
           &gateMonGainRamp, &declickMonRamp, &crackleMonRamp, &noiseMonRamp, &monitorPathRamp, &normalPathRamp })
        GainRampSetLength (*ramp, length);
    for (StageSwitch& stage : stages)
    {
        GainRampSetLength (stage.dry, length);
        GainRampSetLength (stage.wet, length);
    }
    DelayLineSetFadeLength (*bypassLine, static_cast<std::int64_t> (length));
    DelayLineSetFadeLength (*clickLine, static_cast<std::int64_t> (length));
}

// Also runs when the master switch turns on. The bypass line is left out on purpose of that case:
// it is being heard while the modules refill, and clearing it would cut the sound.
void RestFx::ResetState()
{
    hum->Reset();
    DeclickReset (*declicker);
    DecrackleReset (*decrackler);
    DenoiseReset (*denoiser);
    FxEventQueueRewind (*clickQueue);
    FxEventQueueRewind (*gateQueue);
    DelayLineClear (*clickLine);
    gate->Reset();
    SpectAnalyserReset (humAnalyser);
    PeakMeterReset (clickMeter);
    PeakMeterReset (outputMeter);
    // Posted after the rewind, so that the marker belongs to the restarted time line and tells the
    // reader of the break.
    for (int c = 0; c < channels; ++c)
        FxEventQueuePush (*clickQueue, c, EventType::Reset, 0.0f);
    FxEventQueuePush (*gateQueue, 0, EventType::Reset, 0.0f);
}

// From here on the process methods work on the copy and do not read the input again, so writing
// the output cannot disturb it.
void RestFx::TakeInput (InChannels in, std::size_t n)
{
    for (int c = 0; c < channels; ++c)
        CopyFinite (work[c], in[c], n);
}

void RestFx::BypassedProcess (OutChannels out, std::size_t n)
{
    DelayLineProcess (*bypassLine, work, out, n);
    // The queues keep receiving levels and advancing during bypass, so a display fed from them
    // shows silence instead of standing still.
    for (int c = 0; c < channels; ++c)
        FxEventQueuePush (*clickQueue, c, EventType::Level, silenceDb);
    FxEventQueueAdvance (*clickQueue, n);
    FxEventQueuePush (*gateQueue, 0, EventType::Level, silenceDb);
    FxEventQueuePush (*gateQueue, 0, EventType::GainReduction, 0.0f);
    FxEventQueueAdvance (*gateQueue, n);
}

void RestFx::RunHum (std::size_t n)
{
    if (humSpectOn && humSpectPre)
        SpectAnalyserFeed (humAnalyser, work, n);
    // The module writes twice the channel count: the first half replaces work, the second half
    // goes to humRemoved. In stereo, outputs 0 and 1 are the signal, 2 and 3 what was taken out.
    hum->Run (work, OutCursor (work, humRemoved, channels), n);
    if (humSpectOn && !humSpectPre)
        SpectAnalyserFeed (humAnalyser, work, n);
}

// Has to run before the declicker, since it measures work as it enters the click stage.
void RestFx::PostClickLevels (std::size_t n)
{
    PeakMeterUpdate (clickMeter, work, n);
    for (int c = 0; c < channels; ++c)
        FxEventQueuePush (*clickQueue, c, EventType::Level, GainToDb (PeakMeterReadChannel (clickMeter, c), silenceDb));
}

void RestFx::SteadyProcess (InChannels in, OutChannels out, std::size_t n)
{
    // Pending delays are taken over here and, for the bypass, at the start of a refill.
    // InterpProcess does not apply them, so a delay stays put while a crossfade relies on it.
    FxParamApplyPending (bypassDelay);
    FxParamApplyPending (clickBypassDelay);
    TakeInput (in, n);
    if (!MasterOn())
        return BypassedProcess (out, n);
    // Kept fed, so that a bypass finds the delayed input ready.
    DelayLineProcess (*bypassLine, work, bypassPath, n);

    if (stages[Hum].on)
        RunHum (n);

    DelayClickInput (n);
    if (stages[Click].on)
    {
        PostClickLevels (n);
        if (stages[Declicker].on)
            DeclickProcess (*declicker, work, work, declickRemoved, n);
        if (stages[Decrackler].on)
            DecrackleProcess (*decrackler, work, work, crackleRemoved, n);
        GainRampProcess (clickGainRamp, work, n);
    }
    else
    {
        for (int c = 0; c < channels; ++c)
            FxEventQueuePush (*clickQueue, c, EventType::Level, silenceDb);
        // Passing the delayed signal keeps the total delay as reported. Without a requested delay,
        // work simply passes through.
        if (clickLineUsed)
            VecCopyMulti (work, clickDelayed, channels, n);
    }
    // Outside the branches, so that the queue's time moves on by n whether the stage runs or not.
    FxEventQueueAdvance (*clickQueue, n);

    if (stages[Denoiser].on)
    {
        DenoiseProcess (*denoiser, work, work, noiseRemoved, n);
        GainRampProcess (noiseGainRamp, work, n);
        // The noise monitor gain is applied here, which is why SteadyMonitor adds noiseRemoved
        // without a gain of its own.
        GainRampProcess (noiseMonGainRamp, noiseRemoved, n);
    }

    gate->Run (work, OutCursor (out, gateRemoved, channels), n);
    GainRampProcess (masterGainRamp, out, n);

    // Comes after the master gain, which therefore does not affect monitoring, and before the
    // meter, which shows what is really heard.
    if (monitorOn)
        SteadyMonitor (out, n);

    PeakMeterUpdate (outputMeter, out, n);
}

// Replaces the processed signal in out with the sum of the removed signals. The hum part is
// copied, or out is cleared, before anything is added; otherwise the processed signal would remain
// in the sum.
void RestFx::SteadyMonitor (OutChannels out, std::size_t n)
{
    if (stages[Hum].on && SwitchOn (Param::HumMon))
        VecCopyMulti (out, humRemoved, channels, n);
    else
        VecClearMulti (out, channels, n);

    VecClearMulti (mixBuf, channels, n);
    if (stages[Click].on && stages[Declicker].on && SwitchOn (Param::ClickMon))
        VecAddMulti (mixBuf, declickRemoved, channels, n);
    if (stages[Click].on && stages[Decrackler].on && SwitchOn (Param::ClickMon))
        VecAddMulti (mixBuf, crackleRemoved, channels, n);
    // Both click signals are summed first, so that their shared ramp runs once per block.
    GainRampProcess (clickMonGainRamp, mixBuf, n);
    VecAddMulti (out, mixBuf, channels, n);

    if (stages[Denoiser].on && SwitchOn (Param::NoiseMon))
        VecAddMulti (out, noiseRemoved, channels, n);
    if (gate->IsEnabled() && SwitchOn (Param::GateMon))
    {
        GainRampProcess (gateMonGainRamp, gateRemoved, n);
        VecAddMulti (out, gateRemoved, channels, n);
    }
    GainRampProcess (monGainRamp, out, n);
}

// Adds the monitor signal to work, where normalPathRamp has already faded the processed one. The
// declick, crackle and noise buffers arrive with their monitor ramps applied by CrossfadeStage.
void RestFx::CrossfadeMonitor (std::size_t n)
{
    // Each removed signal enters through its own ramp, and only while its stage runs, so that no buffer left over
    // from before can be heard.
    VecClearMulti (mixBuf, channels, n);
    if (stages[Click].on && stages[Declicker].on)
        VecAddMulti (mixBuf, declickRemoved, channels, n);
    if (stages[Click].on && stages[Decrackler].on)
        VecAddMulti (mixBuf, crackleRemoved, channels, n);
    GainRampProcess (clickMonGainRamp, mixBuf, n);
    if (stages[Denoiser].on)
        VecAddMulti (mixBuf, noiseRemoved, channels, n);
    if (stages[Hum].on && SwitchOn (Param::HumMon))
        VecAddMulti (mixBuf, humRemoved, channels, n);
    if (gate->IsEnabled() && SwitchOn (Param::GateMon))
        VecAddMulti (mixBuf, gateRemoved, channels, n);
    GainRampProcess (monGainRamp, mixBuf, n);
    // At rest with monitoring off this ramp is 0, so the addition below changes nothing.
    GainRampProcess (monitorPathRamp, mixBuf, n);
    VecAddMulti (work, mixBuf, channels, n);
}

// Also used for running stages that are not switching: their last StartSwitch left dry at 0 and
// wet at 1, so just the module's output passes.
void RestFx::CrossfadeStage (Stage which, std::size_t n)
{
    StageSwitch& s = stages[which];
    // The dry part must be saved before the module overwrites work. mixBuf is free again after the
    // addition below, so the next stage and CrossfadeMonitor can reuse it.
    GainRampProcess (s.dry, work, mixBuf, n);
    // Fading the input lets the freshly reset module see a signal rising from zero instead of a
    // sudden step.
    if (s.fadeIn)
        GainRampProcess (s.wet, work, n);

    switch (which)
    {
        case Hum: RunHum (n); break;
        case Declicker: DeclickProcess (*declicker, work, work, declickRemoved, n); break;
        case Decrackler: DecrackleProcess (*decrackler, work, work, crackleRemoved, n); break;
        case Denoiser:
            DenoiseProcess (*denoiser, work, work, noiseRemoved, n);
            GainRampProcess (noiseGainRamp, work, n);
            break;
        default: break;
    }

    // Fading out acts on the output, so that the module's delay cannot leave a tail when the
    // segment ends.
    if (!s.fadeIn)
        GainRampProcess (s.wet, work, n);
    VecAddMulti (work, mixBuf, channels, n);

    if (which == Declicker)
        GainRampProcess (declickMonRamp, declickRemoved, n);
    else if (which == Decrackler)
        GainRampProcess (crackleMonRamp, crackleRemoved, n);
    else if (which == Denoiser)
    {
        GainRampProcess (noiseMonGainRamp, noiseRemoved, n);
        GainRampProcess (noiseMonRamp, noiseRemoved, n);
    }
}

// Renders a segment in which at least one switch or monitor setting may be moving. The mix is
// built in work and copied to out at the very end.
void RestFx::InterpProcess (InChannels in, OutChannels out, std::size_t n)
{
    TakeInput (in, n);

    // The bypass path: the delayed input, faded where it leaves the line, so that it lines up with the processed
    // signal whichever way the chain switches.
    StageSwitch& master = stages[Master];
    DelayLineProcess (*bypassLine, work, bypassPath, n);
    GainRampProcess (master.dry, bypassPath, n);
    if (master.fadeIn)
        GainRampProcess (master.wet, work, n);

    if (stages[Hum].on)
        CrossfadeStage (Hum, n);

    DelayClickInput (n);
    if (stages[Click].on)
    {
        StageSwitch& click = stages[Click];
        // The dry part comes from the delay line if one is in use, matching what is heard once the
        // stage is off. It needs its own buffer, because CrossfadeStage overwrites mixBuf for the
        // inner stages.
        GainRampProcess (click.dry, clickLineUsed ? clickDelayed : work, clickDry, n);
        if (click.fadeIn)
            GainRampProcess (click.wet, work, n);
        if (stages[Declicker].on)
            CrossfadeStage (Declicker, n);
        if (stages[Decrackler].on)
            CrossfadeStage (Decrackler, n);
        if (!click.fadeIn)
            GainRampProcess (click.wet, work, n);
        GainRampProcess (clickGainRamp, work, n);
        // Added after the click gain, since the signal that goes around the stage must not receive
        // that gain.
        VecAddMulti (work, clickDry, channels, n);
    }
    else if (clickLineUsed)
        VecCopyMulti (work, clickDelayed, channels, n);
    FxEventQueueAdvance (*clickQueue, n);

    if (stages[Denoiser].on)
        CrossfadeStage (Denoiser, n);

    // Writes back to work instead of out, because the monitor signal and the bypass path are still
    // to be mixed in.
    gate->Run (work, OutCursor (work, gateRemoved, channels), n);
    GainRampProcess (gateMonGainRamp, gateRemoved, n);
    GainRampProcess (masterGainRamp, work, n);
    GainRampProcess (normalPathRamp, work, n);

    CrossfadeMonitor (n);

    if (!master.fadeIn)
        GainRampProcess (master.wet, work, n);
    // Joined last, so that master gain and monitoring leave the bypassed signal untouched. While
    // the chain stays on, master.dry rests at 0 and this adds silence.
    VecAddMulti (work, bypassPath, channels, n);
    VecCopyMulti (out, work, channels, n);
}

LevelPair RestFx::ReadOutputLevels()
{
    LevelPair levels;
    // A mono chain reports one level in both fields, so the reader gets a pair either way.
    if (channels == 1)
        levels.first = levels.second = GainToDb (PeakMeterReadMax (outputMeter), floorLevelDb);
    else
    {
        levels.first = GainToDb (PeakMeterReadChannel (outputMeter, 0), floorLevelDb);
        levels.second = GainToDb (PeakMeterReadChannel (outputMeter, 1), floorLevelDb);
    }
    levels.valid = PeakMeterTakeValid (outputMeter) ? 1 : 0;
    return levels;
}

LevelPair RestFx::ReadGateLevels()
{
    return gate->ReadLevels();
}

LevelPair RestFx::ReadGateGains()
{
    return gate->ReadGains();
}

void RestFx::PopClickEvents (int channel, FxEvent* out, int& count)
{
    FxEventQueuePop (*clickQueue, channel, out, count);
}

// The gate's queue was created with a single channel, so 0 is the one valid channel here.
void RestFx::PopGateEvents (int channel, FxEvent* out, int& count)
{
    FxEventQueuePop (*gateQueue, channel, out, count);
}

SpectDataInfo RestFx::GetDenoiseSpectInfo() const
{
    return DenoiseGetSpectInfo (*denoiser);
}

bool RestFx::ReadDenoiseSpect (int request, OutChannels out)
{
    switch (request)
    {
        case Request::DenoiseInputSpect: return DenoiseReadInSpect (*denoiser, out);
        case Request::DenoiseOutputSpect: return DenoiseReadOutSpect (*denoiser, out);
        case Request::DenoiseFloorSpect: return DenoiseReadFloorSpect (*denoiser, out);
        // An unknown request leaves out untouched and reports that there is nothing to read.
        default: return false;
    }
}

SpectDataInfo RestFx::GetHumSpectInfo() const
{
    return SpectAnalyserGetInfo (humAnalyser);
}

bool RestFx::ReadHumSpect (OutChannels out)
{
    return SpectAnalyserRead (humAnalyser, out);
}

// RunHum reads both flags on the audio thread, so a change takes effect with a following block and
// needs no command or crossfade.
void RestFx::SetHumSpect (bool on, bool beforeTheFilters)
{
    humSpectOn = on;
    humSpectPre = beforeTheFilters;
}
