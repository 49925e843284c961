// A plug-in library driven through its format's own binary interface, as a host drives it, with nothing of the
// framework on the host's side: what the host side allocates stays out of the counts. Set up, set, saved, restored
// and closed on the host's UI thread; `process` and `queueChange` belong to its audio thread. Every call that the
// plug-in makes of the host is written down (HostCalls.h).
#pragma once

#include "CallCount.h"

#include <memory>
#include <string>
#include <vector>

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

    /// Whether the host's transport plays (it does from `start` on). A VST3 host's set-values reach a plug-in
    /// that plays only through its blocks.
    virtual void setPlaying (bool playing) = 0;

    /// The host's set-value on the calling thread: VST3 the controller's, VST2 the effect's own.
    virtual void setValue (int index, double value) = 0;

    /// The normalised value that the host reads for the parameter at `index`: VST3 the controller's, VST2 the
    /// effect's.
    virtual double valueOf (int index) = 0;

    /// The text that the plug-in shows for the current value of the parameter at `index`, without its unit.
    virtual std::string shownText (int index) = 0;

    /// The latency that the host reads: VST3 the processor's answer, VST2 the effect's initial delay.
    virtual int latency() = 0;

    virtual std::vector<char> saveState() = 0;

    /// A saved state restored as hosts restore one: VST3 into the component, then into the controller from the
    /// same stream; VST2 as the effect's chunk.
    virtual void restoreState (const std::vector<char>& state) = 0;

    /// A new rate given to a plug-in that `start` readied, as its format lets a host do it: VST3 deactivated and
    /// set up for the rate, to be activated by `activate`; VST2 set while resumed (as some hosts do), which
    /// `activate` leaves as it is.
    virtual bool setUpRate (double rate, std::string& error) = 0;
    virtual bool activate (std::string& error) = 0;

    /// Deactivated, then closed and released. From the start of the closing proper (VST2 effClose; VST3 the
    /// disconnection of its parts), the host takes every call of the plug-in for one made during its close.
    virtual void close() = 0;

protected:
    /// Gives the reason a step failed, for the steps that answer false.
    static bool fail (std::string& error, const char* reason)
    {
        error = reason;
        return false;
    }
};

/// A `PlugIn` made of `made` and opened from the library at `path`, or none, with the reason in `error`.
template <typename PlugIn, typename... Made>
std::unique_ptr<RawPlugIn> openAs (const std::string& path, std::string& error, Made... made)
{
    auto plugIn = std::make_unique<PlugIn> (made...);
    if (!plugIn->open (path, error))
        return nullptr;
    return plugIn;
}

/// When a VST3 host hands the controller its component handler: hosts do it either side of connecting the
/// component and the controller.
enum class HandlerGiven
{
    AfterConnecting,
    BeforeConnecting,
};

/// The VST3 plug-in in the bundle's library at `path`, or none, with the reason in `error`.
std::unique_ptr<RawPlugIn> openVst3 (const std::string& path, std::string& error,
                                     HandlerGiven given = HandlerGiven::AfterConnecting);

/// The VST2 plug-in in the library at `path`, or none, with the reason in `error`.
std::unique_ptr<RawPlugIn> openVst2 (const std::string& path, std::string& error);

/// The folder of the libraries under test: the environment's PURLANE_PLUGIN_DIR where set, else this build's.
std::string pluginFolder();

/// The product's plug-in in `format` ("VST3" or "VST2") from `pluginFolder()`, or none, with the reason in `error`.
std::unique_ptr<RawPlugIn> openProduct (const std::string& deliverable, const std::string& format, std::string& error,
                                        HandlerGiven given = HandlerGiven::AfterConnecting);
