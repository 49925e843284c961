/*
 * Runs a downward expander or gate on blocks of audio, steadily or through a crossfade while it is
 * being switched. Both paths go through DynProcess, which builds the key in keyBuffers, feeds it
 * to the detector, delays the audio and lets the engine apply its gain to the delayed result.
 * Enable and listen act through pairs of commands: the first sets the four gain ramps for the
 * crossfade, the second the flag that SteadyProcess follows.
 */
#include "dsp/modules/DynCFx.h"

#include "dsp/toolbox/EqObjInterp.h"
#include "dsp/toolbox/Numeric.h"
#include "dsp/toolbox/Vec.h"

#include <algorithm>

namespace
{
constexpr float hopMs = 1.5f;
constexpr float maxLookaheadMs = 5.0f;
constexpr float transitionMs = 4.0f;
constexpr int keyEqTypeBandpass = 5;
constexpr int keyModeInput = 0;
constexpr int keyModeFirstExternal = 4;
constexpr int keyModeNoDetection = 7;
} // namespace

// The detector is built from channels and hop, so both must stay declared before it in the class:
// members are initialised in declaration order. The hop is rounded down, to 66 samples at 44100 Hz
// (from 66.15) and 72 at 48000 Hz.
DynCFx::DynCFx (float sampleRate, int numChannels)
    : InterpFx (sampleRate, numChannels, numChannels, "DynCFx"), channels (std::clamp (numChannels, 1, 4)),
      hop (std::max (1, static_cast<int> (static_cast<int> (sampleRate) * hopMs / 1000.0f))),
      detector (DynLevelDetectorCreate (channels, hop)),
      lookahead (DelayLineCreate (channels, MsToSamples (sampleRate, maxLookaheadMs))),
      keyEq (EqObjInterpCreate (keyEqTypeBandpass, channels)), keyBuffers (channels, maxBlock),
      altBuffers (channels, maxBlock)
{
    DynGainEngineInit (engine, sampleRate, channels, 0.0f, hopMs, detector.get());
    for (GainRamp* ramp : { &fadeProcIn, &fadeProcOut, &fadeDry, &fadeKey })
        GainRampInit (*ramp, channels);
    ReserveCommands (8);

    struct Row
    {
        DynParam id;
        const char* name;
        float minimum, maximum, defaultValue;
        FxParam::Callback callback;
    };
    const Row rows[] = {
        { DynParam::Enable, "enable", 0, 1, 1, FxCallback<&DynCFx::OnEnable> },
        { DynParam::Knee, "knee", 0, 24, 0, FxCallback<&DynCFx::OnCurve> },
        { DynParam::Threshold, "threshold", -72, 0, -30, FxCallback<&DynCFx::OnCurve> },
        { DynParam::Ratio, "ratio", 1, 50, 2.5f, FxCallback<&DynCFx::OnCurve> },
        { DynParam::Gain, "gain", -24, 24, 0, FxCallback<&DynCFx::OnCurve> },
        { DynParam::Attack, "attack", 0.1f, 1000, 2,
          [] (FxParam& p, Fx* fx) { DynGainEngineSetAttack (static_cast<DynCFx*> (fx)->engine, p.value); } },
        { DynParam::Release, "release", 1, 2000, 5,
          [] (FxParam& p, Fx* fx) { DynGainEngineSetRelease (static_cast<DynCFx*> (fx)->engine, p.value); } },
        { DynParam::Lookahead, "lookahead", 0, maxLookaheadMs, 0, FxCallback<&DynCFx::OnLookahead> },
        { DynParam::PeakDetect, "peak detection", 0, 1, 1,
          [] (FxParam& p, Fx* fx) { DynLevelDetectorSetRms (*static_cast<DynCFx*> (fx)->detector, p.value == 0); } },
        { DynParam::KeyMode, "key mode", 0, 7, 0, FxCallback<&DynCFx::OnKeyMode> },
        { DynParam::Listen, "listen", 0, 1, 0, FxCallback<&DynCFx::OnListen> },
        { DynParam::KeyEqType, "key EQ type", 0, 12, keyEqTypeBandpass, FxCallback<&DynCFx::OnKeyEq> },
        { DynParam::KeyEqFreq, "key EQ frequency", 20, 20000, 1000, FxCallback<&DynCFx::OnKeyEq> },
        { DynParam::KeyEqQ, "key EQ Q", 0.01f, 4, 1, FxCallback<&DynCFx::OnKeyEq> },
    };
    for (const Row& row : rows)
        FxParamInit (GetParam (row.id), this, row.name, row.minimum, row.maximum, row.defaultValue, row.callback, true);

    subBlockMode = true;
    freeSubBlocks = true;
    // keyBuffers and altBuffers hold maxBlock samples per channel, so a longer sub-block would
    // write past their end.
    SetSubBlockLen (maxBlock);
    SetInterpLength (static_cast<std::size_t> (MsToSamples (sampleRate, transitionMs)));
    Reset();
}

DynCFx::~DynCFx() = default;

void DynCFx::OnCurve()
{
    DynGainEngineSetKnee (engine, Value (DynParam::Knee));
    DynGainEngineSetThreshold (engine, Value (DynParam::Threshold));
    const float ratio = Value (DynParam::Ratio);
    // DynCurveBuild expands for ratios at or below 1, while the parameter runs from 1 to 50. A
    // setting of 2.5 goes on as 0.4, a line that falls 2.5 dB for each dB below the threshold.
    DynGainEngineSetRatio (engine, ratioInverted ? 1.0f / ratio : ratio);
    DynGainEngineSetGain (engine, Value (DynParam::Gain));
    DynGainEngineUpdateCurve (engine);
}

void DynCFx::OnLookahead (float ms)
{
    DelayLineSetDelay (*lookahead, MsToSamples (GetSampRate(), ms), IsQueueing());
}

void DynCFx::OnKeyMode (float mode)
{
    if (static_cast<int> (mode) == keyModeInput)
        keyBuffers.zero();
}

void DynCFx::OnKeyEq()
{
    const bool glide = IsQueueing();
    EqObjInterpSetType (*keyEq, static_cast<int> (Value (DynParam::KeyEqType)), glide);
    const EqSettings settings { GetSampRate(), Value (DynParam::KeyEqFreq), Value (DynParam::KeyEqQ), 0.0f, 1.0f };
    EqObjInterpSetParams (*keyEq, settings, glide);
}

// The order matters: switching off also clears the look-ahead in the second command, and with the
// two swapped it would be emptied before the fade out had begun.
void DynCFx::OnEnable()
{
    RunOrQueue<&DynCFx::EnableFadeCommand>();
    RunOrQueue<&DynCFx::EnableSetCommand>();
}

void DynCFx::OnListen()
{
    RunOrQueue<&DynCFx::ListenFadeCommand>();
    RunOrQueue<&DynCFx::ListenSetCommand>();
}

// Each branch sets all four ramps, because one left out would keep the value of an earlier
// transition. Switching off, for example, leaves fadeDry at 1.
void DynCFx::EnableFadeCommand()
{
    const bool glide = IsQueueing();
    StartSegment();
    if (Value (DynParam::Enable) != 0.0f)
    {
        GainRampFade (fadeDry, 1.0f, 0.0f, glide);
        if (listening)
        {
            GainRampFade (fadeKey, 0.0f, 1.0f, glide);
            GainRampSetNow (fadeProcIn, 0.0f);
            GainRampSetNow (fadeProcOut, 0.0f);
        }
        else
        {
            // The input of the dynamics is faded rather than their output. The look-ahead starts
            // out cleared, so at full input the delayed signal would set in with a step after the
            // silence.
            GainRampFade (fadeProcIn, 0.0f, 1.0f, glide);
            GainRampSetNow (fadeProcOut, 1.0f);
            GainRampSetNow (fadeKey, 0.0f);
        }
    }
    else
    {
        // Here the output fades and the input stays at full level, so the detector goes on
        // measuring the true signal until the end.
        GainRampFade (fadeProcOut, 1.0f, 0.0f, glide);
        GainRampFade (fadeDry, 0.0f, 1.0f, glide);
        GainRampSetNow (fadeProcIn, 1.0f);
        GainRampSetNow (fadeKey, 0.0f);
    }
}

void DynCFx::EnableSetCommand()
{
    enabled = Value (DynParam::Enable) != 0.0f;
    if (!enabled)
        ClearState();
}

// Listening is heard only while the dynamics run; while they are off the dry path stays as it is.
void DynCFx::ListenFadeCommand()
{
    if (!enabled)
        return;

    const bool glide = IsQueueing();
    StartSegment();
    const bool on = Value (DynParam::Listen) != 0.0f;
    GainRampSetNow (fadeProcIn, 1.0f);
    GainRampSetNow (fadeDry, 0.0f);
    GainRampFade (fadeKey, on ? 0.0f : 1.0f, on ? 1.0f : 0.0f, glide);
    GainRampFade (fadeProcOut, on ? 1.0f : 0.0f, on ? 0.0f : 1.0f, glide);
}

void DynCFx::ListenSetCommand()
{
    // Also stored while the dynamics are off, when the fade command returns early; the next
    // switch-on chooses its ramps by this flag.
    listening = Value (DynParam::Listen) != 0.0f;
}

void DynCFx::InterpLengthChanged (std::size_t len)
{
    EqObjInterpSetInterpLength (*keyEq, static_cast<std::int64_t> (len));
    for (GainRamp* ramp : { &fadeProcIn, &fadeProcOut, &fadeDry, &fadeKey })
        GainRampSetLength (*ramp, len);
    DelayLineSetFadeLength (*lookahead, static_cast<std::int64_t> (len));
}

void DynCFx::ResetState()
{
    EqObjInterpReset (*keyEq);
    DynLevelDetectorReset (*detector);
    DynGainEngineReset (engine);
    DelayLineClear (*lookahead);
}

// What the look-ahead holds when the dynamics stop must not be heard when they start again.
void DynCFx::ClearState()
{
    DelayLineClear (*lookahead);
}

// Pieces end where the engine's hop ends. With a hop of 72, 30 samples of room and 100 to process,
// the first piece is 30 long. A room of 0 means that a whole new hop can follow.
std::size_t DynCFx::NextPiece (std::size_t rest) const
{
    const std::size_t room = DynGainEngineHopRoom (engine);
    return std::min (rest, room != 0 ? room : static_cast<std::size_t> (hop));
}

void DynCFx::DynProcess (InChannels in, OutChannels out, std::size_t n)
{
    const int mode = static_cast<int> (Value (DynParam::KeyMode));
    // Without a side chain, modes 4 to 6 fall back to the input, still through the key equaliser.
    const bool external = mode >= keyModeFirstExternal && GetNumSc() >= 1;
    std::array<const float*, maxChannels> keys {};
    // Side-chain channels pair up with the audio channels only if their counts match; otherwise
    // every channel is keyed from the first one.
    for (int c = 0; c < channels; ++c)
        keys[c] = !external ? in[c] : in[numIn + (GetNumSc() == channels ? c : 0)];

    for (std::size_t done = 0; done < n;)
    {
        const std::size_t m = NextPiece (n - done);
        InCursor key (keys.data(), channels), from (in, channels);
        OutCursor keyOut (keyBuffers, channels), to (out, channels);
        key.advance (done);
        from.advance (done);
        keyOut.advance (done);
        to.advance (done);

        // The key has to be taken before the delay line writes this piece, since out may be the
        // same memory as in.
        if (mode == keyModeInput)
            VecCopyMulti (keyOut, key, channels, m);
        else if (mode < keyModeNoDetection)
            EqObjInterpProcess (*keyEq, key, keyOut, m);
        if (mode != keyModeNoDetection)
            DynLevelDetectorFeed (*detector, keyOut, m);
        // Counted here and not in the feed, so the count also advances in the mode without
        // detection.
        detector->sampleCount += static_cast<std::int64_t> (m);

        // The engine works in place on the delayed piece, after the detector has received the
        // undelayed key. That lead is what lets the gain move ahead of the signal.
        DelayLineProcess (*lookahead, from, to, m);
        DynGainEngineProcess (engine, to, m);
        done += m;
    }
}

void DynCFx::SteadyProcess (InChannels in, OutChannels out, std::size_t n)
{
    if (!enabled)
    {
        for (int c = 0; c < channels; ++c)
            if (out[c] != in[c])
                VecCopy (out[c], in[c], n);
        return;
    }

    // The dynamics run even if the key then replaces their output, which keeps the detector,
    // look-ahead and gain current for when listening ends.
    DynProcess (in, out, n);
    if (listening)
        VecCopyMulti (out, keyBuffers, channels, n);
}

void DynCFx::InterpProcess (InChannels in, OutChannels out, std::size_t n)
{
    // The dry part is saved first because the next line overwrites out, which may be in. The
    // result is fadeProcOut * dynamics (fadeProcIn * in) + fadeDry * in + fadeKey * key.
    GainRampProcess (fadeDry, in, altBuffers, n);
    GainRampProcess (fadeProcIn, in, out, n);

    // The faded input, with the side chain behind it.
    std::array<const float*, maxChannels> pass {};
    for (int c = 0; c < channels; ++c)
        pass[c] = out[c];
    for (int s = 0; s < GetNumSc() && channels + s < maxChannels; ++s)
        pass[channels + s] = in[numIn + s];
    DynProcess (pass.data(), out, n);

    GainRampProcess (fadeProcOut, out, out, n);
    VecAddMulti (out, altBuffers, channels, n);
    GainRampProcess (fadeKey, keyBuffers, keyBuffers, n);
    VecAddMulti (out, keyBuffers, channels, n);
}
