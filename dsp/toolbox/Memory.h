// The allocation hooks that all memory of the DSP library goes through, and the two types that own it.
// Allocate when an effect is built, never while it processes.
#pragma once

#include <cstddef>
#include <memory>
#include <new>
#include <type_traits>
#include <utility>

/// Null entries stand for malloc, no second try, and free.
struct MemHookGroup
{
    void* (*allocate) (std::size_t) = nullptr;
    void* (*outOfMemory) (std::size_t) = nullptr;
    void (*free) (void*) = nullptr;
};

struct MemHooks
{
    MemHookGroup primary, secondary;
};

/// An embedding application may set these before it creates anything.
extern MemHooks memHooks;

void* MemAlloc (std::size_t size, const MemHookGroup& = memHooks.primary);
void* MemAllocZero (std::size_t size, const MemHookGroup& = memHooks.primary);
void MemFree (void*, const MemHookGroup& = memHooks.primary);

/// A zero-filled array of plain values. It reads like the pointer that it owns. Its memory is aligned as malloc's,
/// which is 8 bytes on 32-bit Windows: vector code loads it unaligned or aligns within it.
template <typename T>
class Buffer
{
    static_assert (std::is_trivially_copyable_v<T>);

public:
    Buffer() = default;
    explicit Buffer (std::size_t n) : items (static_cast<T*> (MemAllocZero (n * sizeof (T)))), count (n) {}
    Buffer (Buffer&& other) noexcept
        : items (std::exchange (other.items, nullptr)), count (std::exchange (other.count, 0))
    {
    }
    ~Buffer() { MemFree (items); }

    Buffer& operator= (Buffer&& other) noexcept
    {
        std::swap (items, other.items);
        std::swap (count, other.count);
        return *this;
    }

    operator T*() { return items; }
    operator const T*() const { return items; }
    T* data() { return items; }
    const T* data() const { return items; }
    std::size_t size() const { return count; }
    T* begin() { return items; }
    T* end() { return items + count; }
    const T* begin() const { return items; }
    const T* end() const { return items + count; }

    template <typename Index, typename = std::enable_if_t<std::is_integral_v<Index> || std::is_enum_v<Index>>>
    T& operator[] (Index i)
    {
        return items[i];
    }

    template <typename Index, typename = std::enable_if_t<std::is_integral_v<Index> || std::is_enum_v<Index>>>
    const T& operator[] (Index i) const
    {
        return items[i];
    }

    void fill (const T& value) { std::uninitialized_fill_n (items, count, value); }
    void zero() { fill (T {}); }

private:
    T* items = nullptr;
    std::size_t count = 0;
};

struct MemDeleter
{
    template <typename T>
    void operator() (T* object) const
    {
        object->~T();
        MemFree (object);
    }
};

/// One object in memory from the hooks; what the Create functions return.
template <typename T>
using Owned = std::unique_ptr<T, MemDeleter>;

template <typename T, typename... Args>
Owned<T> MemNew (Args&&... args)
{
    static_assert (alignof (T) <= 8, "the hooks promise no more on every target");
    return Owned<T> (new (MemAllocZero (sizeof (T))) T (std::forward<Args> (args)...));
}

/// A copy of the text with its terminator.
Buffer<char> MemStrDup (const char* text);
