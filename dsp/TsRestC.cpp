/*
 * Ties the restoration chain to the parameter descriptors, keeps the latency in step with the
 * switches and answers the editors' requests. CreateEffect builds a RestFx, then FillParams binds
 * one descriptor to each parameter object, from a table of named rows and a table of numbered
 * blocks. A change to a descriptor that affects latency comes back through UpdateLatencyCallback
 * to UpdateLatency, which stores the sum and hands it to the chain. A finished learn arrives
 * through LearnDone and is left in atomics for Dispatcher to collect.
 */
#include "dsp/TsfxC.h"

#include "dsp/chain/RestFx.h"
#include "dsp/modules/Denoise.h"
#include "dsp/modules/RestGate.h"
#include "dsp/toolbox/Numeric.h"
#include "platform/NumberText.h"
#include "platform/TsLog.h"

#include <algorithm>

namespace
{
// FillParams picks the descriptor by the row's index, not by the row's position.
struct TableRow
{
    int index;
    const char* name;
    const FxUIParamType* type;
    int flags;
};

constexpr int stepped = ParamFlag::Stepped;
constexpr int logScale = ParamFlag::Log;
// The latency flag makes FillParams attach UpdateLatencyCallback. A parameter that UpdateLatency
// reads needs it, or a change would leave the old latency standing.
constexpr int latencyStep = ParamFlag::Stepped | ParamFlag::AffectsLatency;

/// Every entry but the bands, in table order.
constexpr TableRow namedRows[] = {
    { Param::Enable, "Enable", &SwitchType, stepped },
    { Param::Gain, "Gain", &DbType, 0 },
    { Param::MonGain, "Mon gain", &DbType, 0 },
    { Param::HumModule, "PLHum Enable", &SwitchType, stepped },
    { Param::HumMon, "PLHum mon", &SwitchType, stepped },
    { Param::HumEnable, "Hum enable", &SwitchType, stepped },
    { Param::HumFreq, "Hum freq", &HumFreqType, 0 },
    { Param::HumHarmonics, "Hum #harm", &CountType, stepped },
    { Param::HumWidth, "Hum width", &OctaveType, logScale },
    { Param::BuzzEnable, "Buzz enable", &SwitchType, stepped },
    { Param::BuzzFreq, "Buzz freq", &HumFreqType, 0 },
    { Param::BuzzWidth, "Buzz width", &WidthHzType, logScale },
    { Param::BwLoEnable, "BW Lo Enable", &SwitchType, stepped },
    { Param::BwLoFreq, "BW Lo Freq", &FreqType, logScale },
    { Param::BwHiEnable, "BW Hi Enable", &SwitchType, stepped },
    { Param::BwHiFreq, "BW Hi Freq", &FreqType, logScale },
    { Param::HumGain, "PLHum gain", &DbType, 0 },
    { Param::HumMonGain, "PLHum mon gain", &DbType, 0 },
    { Param::ClickModule, "PLClick Enable", &SwitchType, latencyStep },
    { Param::ClickMon, "PLClick mon", &SwitchType, stepped },
    { Param::ClickEnable, "Click enable", &SwitchType, latencyStep },
    { Param::ClickThresh, "Click thresh", &DbType, 0 },
    { Param::ClickTime, "Click time", &TimeMsType, 0 },
    { Param::CrackEnable, "Crack enable", &SwitchType, latencyStep },
    { Param::CrackThresh, "Crack thresh", &DbType, 0 },
    { Param::OnsetBypass, "Onset bypass", &SwitchType, stepped },
    { Param::OnsetThresh, "Onset thresh", &DbType, 0 },
    { Param::ClickGain, "PLClick gain", &DbType, 0 },
    { Param::ClickMonGain, "PLClick mon gain", &DbType, 0 },
    { Param::NoiseModule, "PLNoise enable", &SwitchType, latencyStep },
    { Param::NoiseMon, "PLNoise mon", &SwitchType, stepped },
    { Param::NoiseThresh, "Noise thresh", &DbType, 0 },
    { Param::NoiseAmount, "Noise amount", &DbType, 0 },
    { Param::NoiseAttack, "Noise attack", &TimeMsPlainType, 0 },
    { Param::NoiseRelease, "Noise release", &TimeMsPlainType, 0 },
    { Param::NoiseKnee, "Noise knee", &NoiseKneeType, stepped },
    { Param::NoiseLearn, "Noise learn", &SwitchType, stepped },
    { Param::NoiseLearnTime, "Noise learn time", &LearnTimeType, stepped },
    { Param::NoiseAutoAttack, "Noise auto attack", &SwitchType, stepped },
    { Param::NoiseGain, "PLNoise gain", &DbType, 0 },
    { Param::NoiseMonGain, "PLNoise mon gain", &DbType, 0 },
    { Param::GateModule, "PLGate enable", &SwitchType, latencyStep },
    { Param::GateMon, "PLGate mon", &SwitchType, stepped },
    { Param::GateThresh, "Gate thresh", &ThreshDbType, 0 },
    { Param::GateRatio, "Gate ratio", &RatioType, logScale },
    { Param::GateAttack, "Gate att", &TimeMsType, logScale },
    { Param::GateRelease, "Gate rel", &TimeMsPlainType, logScale },
    { Param::GateLook, "Gate look", &LookAheadType, latencyStep },
    { Param::GateKnee, "Gate knee", &GateKneeType, stepped },
    { Param::GateGain, "PLGate gain", &DbType, 0 },
    { Param::GateMonGain, "PLGate mon gain", &DbType, 0 },
};

// A run of like parameters whose names are numbered from 1: the FloorRight block starts at index
// 72 with "Floor R 1" and ends at index 102 with "Floor R 31".
struct BandBlock
{
    int first, count;
    const char* pattern;
    const FxUIParamType* type;
};

constexpr BandBlock bandBlocks[] = {
    { Param::FloorLeft, numFloorBands, "Floor L %d", &DbType },
    { Param::FloorRight, numFloorBands, "Floor R %d", &DbType },
    { Param::ThrScale, numScalePoints, "ThrScale %d", &ScaleType },
    { Param::AmtScale, numScalePoints, "AmtScale %d", &ScaleType },
    { Param::AttScale, numScalePoints, "AttScale %d", &ScaleType },
    { Param::RelScale, numScalePoints, "RelScale %d", &ScaleType },
};

/// The learned floor of a channel that does not exist.
constexpr float absentFloor = silenceDb;

/// Gate look-ahead choices, ms.
constexpr int lookAheadMs[numLookAheads] = { 0, 1, 2, 5 };

// The cast from void* is unchecked, so the container given to Init must be a TsRestC pointer, as
// it is in FillParams.
float UpdateLatencyCallback (FxUIParam&, void* container, float)
{
    return static_cast<TsRestC*> (container)->UpdateLatency();
}

float NoiseLearnCallback (FxUIParam&, void* container, float value)
{
    static_cast<TsRestC*> (container)->OnNoiseLearnChanged (value);
    return value;
}

void LearnDone (void* container)
{
    static_cast<TsRestC*> (container)->LearnCompletionCallback();
}
} // namespace

TsRestC::TsRestC()
{
    // Until a learn has completed, each band reads as silence and not as a floor of 0 dB.
    for (auto& floor : learnedFloor)
        floor.store (absentFloor, std::memory_order_relaxed);
}

TsRestC::~TsRestC() = default;

std::unique_ptr<TsfxContext> TsRestC::NewContext()
{
    return std::make_unique<TsRestContext>();
}

int TsRestC::ProductCode() const
{
    // The cast gives null both without a context and for a plain TsfxContext, so either case
    // counts as no product.
    const auto* rest = dynamic_cast<const TsRestContext*> (context.get());
    return rest != nullptr ? rest->productCode : ProductCode::None;
}

RestFx* TsRestC::GetChain()
{
    // The unchecked cast holds because CreateEffect puts nothing but a RestFx into m_fx.
    return static_cast<RestFx*> (m_fx.get());
}

bool TsRestC::CreateEffect (std::unique_ptr<TsfxContext>& candidate)
{
    // A refused candidate returns before anything is touched: the caller keeps it, and the running
    // effect, its context and its latency stay.
    if (candidate == nullptr || !ContextSupported (*candidate))
        return false;

    context = std::move (candidate);
    auto chain = std::make_unique<RestFx> (context->sampRate, context->numIn);
    DenoiseSetLearnCallback (chain->GetDenoise(), LearnDone, this);
    // A completion left over from the previous effect must not be reported for this one.
    learnComplete.store (0, std::memory_order_relaxed);
    // FillParams, Reset and UpdateLatency all reach the chain through m_fx, so it has to be in
    // place before they run.
    m_fx = std::move (chain);
    FillParams();
    Reset();
    // The descriptors now hold the new chain's values; a latency kept from the last effect could be stale.
    UpdateLatency();
    return true;
}

void TsRestC::FillParams()
{
    RestFx& chain = *GetChain();

    // The gate can amplify further than the product lets a user.
    FxParam& gateGain = *chain.ParamObject (Param::GateGain);
    gateGain.minimum = -12.0f;
    gateGain.maximum = 12.0f;

    for (const TableRow& row : namedRows)
    {
        FxUIParam::ChangeCallback callback = nullptr;
        // A descriptor takes one callback. NoiseLearn does not carry the latency flag, so the two
        // cases never compete.
        if ((row.flags & ParamFlag::AffectsLatency) != 0)
            callback = UpdateLatencyCallback;
        else if (row.index == Param::NoiseLearn)
            callback = NoiseLearnCallback;
        GetParam (row.index)->Init (row.name, row.type, row.flags, chain.ParamObject (row.index), this, callback);
    }

    for (const BandBlock& block : bandBlocks)
        for (int n = 0; n < block.count; ++n)
        {
            char name[paramTextSize];
            TextFormat (name, sizeof name, block.pattern, n + 1);
            FxUIParam& param = *GetParam (block.first + n);
            // The name goes in separately through SetOwnedName: the table's names are literals
            // that last as long as the program, but this buffer ends with the loop pass.
            param.Init (nullptr, block.type, 0, chain.ParamObject (block.first + n), this, nullptr);
            param.SetOwnedName (name);
        }
}

// Adds up the delays of the stages that are switched on. With only the gate on, at 48 kHz and
// look-ahead choice 3, that is 5 ms or 240 samples. Without a chain it returns 0 and leaves the
// stored latency as it was.
float TsRestC::UpdateLatency()
{
    RestFx* chain = GetChain();
    if (chain == nullptr)
        return 0.0f;

    const auto on = [this] (int index) { return GetParam (index)->GetValue() != 0.0f; };
    const bool clickProduct = ProductCode() == ProductCode::Click;
    bool click = on (Param::ClickModule);
    bool crackle = false;
    // In the click product the two stage switches count whatever the module switch says. Elsewhere
    // they count only while the module is on, and otherwise both terms stay 0.
    if (clickProduct || click)
    {
        click = on (Param::ClickEnable);
        crackle = on (Param::CrackEnable);
    }
    const bool noise = on (Param::NoiseModule);
    const bool gateOn = on (Param::GateModule);
    // The value becomes an array index below, so it is held to 0..3.
    const int look = std::clamp (static_cast<int> (GetParam (Param::GateLook)->GetValue()), 0, numLookAheads - 1);

    const int samples = (click ? chain->DeclickLatency() : 0) + (crackle ? chain->DecrackleLatency() : 0) +
                        (noise ? chain->DenoiseLatency() : 0) +
                        (gateOn ? MsToSamples (chain->GetSampRate(), lookAheadMs[look]) : 0);
    // Relaxed order is enough, as the number announces no other data.
    latency.store (samples, std::memory_order_relaxed);
    TS_LOG_INFO ("TsRestC", "UpdateLatency: %d samples (isPLC %d)", samples, clickProduct ? 1 : 0);

    FxParamSetPending (chain->bypassDelay, static_cast<float> (samples));
    // The click product reports the click terms also while its module is off: the click stage then delays by them.
    const int clickTerms = (click ? chain->DeclickLatency() : 0) + (crackle ? chain->DecrackleLatency() : 0);
    // In the click product with the module off, Click enable on and Crack enable off, this delay
    // is DeclickLatency(). In the other products it is 0.
    FxParamSetPending (chain->clickBypassDelay, static_cast<float> (clickProduct ? clickTerms : 0));
    return static_cast<float> (samples);
}

// Copies the floors into one flat array, at channel times 31 plus band: band 3 of the second
// channel is entry 34. With a mono denoiser entries 31 to 61 are set to silence, so no values of
// an earlier stereo learn remain.
void TsRestC::LearnCompletionCallback()
{
    TS_LOG_INFO ("TsRestC", "learn completion callback");
    const Denoise& denoiser = GetChain()->GetDenoise();
    for (int c = 0; c < 2; ++c)
        for (int band = 0; band < numFloorBands; ++band)
            learnedFloor[c * numFloorBands + band].store (
                c < denoiser.channels ? DenoiseGetFloor (denoiser, c, band) : absentFloor, std::memory_order_relaxed);
    // Must come after the floors. The release pairs with the acquire in Dispatcher, so a reader
    // that sees 1 also sees the floors stored before it.
    learnComplete.store (1, std::memory_order_release);
}

// Switching learn off withdraws a completion that nobody has collected yet; the floors themselves
// stay. Switching it on changes nothing here.
void TsRestC::OnNoiseLearnChanged (float value)
{
    if (value == 0.0f)
        learnComplete.store (0, std::memory_order_relaxed);
}

float TsRestC::GetLearnedFloor (int index) const
{
    return index >= 0 && index < numFloorValues ? learnedFloor[index].load (std::memory_order_acquire) : absentFloor;
}

// Answers go into `out`. The result is 1 only for a spectrum read that succeeded; the other
// requests return 0 whether or not they were served, so 0 is no sign of failure for them.
int TsRestC::Dispatcher (int opcode, int index, std::intptr_t value, void* out, int* count)
{
    RestFx* chain = GetChain();
    if (chain == nullptr)
    {
        TS_LOG_INFO ("TsRestC", "Dispatcher: m_fx is NULL");
        return 0;
    }
    // SetHumSpect carries its arguments in index and value, so it alone may come without an
    // output.
    if (out == nullptr && opcode != Request::SetHumSpect)
        return 0;

    switch (opcode)
    {
        case Request::OutputLevels: *static_cast<LevelPair*> (out) = chain->ReadOutputLevels(); return 0;
        case Request::GateLevels: *static_cast<LevelPair*> (out) = chain->ReadGateLevels(); return 0;
        case Request::GateGains: *static_cast<LevelPair*> (out) = chain->ReadGateGains(); return 0;
        case Request::ClickEvents:
        case Request::GateEvents:
            // The event readers take the count by reference, so a null pointer has to stop here.
            if (count == nullptr)
                return 0;
            if (opcode == Request::ClickEvents)
                chain->PopClickEvents (index, static_cast<FxEvent*> (out), *count);
            else
                chain->PopGateEvents (index, static_cast<FxEvent*> (out), *count);
            return 0;
        case Request::DenoiseSpectInfo: *static_cast<SpectDataInfo*> (out) = chain->GetDenoiseSpectInfo(); return 0;
        case Request::DenoiseInputSpect:
        case Request::DenoiseOutputSpect:
        case Request::DenoiseFloorSpect: return chain->ReadDenoiseSpect (opcode, static_cast<float**> (out)) ? 1 : 0;
        case Request::HumSpectInfo: *static_cast<SpectDataInfo*> (out) = chain->GetHumSpectInfo(); return 0;
        case Request::HumSpect: return chain->ReadHumSpect (static_cast<float**> (out)) ? 1 : 0;
        case Request::SetHumSpect: chain->SetHumSpect (index != 0, value != 0); return 0;
        // Reading consumes the flag: one completion is reported as 1 once, and the next request
        // gets 0.
        case Request::LearnComplete:
            *static_cast<int*> (out) = learnComplete.exchange (0, std::memory_order_acquire) != 0 ? 1 : 0;
            return 0;
        case Request::LearnedFloor:
            // An index out of range leaves the output untouched, whereas GetLearnedFloor returns
            // silence for it.
            if (index >= 0 && index < numFloorValues)
                *static_cast<float*> (out) = learnedFloor[index].load (std::memory_order_relaxed);
            return 0;
        default: return 0;
    }
}
