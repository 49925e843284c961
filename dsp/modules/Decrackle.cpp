#include "dsp/modules/Decrackle.h"

#include "dsp/modules/DecrackleFirTables.h"
#include "dsp/modules/DecrackleOnset.h"
#include "dsp/toolbox/FirFilter.h"
#include "dsp/toolbox/FracDelay.h"
#include "dsp/toolbox/Numeric.h"
#include "dsp/toolbox/RatePoints.h"
#include "dsp/toolbox/Vec.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace
{
constexpr float firRates[decrackleFirRates] = { 8000, 16000, 22050, 32000, 44100, 48000, 88200, 96000, 176400, 192000 };
constexpr double rampMs = 0.25;
constexpr double onsetLeadMs = 2.5;
constexpr double gateMs = 25.0;
constexpr double lowpassHz = 500.0;
constexpr double fastHz = 1000.0;
constexpr double slowHz = 4.0;
constexpr float initialThresholdDb = 18.0f;
constexpr std::int64_t warmupSamples = 512;
constexpr std::size_t blockMax = 512;

int roundedSamples (float fs, double ms)
{
    return RoundToInt (fs * ms / 1000.0);
}
} // namespace

enum class RepairState : int
{
    Idle,
    RampIn,
    RampInEnded, // ramping in, the crackle already over
    Hold,        // while it crackles
    HoldAfter,   // after the end
    RampOut
};

struct DecrackleChannel
{
    float sampleRate = 0.0f;
    BiquadCoeffs lowpass {};
    double lowpassState[2] = {};
    Owned<FracDelay> onsetDelay;
    int onsetDelaySamples = 0;
    Owned<OnsetDetector> onset;
    std::uint64_t onsetPending = 0;
    std::int64_t onsetIndex = 0;
    std::uint64_t processed = 0; // never reset
    int firDelaySamples = 0;
    Owned<FracDelay> firDelay;
    Owned<FirFilter> fir;
    int firLen = 0;
    int largeInputAge = 0; // samples, up to firLen, since the FIR took an input large enough for its sums to overflow
    Buffer<float> firBuf, onsetBuf;
    Buffer<float> cleanBuf; // the input without infinities and NaNs, when it had any
    int blockMax = 0;
    Buffer<float> ring; // dry input: ring[(ringIndex + a) & ringMask] has age a
    int ringSize = 0;
    int ringMask = 0;
    int ringIndex = 0;
    int detAge = 0;
    int latency = 0;
    float x2 = 0.0f, x1 = 0.0f;
    float fastEnv = 0.0f;
    float fastCoef = 0.0f;
    float slowEnv = 0.0f;
    float slowCoefNow = 0.0f;
    float slowCoef = 0.0f;
    std::int64_t warmup = 0;
    bool inCrackle = false;
    bool gateActive = false;
    bool ignoring = false;
    int gateCountdown = 0;
    int gateSamples = 0;
    float threshRatio = 0.0f;
    float taps[3] = {};
    FxEventQueue* queue = nullptr;
    int channel = 0;
    RepairState repairState = RepairState::Idle;
    int repairCountdown = 0;
    int crackleCount = 0;
    float mix = 0.0f; // the FIR path's share of the output
    float mixStep = 0.0f;
    int rampSamples = 0;
    int holdSamples = 0;
    float thresholdDb = initialThresholdDb;
    bool onsetBypass = false;
};

const DecrackleFirSet& DecrackleFirForRate (float rate)
{
    return decrackleFirSets[NearestPointIndex (firRates, rate)];
}

float DecrackleDbToGain (float db)
{
    return DbToGain (db);
}

float DecrackleGainToDb (float gain)
{
    return GainToDb (gain);
}

static void DecrackleChannelOnset (void* userData, std::int64_t sampleIndex, float /*level*/)
{
    auto& ch = *static_cast<DecrackleChannel*> (userData);
    ch.onsetIndex = sampleIndex;
    ch.onsetPending = 1;
}

static void DecrackleChannelInit (DecrackleChannel& ch, float fs)
{
    ch.sampleRate = fs;
    ch.onset = OnsetDetectorCreate (fs);
    OnsetDetectorSetCallback (*ch.onset, DecrackleChannelOnset, &ch);

    const DecrackleFirSet& set = DecrackleFirForRate (fs);
    ch.firLen = set.length;
    ch.fir = FirFilterCreate (set.length - 1, set.coeffs);
    ch.largeInputAge = ch.firLen;
    ch.blockMax = static_cast<int> (blockMax);
    ch.firBuf = Buffer<float> (blockMax);
    ch.onsetBuf = Buffer<float> (blockMax);
    ch.cleanBuf = Buffer<float> (blockMax);

    // Below 2 kHz a quarter of a millisecond rounds to nothing, and the ramps divide by their length.
    const int r = std::max (1, roundedSamples (fs, rampMs));
    const int l = roundedSamples (fs, onsetLeadMs);
    const int h = ch.firLen / 2;
    if (2 * r + l >= h)
    {
        ch.latency = 2 * r + l;
        ch.firDelaySamples = ch.latency - h;
        ch.onsetDelaySamples = 0;
        ch.detAge = l;
    }
    else
    {
        ch.latency = h;
        ch.firDelaySamples = 0;
        ch.detAge = h - 2 * r;
        ch.onsetDelaySamples = h - 2 * r - l;
    }
    ch.ringSize = static_cast<int> (NextPow2 (static_cast<std::size_t> (ch.latency) + 1));
    ch.ringMask = ch.ringSize - 1;
    ch.ring = Buffer<float> (static_cast<std::size_t> (ch.ringSize));
    ch.firDelay = FracDelayCreate (static_cast<float> (ch.firDelaySamples), static_cast<float> (ch.firDelaySamples));
    ch.onsetDelay =
        FracDelayCreate (static_cast<float> (ch.onsetDelaySamples), static_cast<float> (ch.onsetDelaySamples));

    ch.fastCoef = ch.slowCoefNow = static_cast<float> (OnePoleCalcCoeff (fs, fastHz));
    ch.slowCoef = static_cast<float> (OnePoleCalcCoeff (fs, slowHz));
    ch.thresholdDb = initialThresholdDb;
    ch.threshRatio = DbToGain (initialThresholdDb);
    ch.gateSamples = roundedSamples (fs, gateMs);
    ch.rampSamples = ch.holdSamples = r;
    ch.lowpass = BiquadDesignLopass (fs, lowpassHz, 1.0);

    // The second difference grows by 12 dB for each doubling of the rate; G keeps its level the same.
    const float g = DbToGain (12.0 * std::log2 (fs / 44100.0));
    ch.taps[0] = g;
    ch.taps[1] = -2.0f * g;
    ch.taps[2] = g;
}

static void DecrackleChannelReset (DecrackleChannel& ch)
{
    ch.fastEnv = ch.slowEnv = 0.0f;
    ch.repairState = RepairState::Idle;
    ch.repairCountdown = 0;
    ch.mix = 0.0f;
    ch.inCrackle = false;
    ch.ignoring = false;
    ch.ring.zero();
    ch.ringIndex = 0;
    ch.x1 = ch.x2 = 0.0f;
    ch.lowpassState[0] = ch.lowpassState[1] = 0.0;
    FirFilterReset (*ch.fir);
    ch.largeInputAge = ch.firLen;
    FracDelayReset (*ch.firDelay);
    FracDelayReset (*ch.onsetDelay);
    ch.slowCoefNow = ch.fastCoef;
    ch.warmup = 0;
}

static void post (DecrackleChannel& ch, EventType type, float value)
{
    if (ch.queue != nullptr)
        FxEventQueuePush (*ch.queue, ch.channel, type, value);
}

static float sampleAt (const DecrackleChannel& ch, int age)
{
    return ch.ring[(ch.ringIndex + age) & ch.ringMask];
}

/// The channel's floating-point state during a block, held apart so that the samples written on the way cannot
/// touch it and it stays in registers.
struct BlockFloats
{
    float x1, x2, fastEnv, slowEnv, mix, mixStep;
    const float fastCoef, slowCoefNow, threshRatio, tap0, tap1, tap2;

    explicit BlockFloats (const DecrackleChannel& ch)
        : x1 (ch.x1), x2 (ch.x2), fastEnv (ch.fastEnv), slowEnv (ch.slowEnv), mix (ch.mix), mixStep (ch.mixStep),
          fastCoef (ch.fastCoef), slowCoefNow (ch.slowCoefNow), threshRatio (ch.threshRatio), tap0 (ch.taps[0]),
          tap1 (ch.taps[1]), tap2 (ch.taps[2])
    {
    }

    void store (DecrackleChannel& ch) const
    {
        ch.x1 = x1;
        ch.x2 = x2;
        ch.fastEnv = fastEnv;
        ch.slowEnv = slowEnv;
        ch.mix = mix;
        ch.mixStep = mixStep;
    }
};

/// The squared second difference of the detector's input, into both envelopes.
static void followEnvelopes (const DecrackleChannel& ch, BlockFloats& f)
{
    const float y = sampleAt (ch, ch.detAge);
    const float c = f.tap0 * y + f.tap1 * f.x1 + f.tap2 * f.x2;
    f.x2 = f.x1;
    f.x1 = y;
    const float energy = c * c;
    f.fastEnv = (1.0f - f.fastCoef) * energy + f.fastCoef * f.fastEnv;
    f.slowEnv = (1.0f - f.slowCoefNow) * energy + f.slowCoefNow * f.slowEnv;
}

static void runOnsetGate (DecrackleChannel& ch, std::uint64_t sampleIndex)
{
    if (ch.onsetPending != 0 && static_cast<std::int64_t> (sampleIndex) >= ch.onsetIndex)
    {
        ch.gateActive = true;
        ch.onsetPending = 0;
        ch.gateCountdown = ch.gateSamples;
        post (ch, EventType::Onset, 0.0f);
    }
    if (ch.gateActive && --ch.gateCountdown <= 0)
        ch.gateActive = false;
}

static void detectCrackle (DecrackleChannel& ch, BlockFloats& f)
{
    const float threshold = f.slowEnv * f.threshRatio;
    if (ch.inCrackle)
    {
        if (!(f.fastEnv < threshold))
            return;
        ch.inCrackle = false;
        if (ch.ignoring)
            ch.ignoring = false;
        else if (ch.repairState == RepairState::RampIn)
            ch.repairState = RepairState::RampInEnded;
        else if (ch.repairState == RepairState::Hold)
        {
            ch.repairState = RepairState::HoldAfter;
            ch.repairCountdown = ch.holdSamples + ch.rampSamples;
        }
        return;
    }

    if (!(f.fastEnv > threshold))
        return;
    ch.inCrackle = true;
    post (ch, EventType::Crackle, GainToDb (f.fastEnv));
    if (ch.onsetBypass && ch.gateActive)
        ch.ignoring = true;
    else
    {
        ch.repairState = RepairState::RampIn;
        ch.crackleCount = 0;
        f.mixStep = (1.0f - f.mix) / static_cast<float> (ch.rampSamples);
        ch.repairCountdown = ch.rampSamples;
    }
}

static void stepRepair (DecrackleChannel& ch, BlockFloats& f)
{
    switch (ch.repairState)
    {
        case RepairState::Idle: break;
        case RepairState::RampIn:
            ++ch.crackleCount;
            f.mix += f.mixStep;
            if (--ch.repairCountdown == 0)
                ch.repairState = RepairState::Hold;
            break;
        case RepairState::RampInEnded:
            f.mix += f.mixStep;
            if (--ch.repairCountdown == 0)
            {
                ch.repairCountdown = ch.holdSamples + ch.crackleCount;
                ch.repairState = RepairState::HoldAfter;
            }
            break;
        case RepairState::Hold: ++ch.crackleCount; break;
        case RepairState::HoldAfter:
            if (--ch.repairCountdown == 0)
            {
                ch.repairState = RepairState::RampOut;
                ch.repairCountdown = ch.rampSamples;
                f.mixStep = -f.mix / static_cast<float> (ch.rampSamples);
            }
            break;
        case RepairState::RampOut:
            f.mix += f.mixStep;
            if (--ch.repairCountdown == 0)
                ch.repairState = RepairState::Idle;
            break;
    }
}

/// The block itself, or a copy in which samples that are no number are silence: they would stay in the filters and
/// envelopes for good.
static const float* finiteInput (DecrackleChannel& ch, const float* in, std::size_t n)
{
    if (std::all_of (in, in + n, [] (float x) { return std::isfinite (x); }))
        return in;
    float* clean = ch.cleanBuf;
    for (std::size_t i = 0; i < n; ++i)
        clean[i] = std::isfinite (in[i]) ? in[i] : 0.0f;
    return clean;
}

/// Whether the output needs the low-passed path. Outside a repair it adds mix times a finite value, a zero, which
/// changes nothing but a dry sample of -0.
static bool mixesFiltered (float mix, float dry)
{
    return mix != 0.0f || std::signbit (mix) || (dry == 0.0f && std::signbit (dry));
}

/// Below this, no input can make the low-pass's sums overflow, whatever its taps.
constexpr float largeInput = 1e30f;

/// Low-passed samples computed at a time, from one that the output needs.
constexpr std::size_t firStretch = 64;

/// The low-pass of a block, computed only where the output mixes it in. Every sample goes into the filter, in order.
struct LowpassPath
{
    FirFilter& fir;
    float* buf; // the delayed input, then its low-pass where computed
    std::size_t n;
    std::size_t taken = 0; // samples the filter has taken in; from the last that the output needed on, filtered

    /// The low-passed sample i; i never goes back.
    float at (std::size_t i)
    {
        if (i >= taken)
        {
            FirFilterSkip (fir, buf + taken, i - taken);
            taken = std::min (n, i + firStretch);
            FirFilterProcess (fir, buf + i, buf + i, taken - i);
        }
        return buf[i];
    }

    void computeAll()
    {
        FirFilterProcess (fir, buf, buf, n);
        taken = n;
    }

    void finish() { FirFilterSkip (fir, buf + taken, n - taken); }
};

static void DecrackleChannelBlock (DecrackleChannel& ch, const float* input, float* out, float* removed, std::size_t n)
{
    const float* in = finiteInput (ch, input, n);
    float* firBuf = ch.firBuf;
    ch.firDelay->process (*ch.firDelay, in, firBuf, n);

    // Where an input is so large that the low-pass may overflow, it is mixed in everywhere, as the formula has it.
    LowpassPath lowpass { *ch.fir, firBuf, n };
    const bool large = VecPeakAbs (firBuf, static_cast<int> (n)) >= largeInput;
    const bool everywhere = large || ch.largeInputAge < ch.firLen;
    ch.largeInputAge = large ? 0 : std::min (ch.largeInputAge + static_cast<int> (n), ch.firLen);
    if (everywhere)
        lowpass.computeAll();

    // The onset detector hears the 500 Hz low-pass of its delayed input.
    ch.onsetDelay->process (*ch.onsetDelay, in, ch.onsetBuf, n);
    OnsetDetectorProcessFiltered (*ch.onset, ch.onsetBuf, n, ch.lowpass, ch.lowpassState);

    BlockFloats f (ch);
    float* ring = ch.ring;
    for (std::size_t i = 0; i < n; ++i)
    {
        ring[ch.ringIndex] = in[i];
        followEnvelopes (ch, f);
        runOnsetGate (ch, ch.processed + i);
        detectCrackle (ch, f);

        const float d = sampleAt (ch, ch.latency);
        stepRepair (ch, f);
        const float y = everywhere || mixesFiltered (f.mix, d) ? (1.0f - f.mix) * d + f.mix * lowpass.at (i) : d;
        out[i] = y;
        if (removed != nullptr)
            removed[i] = d - y;
        ch.ringIndex = (ch.ringIndex - 1) & ch.ringMask;
    }
    lowpass.finish();
    f.store (ch);
    ch.processed += n;
}

Decrackle::Decrackle() = default;
Decrackle::~Decrackle() = default;

Owned<Decrackle> DecrackleCreate (float sampleRate, int channels)
{
    auto decrackle = MemNew<Decrackle>();
    DecrackleInit (*decrackle, sampleRate, channels);
    return decrackle;
}

void DecrackleInit (Decrackle& decrackle, float sampleRate, int channels)
{
    decrackle.channels = std::clamp (channels, 1, decrackleMaxChannels);
    decrackle.sampleRate = sampleRate;
    for (int c = 0; c < decrackle.channels; ++c)
    {
        decrackle.ch[c] = MemNew<DecrackleChannel>();
        DecrackleChannelInit (*decrackle.ch[c], sampleRate);
    }
}

void DecrackleProcess (Decrackle& decrackle, InChannels in, OutChannels out, OutChannels removed, std::size_t n)
{
    for (int c = 0; c < decrackle.channels; ++c)
    {
        DecrackleChannel& ch = *decrackle.ch[c];
        float* rem = removed != nullptr ? removed[c] : nullptr;
        for (std::size_t done = 0; done < n;)
        {
            const std::size_t m = std::min (blockMax, n - done);
            DecrackleChannelBlock (ch, in[c] + done, out[c] + done, rem != nullptr ? rem + done : nullptr, m);
            if (ch.warmup < warmupSamples)
                ch.warmup += static_cast<std::int64_t> (m);
            else
                ch.slowCoefNow = ch.slowCoef;
            done += m;
        }
    }
}

void DecrackleReset (Decrackle& decrackle)
{
    for (int c = 0; c < decrackle.channels; ++c)
        DecrackleChannelReset (*decrackle.ch[c]);
}

void DecrackleSetThresh (Decrackle& decrackle, float db)
{
    for (int c = 0; c < decrackle.channels; ++c)
    {
        decrackle.ch[c]->thresholdDb = db;
        decrackle.ch[c]->threshRatio = DbToGain (db);
    }
}

void DecrackleSetOnsetThresh (Decrackle& decrackle, float db)
{
    OnsetParams params;
    params.onDb = db;
    for (int c = 0; c < decrackle.channels; ++c)
        OnsetDetectorSetParams (*decrackle.ch[c]->onset, params);
}

void DecrackleSetOnsetBypass (Decrackle& decrackle, bool on)
{
    for (int c = 0; c < decrackle.channels; ++c)
        decrackle.ch[c]->onsetBypass = on;
}

void DecrackleSetEventQueue (Decrackle& decrackle, FxEventQueue* queue)
{
    decrackle.queue = queue;
    for (int c = 0; c < decrackle.channels; ++c)
    {
        decrackle.ch[c]->queue = queue;
        decrackle.ch[c]->channel = c;
    }
}

int DecrackleGetLatency (const Decrackle& decrackle)
{
    return decrackle.ch[0]->latency;
}
