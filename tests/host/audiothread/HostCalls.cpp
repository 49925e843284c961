/*
 * Keeps a log of the calls made of the host in a fixed array, so that any thread can add to it
 * without the heap or a lock. A writer claims a slot by raising one shared counter, fills it and
 * then flags it as written; a reader takes the counter as its end and waits briefly for slots
 * claimed but not yet flagged. The calling thread's own mark and the shared closing flag are
 * copied into each entry.
 */
#include "HostCalls.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <thread>

namespace
{
// A plain value, read without the heap on any thread's first touch.
thread_local HostThread markOfThisThread = HostThread::None;

struct Entry
{
    // Set last by the writer with release order and read with acquire order, so that whoever sees
    // it true also sees the whole of `call`.
    std::atomic<bool> written { false };
    HostCall call {};
};

constexpr std::size_t room = 1 << 15;
Entry entries[room];
std::atomic<std::size_t> made { 0 };
std::atomic<bool> closingNow { false };

/// Waits the moment that a call counted on another thread may still take to be written.
bool waitUntilWritten (const Entry& entry)
{
    // At most 1000 waits of 100 microseconds, a tenth of a second or somewhat more, after which
    // the reader gives up on the entry.
    for (int i = 0; i < 1000 && !entry.written.load (std::memory_order_acquire); ++i)
        std::this_thread::sleep_for (std::chrono::microseconds (100));
    return entry.written.load (std::memory_order_acquire);
}
} // namespace

void markThisThreadAs (HostThread thread)
{
    markOfThisThread = thread;
}

HostThread thisHostThread()
{
    return markOfThisThread;
}

void hostcalls::record (const char* what, long code)
{
    // Each caller gets a number of its own, so no two threads write to the same slot. The counter
    // goes on rising past the room.
    const std::size_t at = made.fetch_add (1, std::memory_order_relaxed);
    if (at >= room)
        return;
    entries[at].call = { markOfThisThread, what, code, closingNow.load (std::memory_order_relaxed) };
    entries[at].written.store (true, std::memory_order_release);
}

std::size_t hostcalls::count()
{
    return made.load (std::memory_order_relaxed);
}

std::vector<HostCall> hostcalls::since (std::size_t mark)
{
    // Read once, so calls that arrive during the copying don't lengthen it.
    const std::size_t end = count();
    std::vector<HostCall> calls;
    for (std::size_t at = mark; at < std::min (end, room); ++at)
        if (waitUntilWritten (entries[at]))
            calls.push_back (entries[at].call);
    // With 32768 slots and 32773 calls made, the last entry carries the code 5.
    if (end > room)
        calls.push_back ({ HostThread::None, "calls past the log's room", static_cast<long> (end - room), false });
    return calls;
}

void hostcalls::closing (bool now)
{
    closingNow.store (now, std::memory_order_relaxed);
}

// Meant for when no other thread is recording, as slots claimed before it may be reused at once.
void hostcalls::clear()
{
    const std::size_t end = std::min (made.exchange (0), room);
    for (std::size_t at = 0; at < end; ++at)
        entries[at].written.store (false, std::memory_order_relaxed);
    closingNow.store (false, std::memory_order_relaxed);
}

std::string nameOf (HostThread thread)
{
    switch (thread)
    {
        case HostThread::Ui: return "the host's UI thread";
        case HostThread::Audio: return "the host's audio thread";
        case HostThread::None: break;
    }
    return "a thread the host did not make";
}
