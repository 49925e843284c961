/*
 * Replaces the C allocator's entry points, every global form of new and delete and
 * pthread_mutex_lock, and passes each call on to the system's own function. Each thread has a
 * switch and two counters of its own: open() zeroes the counters and sets the switch, the
 * replacements add to them while it is set, and close() clears it and hands the numbers back.
 * Nothing here calls another replaced entry point on its way to the system, so that one call from
 * outside is counted once.
 */
#include "CallCount.h"

#include <dlfcn.h>
#include <pthread.h>

#include <cerrno>
#include <cstddef>
#include <new>

// What this file replaces is found by the libraries the program loads, whatever the build hides by default.
#define REPLACEMENT __attribute__ ((visibility ("default")))

extern "C"
{
    // The system allocator under its own names, which stay its own whatever replaces the public ones.
    void* __libc_malloc (std::size_t);
    void* __libc_calloc (std::size_t, std::size_t);
    void* __libc_realloc (void*, std::size_t);
    void* __libc_memalign (std::size_t, std::size_t);
    void __libc_free (void*);
}

namespace
{
// Plain values: reading them allocates nothing, even on a thread's first touch.
thread_local bool counting = false;
// Touched by their own thread alone, so counting needs neither atomics nor a lock, and threads
// working at the same time don't mix their numbers.
thread_local long heapCalls = 0;
thread_local long lockCalls = 0;

// Runs before the system is asked for anything, so a request that fails is counted as well.
void countHeap()
{
    if (counting)
        ++heapCalls;
}

// Taking one away flips the lowest set bit and all below it, so nothing is left in common only if
// there was a single bit: 64 & 63 is 0, while 48 & 47 is 32. Zero would pass that test and is
// ruled out first.
bool isPowerOfTwo (std::size_t n)
{
    return n != 0 && (n & (n - 1)) == 0;
}

// What new asks for: never nothing, as each object has an address of its own.
void* allocateOrNull (std::size_t size)
{
    countHeap();
    // Calling the public malloc here would reach the replacement below and count one new twice.
    return __libc_malloc (size == 0 ? 1 : size);
}

// The alignment is passed on unchecked, since the language lets only valid alignments, powers of
// two, reach an aligned new.
void* allocateAlignedOrNull (std::size_t size, std::align_val_t alignment)
{
    countHeap();
    return __libc_memalign (static_cast<std::size_t> (alignment), size == 0 ? 1 : size);
}

// The plain forms of new must not return null, so a failed allocation becomes an exception here;
// the nothrow forms leave this step out.
void* orThrow (void* memory)
{
    if (memory == nullptr)
        throw std::bad_alloc();
    return memory;
}

// Releasing nothing is no heap call.
void release (void* memory)
{
    if (memory == nullptr)
        return;
    countHeap();
    __libc_free (memory);
}

using LockFunction = int (*) (pthread_mutex_t*);

LockFunction systemLock()
{
    // RTLD_NEXT searches past this program's own definition; a look-up that found the replacement
    // would make it call itself without end. As a static inside the function it is looked up once,
    // on first use, even if something locks a mutex before the constant below is set.
    static const auto lock = reinterpret_cast<LockFunction> (dlsym (RTLD_NEXT, "pthread_mutex_lock"));
    return lock;
}

// Found before main, so that no count ever sees the look-up itself.
[[maybe_unused]] const LockFunction foundAtStart = systemLock();
} // namespace

// Counts don't nest: a second open on the same thread drops what the first had gathered, and the
// next close ends both.
void callcount::open()
{
    heapCalls = 0;
    lockCalls = 0;
    counting = true;
}

CallCounts callcount::close()
{
    // Stops counting before the numbers are read; they keep their values until this thread opens
    // again.
    counting = false;
    return { heapCalls, lockCalls };
}

extern "C"
{
    REPLACEMENT void* malloc (std::size_t size)
    {
        countHeap();
        return __libc_malloc (size);
    }

    REPLACEMENT void* calloc (std::size_t count, std::size_t size)
    {
        countHeap();
        return __libc_calloc (count, size);
    }

    REPLACEMENT void* realloc (void* memory, std::size_t size)
    {
        // One call is one count, even where the system allocates a new block, copies and frees the
        // old one inside it.
        countHeap();
        return __libc_realloc (memory, size);
    }

    REPLACEMENT void* reallocarray (void* memory, std::size_t count, std::size_t size)
    {
        countHeap();
        std::size_t total = 0;
        // With a 64-bit size, 2^32 elements of 2^32 bytes would wrap round to a total of 0. The
        // overflow is caught before the allocator is asked, so the old block stays valid and with
        // its owner.
        if (__builtin_mul_overflow (count, size, &total))
        {
            errno = ENOMEM;
            return nullptr;
        }
        return __libc_realloc (memory, total);
    }

    REPLACEMENT void free (void* memory)
    {
        release (memory);
    }

    REPLACEMENT void* memalign (std::size_t alignment, std::size_t size)
    {
        countHeap();
        return __libc_memalign (alignment, size);
    }

    REPLACEMENT void* aligned_alloc (std::size_t alignment, std::size_t size)
    {
        countHeap();
        return __libc_memalign (alignment, size);
    }

    REPLACEMENT int posix_memalign (void** memory, std::size_t alignment, std::size_t size)
    {
        countHeap();
        // Both conditions are needed. With 8-byte pointers, 4 is a power of two but no multiple of
        // 8, and 24 is a multiple but no power of two; 16 passes.
        if (!isPowerOfTwo (alignment) || alignment % sizeof (void*) != 0)
            return EINVAL;
        void* aligned = __libc_memalign (alignment, size);
        // Failure is told by the return value, and the caller's pointer is written only on
        // success.
        if (aligned == nullptr)
            return ENOMEM;
        *memory = aligned;
        return 0;
    }

    REPLACEMENT int pthread_mutex_lock (pthread_mutex_t* mutex)
    {
        // Counted before the lock is asked for, so a call that has to wait or that fails counts
        // like one that succeeds at once.
        if (counting)
            ++lockCalls;
        return systemLock() (mutex);
    }
}

REPLACEMENT void* operator new (std::size_t size)
{
    return orThrow (allocateOrNull (size));
}

REPLACEMENT void* operator new[] (std::size_t size)
{
    return orThrow (allocateOrNull (size));
}

REPLACEMENT void* operator new (std::size_t size, const std::nothrow_t&) noexcept
{
    // Null goes straight back to the caller: an exception thrown here would end the program, as
    // the function is noexcept.
    return allocateOrNull (size);
}

REPLACEMENT void* operator new[] (std::size_t size, const std::nothrow_t&) noexcept
{
    return allocateOrNull (size);
}

REPLACEMENT void* operator new (std::size_t size, std::align_val_t alignment)
{
    return orThrow (allocateAlignedOrNull (size, alignment));
}

REPLACEMENT void* operator new[] (std::size_t size, std::align_val_t alignment)
{
    return orThrow (allocateAlignedOrNull (size, alignment));
}

REPLACEMENT void* operator new (std::size_t size, std::align_val_t alignment, const std::nothrow_t&) noexcept
{
    return allocateAlignedOrNull (size, alignment);
}

REPLACEMENT void* operator new[] (std::size_t size, std::align_val_t alignment, const std::nothrow_t&) noexcept
{
    return allocateAlignedOrNull (size, alignment);
}

// Every delete, sized, aligned or not: one call each, as free is.
REPLACEMENT void operator delete (void* memory) noexcept
{
    release (memory);
}

REPLACEMENT void operator delete[] (void* memory) noexcept
{
    release (memory);
}

// The size is a hint that the system's free has no use for, so the sized forms drop it.
REPLACEMENT void operator delete (void* memory, std::size_t) noexcept
{
    release (memory);
}

REPLACEMENT void operator delete[] (void* memory, std::size_t) noexcept
{
    release (memory);
}

// Blocks from __libc_memalign go back through the same __libc_free as plain ones, so the alignment
// isn't needed either.
REPLACEMENT void operator delete (void* memory, std::align_val_t) noexcept
{
    release (memory);
}

REPLACEMENT void operator delete[] (void* memory, std::align_val_t) noexcept
{
    release (memory);
}

REPLACEMENT void operator delete (void* memory, std::size_t, std::align_val_t) noexcept
{
    release (memory);
}

REPLACEMENT void operator delete[] (void* memory, std::size_t, std::align_val_t) noexcept
{
    release (memory);
}

// A new expression calls this form by itself when a constructor throws after a nothrow new.
REPLACEMENT void operator delete (void* memory, const std::nothrow_t&) noexcept
{
    release (memory);
}

REPLACEMENT void operator delete[] (void* memory, const std::nothrow_t&) noexcept
{
    release (memory);
}

REPLACEMENT void operator delete (void* memory, std::align_val_t, const std::nothrow_t&) noexcept
{
    release (memory);
}

REPLACEMENT void operator delete[] (void* memory, std::align_val_t, const std::nothrow_t&) noexcept
{
    release (memory);
}
