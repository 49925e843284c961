// The host's audio thread: one thread for the host's whole life, marked as its audio thread, that runs what the
// UI thread hands it, one job at a time, while the UI thread waits for it.
#pragma once

#include "HostCalls.h"

#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>

class HostAudioThread
{
public:
    HostAudioThread() : thread ([this] { serve(); }) {}

    ~HostAudioThread()
    {
        {
            const std::lock_guard<std::mutex> scope (lock);
            quit = true;
        }
        changed.notify_all();
        thread.join();
    }

    /// Runs `job` on the audio thread and returns when it is done.
    void run (std::function<void()> job)
    {
        std::unique_lock<std::mutex> scope (lock);
        pending = std::move (job);
        changed.notify_all();
        changed.wait (scope, [this] { return pending == nullptr; });
    }

private:
    void serve()
    {
        markThisThreadAs (HostThread::Audio);
        std::unique_lock<std::mutex> scope (lock);
        for (;;)
        {
            changed.wait (scope, [this] { return quit || pending != nullptr; });
            if (pending == nullptr)
                return;
            pending();
            pending = nullptr;
            changed.notify_all();
        }
    }

    std::mutex lock;
    std::condition_variable changed;
    std::function<void()> pending;
    bool quit = false;
    std::thread thread; // last: it starts serving once the rest is made
};
