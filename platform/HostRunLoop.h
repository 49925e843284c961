// A timer on the host's own run loop: the plug-in's way onto the host's user-interface thread where the host offers
// one. A VST3 host on Linux offers it through an interface that it hands the plug-in (its component handler or its
// application context); there the plug-in's own messages run on a thread of the framework's, on which the host
// must not be called. Elsewhere no host offers one.
//
// Threads: attach, detach and the ticks run on the host's user-interface thread. Header only: the rest of this
// folder builds without the format's interfaces.
#pragma once

#include <functional>
#include <utility>

#if defined(__linux__)
#include <pluginterfaces/gui/iplugview.h>

class HostRunLoopTimer final : public Steinberg::Linux::ITimerHandler
{
public:
    HostRunLoopTimer (int intervalMs, std::function<void()> onTick)
        : interval (static_cast<Steinberg::Linux::TimerInterval> (intervalMs)), tick (std::move (onTick))
    {
    }

    ~HostRunLoopTimer() { detach(); }

    HostRunLoopTimer (const HostRunLoopTimer&) = delete;
    HostRunLoopTimer& operator= (const HostRunLoopTimer&) = delete;

    /// Keeps (with a reference) one of the interfaces that the host hands the plug-in, `slot` 0 or 1, in place of
    /// the one kept there before, and looks for a run loop in what it keeps.
    void offer (int slot, Steinberg::FUnknown* host)
    {
        Steinberg::FUnknown*& kept = offered[slot == 0 ? 0 : 1];
        if (host != nullptr)
            host->addRef();
        if (kept != nullptr)
            kept->release();
        kept = host;
        retry();
    }

    /// Runs the ticks on the run loop that one of the kept interfaces offers, unless they run on one already.
    void retry()
    {
        for (Steinberg::FUnknown* host : offered)
            if (runLoop == nullptr && host != nullptr)
                attach (*host);
    }

    /// Stops the ticks and lets go of what the host handed over.
    void detach()
    {
        if (runLoop != nullptr)
        {
            runLoop->unregisterTimer (this);
            runLoop->release();
            runLoop = nullptr;
        }
        for (Steinberg::FUnknown*& host : offered)
            if (host != nullptr)
                std::exchange (host, nullptr)->release();
    }

    void PLUGIN_API onTimer() override { tick(); }

    Steinberg::tresult PLUGIN_API queryInterface (const Steinberg::TUID iid, void** object) override
    {
        if (Steinberg::FUnknownPrivate::iidEqual (iid, Steinberg::Linux::ITimerHandler_iid) ||
            Steinberg::FUnknownPrivate::iidEqual (iid, Steinberg::FUnknown_iid))
        {
            *object = this;
            return Steinberg::kResultOk;
        }
        *object = nullptr;
        return Steinberg::kNoInterface;
    }

    // Its owner holds it; the host's references do not.
    Steinberg::uint32 PLUGIN_API addRef() override { return 1; }
    Steinberg::uint32 PLUGIN_API release() override { return 1; }

private:
    void attach (Steinberg::FUnknown& host)
    {
        Steinberg::Linux::IRunLoop* loop = nullptr;
        if (host.queryInterface (Steinberg::Linux::IRunLoop_iid, reinterpret_cast<void**> (&loop)) !=
                Steinberg::kResultOk ||
            loop == nullptr)
            return;
        if (loop->registerTimer (this, interval) == Steinberg::kResultOk)
            runLoop = loop;
        else
            loop->release();
    }

    const Steinberg::Linux::TimerInterval interval;
    const std::function<void()> tick;
    Steinberg::FUnknown* offered[2] {};
    Steinberg::Linux::IRunLoop* runLoop = nullptr;
};

#else

namespace Steinberg
{
class FUnknown;
}

class HostRunLoopTimer
{
public:
    HostRunLoopTimer (int, std::function<void()>) {}
    void offer (int, Steinberg::FUnknown*) {}
    void retry() {}
    void detach() {}
};

#endif
