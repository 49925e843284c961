// Counts what goes through the DSP library's allocation hooks while it lives, so that a test can show that a
// stretch of processing allocates nothing.
#pragma once

#include "dsp/toolbox/Memory.h"

#include <atomic>
#include <cstdlib>

class AllocationCount
{
public:
    AllocationCount() : saved (memHooks.primary)
    {
        counted() = 0;
        memHooks.primary.allocate = [] (std::size_t size)
        {
            ++counted();
            return std::malloc (size);
        };
        memHooks.primary.free = [] (void* memory) { std::free (memory); };
    }

    ~AllocationCount() { memHooks.primary = saved; }

    AllocationCount (const AllocationCount&) = delete;
    AllocationCount& operator= (const AllocationCount&) = delete;

    int allocations() const { return counted(); }

private:
    static std::atomic<int>& counted()
    {
        static std::atomic<int> count { 0 };
        return count;
    }

    MemHookGroup saved;
};
