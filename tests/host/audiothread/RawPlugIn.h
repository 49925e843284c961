// A plug-in library driven through its format's own binary interface, as a host's audio engine drives it, with
// nothing of the framework on the host's side: what the host side allocates stays out of the counts. Set up on
// one thread; `process` and `queueChange` then belong to the audio thread.
#pragma once

#include "CallCount.h"

#include <memory>
#include <string>

class RawPlugIn
{
public:
    virtual ~RawPlugIn() = default;

    /// Readies it to play at `rate` with `channels` in and out, in blocks of at most `blockSize`; false where the
    /// plug-in refuses a step, with the step in `error`.
    virtual bool start (double rate, int channels, int blockSize, std::string& error) = 0;

    /// The host's index of the parameter named `name`; -1 when there is none.
    virtual int findParameter (const std::string& name) = 0;

    /// A normalised value for the parameter at `index`, delivered with the next block.
    virtual void queueChange (int index, double value) = 0;

    /// Delivers the queued changes and processes `numSamples` of `channels` in place, counting what the plug-in
    /// calls on this thread meanwhile.
    virtual CallCounts process (float* const* channels, int numSamples) = 0;

    /// What asking for the text of the parameter at `index` made the plug-in call on this thread: the plug-in
    /// makes its text on the heap, so a count of 0 is a counter that does not see the plug-in's calls.
    virtual CallCounts countValueText (int index) = 0;

protected:
    /// Gives the reason a step failed, for the steps that answer false.
    static bool fail (std::string& error, const char* reason)
    {
        error = reason;
        return false;
    }
};

/// A `PlugIn` opened from the library at `path`, or none, with the reason in `error`.
template <typename PlugIn>
std::unique_ptr<RawPlugIn> openAs (const std::string& path, std::string& error)
{
    auto plugIn = std::make_unique<PlugIn>();
    if (!plugIn->open (path, error))
        return nullptr;
    return plugIn;
}

/// The VST3 plug-in in the bundle's library at `path`, or none, with the reason in `error`.
std::unique_ptr<RawPlugIn> openVst3 (const std::string& path, std::string& error);

/// The VST2 plug-in in the library at `path`, or none, with the reason in `error`.
std::unique_ptr<RawPlugIn> openVst2 (const std::string& path, std::string& error);
