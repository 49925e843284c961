/*
 * Lays queued commands and crossfade segments one after another along the audio. While a segment
 * runs, InterpProcess gets the samples; when it ends, the next command runs and may start another,
 * and once none is left SteadyProcess takes the rest of the block.
 */
#include "dsp/fx/InterpFx.h"

#include <algorithm>

void InterpFx::Reset()
{
    Flush();
    samplesProcessed = 0;
    segmentStarting = false;
    Fx::Reset();
}

void InterpFx::Flush()
{
    if (!IsBusy())
        return;

    // With queueing off, StartSegment does nothing and commands that test IsQueueing jump straight
    // to their end state.
    const bool wasQueueing = SetQueueCommands (false);
    SegmentEnd();
    interpRemaining = 0;
    for (Command command; PopCommand (command);)
        command (*this);
    SetQueueCommands (wasQueueing);
}

void InterpFx::SetInterpLength (std::size_t samples)
{
    interpLen = samples;
    interpStep = samples != 0 ? 1.0f / static_cast<float> (samples) : 0.0f;
    InterpLengthChanged (samples);
}

void InterpFx::RunOrQueue (Command command)
{
    if (IsQueueing())
        commands.push (command);
    else
        command (*this);
}

void InterpFx::StartSegment (std::size_t samples)
{
    if (IsQueueing())
    {
        interpRemaining = samples;
        segmentStarting = true;
    }
}

void InterpFx::Process (InChannels in, OutChannels out, std::size_t n)
{
    InCursor from (in, numIn + numSc);
    OutCursor to (out, numOut);
    while (n > 0)
    {
        if (interpRemaining == 0)
        {
            if (Command command; PopCommand (command))
            {
                // No audio is used up here, so a command that starts no segment is followed by the
                // next one at the same sample.
                command (*this);
                continue;
            }
            SteadyProcess (from, to, n);
            samplesProcessed += n;
            return;
        }

        // Clearing the flag keeps SegmentStart to one call, even when the segment spans several
        // blocks.
        if (std::exchange (segmentStarting, false))
            SegmentStart();

        // A segment of 480 in blocks of 256 takes 256 samples, then 224; the other 32 go to the
        // next command or to SteadyProcess.
        const std::size_t m = std::min (interpRemaining, n);
        InterpProcess (from, to, m);
        from.advance (m);
        to.advance (m);
        n -= m;
        interpRemaining -= m;
        samplesProcessed += m;
        if (interpRemaining == 0)
            SegmentEnd();
    }
}
