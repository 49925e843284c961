// The host's loop on its UI thread. VST3 plug-ins find it as the format's Linux run loop; it keeps a clock of its
// own, which moves only while the UI thread runs the loop, so that a timer is due after as much running as its
// interval asks, however loaded the machine.
#include "HostLoop.h"

#include "HostCalls.h"
#include "Vst3Host.h"

#include <poll.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <mutex>
#include <thread>
#include <vector>

using namespace Steinberg;

namespace
{
// Holds what plug-ins registered and calls it from run(). The lists may be changed from any thread
// under the lock, but handlers are called with the lock released, from a copy of the list made
// beforehand.
class RunLoop : public Linux::IRunLoop
{
public:
    RunLoop()
    {
        // Up to 64 entries of each kind, a registration doesn't make the list grow and so needs no
        // heap.
        timers.reserve (64);
        handlers.reserve (64);
    }

    tresult PLUGIN_API queryInterface (const TUID asked, void** object) override
    {
        return vst3host::answer (this, asked, Linux::IRunLoop_iid, object);
    }
    HOST_OWNED_REFERENCES

    tresult PLUGIN_API registerEventHandler (Linux::IEventHandler* handler, Linux::FileDescriptor fd) override
    {
        // Written down before the argument is checked, so a refused call shows in the log too.
        hostcalls::record ("IRunLoop::registerEventHandler", fd);
        if (handler == nullptr)
            return kInvalidArgument;
        const std::lock_guard<std::mutex> scope (lock);
        handlers.push_back ({ handler, fd });
        return kResultTrue;
    }

    tresult PLUGIN_API unregisterEventHandler (Linux::IEventHandler* handler) override
    {
        hostcalls::record ("IRunLoop::unregisterEventHandler", 0);
        const std::lock_guard<std::mutex> scope (lock);
        // Takes out every entry of this handler, whatever its descriptor, and succeeds even if
        // there was none.
        handlers.erase (std::remove_if (handlers.begin(), handlers.end(),
                                        [handler] (const Handler& h) { return h.handler == handler; }),
                        handlers.end());
        return kResultTrue;
    }

    tresult PLUGIN_API registerTimer (Linux::ITimerHandler* handler, Linux::TimerInterval milliseconds) override
    {
        hostcalls::record ("IRunLoop::registerTimer", static_cast<long> (milliseconds));
        if (handler == nullptr)
            return kInvalidArgument;
        const std::lock_guard<std::mutex> scope (lock);
        // An interval of 0 becomes 1, so that the due time moves on with each call.
        const long interval = std::max<long> (1, static_cast<long> (milliseconds));
        // Due times are on the loop's own clock: a timer of 20 ms registered at 100 is first due
        // at 120.
        timers.push_back ({ handler, interval, clock + interval });
        return kResultTrue;
    }

    tresult PLUGIN_API unregisterTimer (Linux::ITimerHandler* handler) override
    {
        hostcalls::record ("IRunLoop::unregisterTimer", 0);
        const std::lock_guard<std::mutex> scope (lock);
        timers.erase (
            std::remove_if (timers.begin(), timers.end(), [handler] (const Timer& t) { return t.handler == handler; }),
            timers.end());
        return kResultTrue;
    }

    // Each round sleeps a millisecond, moves the clock by one, then calls the file handlers, the
    // timers and last `done`. So `done` sees what the handlers did in the same round: if it turns
    // true in the third, the result is 3. With 0 milliseconds nothing runs and `done` isn't asked.
    int run (int milliseconds, const std::function<bool()>& done)
    {
        for (int ran = 1; ran <= milliseconds; ++ran)
        {
            std::this_thread::sleep_for (std::chrono::milliseconds (1));
            ++clock;
            callReadyHandlers();
            callDueTimers();
            if (done())
                return ran;
        }
        return milliseconds;
    }

    int registered()
    {
        const std::lock_guard<std::mutex> scope (lock);
        // Counts registrations, not handlers: one registered for two descriptors counts twice.
        return static_cast<int> (timers.size() + handlers.size());
    }

    // The clock isn't set back, so timers registered later simply start from where it stands.
    void forget()
    {
        const std::lock_guard<std::mutex> scope (lock);
        timers.clear();
        handlers.clear();
    }

private:
    struct Timer
    {
        Linux::ITimerHandler* handler;
        long interval, due;
    };

    struct Handler
    {
        Linux::IEventHandler* handler;
        Linux::FileDescriptor fd;
    };

    /// Each handler whose descriptor has something to read, called outside the lock: it may register or
    /// unregister meanwhile.
    void callReadyHandlers()
    {
        std::vector<Handler> ready;
        {
            const std::lock_guard<std::mutex> scope (lock);
            for (const Handler& h : handlers)
            {
                pollfd descriptor { h.fd, POLLIN, 0 };
                // A timeout of 0 makes poll answer at once, so the lock isn't held while waiting.
                // It also reports a hang-up or an error on the descriptor, and the handler is
                // called for those as well.
                if (poll (&descriptor, 1, 0) > 0)
                    ready.push_back (h);
            }
        }
        for (const Handler& h : ready)
            if (stillRegistered (h.handler))
                h.handler->onFDIsSet (h.fd);
    }

    // Gathers the due timers under the lock and calls them after releasing it, since onTimer may
    // itself register or unregister, which takes the same lock and would otherwise block for good.
    void callDueTimers()
    {
        std::vector<Linux::ITimerHandler*> due;
        {
            const std::lock_guard<std::mutex> scope (lock);
            for (Timer& t : timers)
                if (t.due <= clock)
                {
                    due.push_back (t.handler);
                    // Counted from the time it was due, not from now, so the steps stay even: 120,
                    // 140, 160 for a timer of 20 ms registered at 100.
                    t.due += t.interval;
                }
        }
        for (auto* handler : due)
            if (stillRegistered (handler))
                handler->onTimer();
    }

    // Asked again right before each call, because a handler called earlier in the same round may
    // have unregistered this one, and its object may be gone. The pointer is only compared here,
    // not followed. The handler's type chooses the list to search.
    template <typename Registered>
    bool stillRegistered (Registered* handler)
    {
        const std::lock_guard<std::mutex> scope (lock);
        if constexpr (std::is_same_v<Registered, Linux::ITimerHandler>)
            return std::any_of (timers.begin(), timers.end(),
                                [handler] (const Timer& t) { return t.handler == handler; });
        else
            return std::any_of (handlers.begin(), handlers.end(),
                                [handler] (const Handler& h) { return h.handler == handler; });
    }

    // Guards both lists. It isn't recursive, so no method may call a handler or another locking
    // method while holding it.
    std::mutex lock;
    std::vector<Timer> timers;
    std::vector<Handler> handlers;
    std::atomic<long> clock { 0 }; // milliseconds run, moved by the UI thread only
};

// Made on first use, and the same loop for plug-ins and for the host's own functions below.
RunLoop& theLoop()
{
    static RunLoop loop;
    return loop;
}
} // namespace

Linux::IRunLoop& vst3host::runLoop()
{
    return theLoop();
}

int runHostLoop (int milliseconds, const std::function<bool()>& done)
{
    return theLoop().run (milliseconds, done);
}

int registeredWithHostLoop()
{
    return theLoop().registered();
}

void forgetHostLoop()
{
    theLoop().forget();
}
