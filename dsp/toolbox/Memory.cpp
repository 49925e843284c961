/*
 * Allocates and frees through optional hooks, with malloc and free where a hook is null.
 */
#include "dsp/toolbox/Memory.h"

#include <cstdlib>
#include <cstring>

MemHooks memHooks;

void* MemAlloc (std::size_t size, const MemHookGroup& hooks)
{
    void* memory = hooks.allocate != nullptr ? hooks.allocate (size) : std::malloc (size);
    // The outOfMemory hook may supply memory itself; its result is returned as it is.
    return memory == nullptr && hooks.outOfMemory != nullptr ? hooks.outOfMemory (size) : memory;
}

void* MemAllocZero (std::size_t size, const MemHookGroup& hooks)
{
    void* memory = MemAlloc (size, hooks);
    return memory != nullptr ? std::memset (memory, 0, size) : nullptr;
}

void MemFree (void* memory, const MemHookGroup& hooks)
{
    // Needs the hooks used for the allocation, as memory must go back to the allocator it came
    // from.
    if (memory != nullptr)
        hooks.free != nullptr ? hooks.free (memory) : std::free (memory);
}

Buffer<char> MemStrDup (const char* text)
{
    Buffer<char> copy (std::strlen (text) + 1);
    std::memcpy (copy.data(), text, copy.size());
    return copy;
}
