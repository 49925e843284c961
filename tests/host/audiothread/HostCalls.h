// What a plug-in calls of its host, and on which of the host's threads. The host has two: its UI thread, which
// creates the plug-in, calls its controller or dispatcher, restores it and runs the host's loop, and its audio
// thread, which runs the blocks. Each marks itself; any other thread calling the host is one of the plug-in's own
// or of its framework. Every host callback of both formats is written here, from any thread, without the heap or
// a lock: the counting tests run the same host.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

enum class HostThread
{
    None, // a thread the host did not make: the plug-in's or its framework's
    Ui,
    Audio,
};

/// Marks the calling thread as one of the host's own for as long as it lives.
void markThisThreadAs (HostThread);
HostThread thisHostThread();

struct HostCall
{
    HostThread thread;
    const char* what; // the method or opcode, as the format names it
    long code;        // its argument that matters: a VST3 restart's flags, a VST2 opcode
    bool duringClose; // made once the host had begun to close a plug-in
};

namespace hostcalls
{
/// Writes down a call of the host, made on the calling thread. Past the log's room, calls are counted only.
void record (const char* what, long code);

/// How many calls were made so far: a mark for `since`.
std::size_t count();

/// The calls made from `mark` on.
std::vector<HostCall> since (std::size_t mark);

/// Whether the host is closing a plug-in: calls made meanwhile, and after it until the next `closing (false)`, are
/// marked as made during the close.
void closing (bool);

/// Forgets every call, for the next test.
void clear();
} // namespace hostcalls

std::string nameOf (HostThread);
