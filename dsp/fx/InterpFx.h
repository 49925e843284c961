// An effect that changes its structure without clicks. Parameter callbacks queue commands; the commands run one at
// a time, and each may start a segment during which InterpProcess crossfades. Lengths in samples. Audio thread.
#pragma once

#include "dsp/fx/ArrayList.h"
#include "dsp/fx/Fx.h"

#include <cstdint>

class InterpFx : public Fx
{
public:
    using Command = void (*) (InterpFx&);

    using Fx::Fx;

    void Reset() override;

    /// Pending values wait until the crossfade and the commands behind it are done.
    bool CanApplyParams() const override { return !(IsActive() && IsBusy()); }

    void SetInterpLength (std::size_t samples);
    std::size_t GetInterpLength() const { return interpLen; }

    void RunOrQueue (Command);

    /// Queues a method of the derived effect.
    template <auto method>
    void RunOrQueue()
    {
        RunOrQueue ([] (InterpFx& fx) { (static_cast<FxOf<method>&> (fx).*method)(); });
    }

    /// Starts a crossfade segment, if changes glide at present.
    void StartSegment() { StartSegment (interpLen); }
    /// The same, `samples` long instead of the interpolation length.
    void StartSegment (std::size_t samples);

    /// Ends the running segment and runs every queued command at once.
    void Flush();

protected:
    void Process (InChannels in, OutChannels out, std::size_t n) override;

    virtual void InterpLengthChanged (std::size_t) {}
    virtual void InterpProcess (InChannels in, OutChannels out, std::size_t n) = 0;
    virtual void SteadyProcess (InChannels in, OutChannels out, std::size_t n) = 0;
    virtual void SegmentEnd() {}
    virtual void SegmentStart() {}

    bool PopCommand (Command& command) { return commands.pop (command); }

    /// For constructors: room for the most commands that can wait at once, so that no switch allocates.
    void ReserveCommands (int count) { commands.reserve (count); }

    std::size_t interpRemaining = 0;
    std::size_t interpLen = 0;
    float interpStep = 0.0f; // 1 / interpLen
    std::uint64_t samplesProcessed = 0;

private:
    bool IsBusy() const { return interpRemaining != 0 || !commands.isEmpty(); }

    ArrayList<Command> commands;
    bool segmentStarting = false;
};
