// The host's loop, which its UI thread runs: VST3 plug-ins find it as the format's Linux run loop (Vst3Host.h) and
// register their timers and file handlers with it.
#pragma once

#include <functional>

/// The host's UI thread running its loop for up to `milliseconds` of the loop's own clock (each a real millisecond
/// at least): the timers and file handlers that plug-ins registered with it, each when due. Stops early once `done`
/// answers true, checked after every millisecond; returns the milliseconds run.
int runHostLoop (
    int milliseconds, const std::function<bool()>& done = [] { return false; });

/// How many timers and file handlers plug-ins left registered with the host's loop.
int registeredWithHostLoop();

/// Drops whatever is registered with the host's loop, so that it never calls a plug-in that has gone.
void forgetHostLoop();
