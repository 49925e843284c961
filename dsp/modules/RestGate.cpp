/*
 * While enabled, feeds the detector piece by piece, delays the audio and lets the gain engine
 * write the gated signal and its complement; while disabled, passes the input on and keeps the
 * event queue moving. The queue is held both here and in the engine, since each posts in one of
 * the two states.
 */
#include "dsp/modules/RestGate.h"

#include "dsp/toolbox/Numeric.h"
#include "dsp/toolbox/Vec.h"

RestGate::RestGate (float sampleRate, int numChannels) : DynCFx (sampleRate, numChannels)
{
    SetNumOut (2 * channels);
    FxParamSetNow (GetParam (DynParam::Enable), 0.0f);
}

RestGate::~RestGate() = default;

void RestGate::SetEventQueue (FxEventQueue* eventQueue)
{
    queue = eventQueue;
    DynGainEngineSetEventQueue (engine, eventQueue);
}

void RestGate::DynProcess (InChannels in, OutChannels out, std::size_t n)
{
    for (std::size_t done = 0; done < n;)
    {
        const std::size_t m = NextPiece (n - done);
        InCursor from (in, channels);
        OutCursor key (keyBuffers, channels), to (out, out + channels, channels);
        from.advance (done);
        // Advanced through the whole block, as listening copies n samples from the start of
        // keyBuffers.
        key.advance (done);
        to.advance (done);

        // The detector gets the input before the delay, so the gain moves ahead of the audio by
        // the look-ahead.
        DynLevelDetectorFeed (*detector, from, m);
        detector->sampleCount += static_cast<std::int64_t> (m);
        DelayLineProcess (*lookahead, from, key, m);
        DynGainEngineProcess2 (engine, key, to, m);
        done += m;
    }
}

void RestGate::SteadyProcess (InChannels in, OutChannels out, std::size_t n)
{
    if (enabled)
    {
        DynProcess (in, out, n);
        if (listening)
            VecCopyMulti (out, keyBuffers, channels, n);
        return;
    }

    for (int c = 0; c < channels; ++c)
        if (out[c] != in[c])
            VecCopy (out[c], in[c], n);
    if (queue != nullptr)
    {
        FxEventQueuePush (*queue, 0, EventType::Level, silenceDb);
        FxEventQueuePush (*queue, 0, EventType::GainReduction, 0.0f);
        // The queue moves on by the samples passed, so its time keeps running while the gate is
        // off.
        FxEventQueueAdvance (*queue, n);
    }
}
