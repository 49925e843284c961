/*
 * Keeps the system's lock inside the object's own bytes: the constructor builds it there, lock and
 * unlock reach it through native, and the destructor ends it by hand.
 */
#include "platform/CriticalSection.h"

#include <new>

#ifdef _WIN32
#include <windows.h>

namespace
{
struct NativeLock
{
    NativeLock() { InitializeCriticalSection (&section); }
    ~NativeLock() { DeleteCriticalSection (&section); }
    void lock() { EnterCriticalSection (&section); }
    void unlock() { LeaveCriticalSection (&section); }

    CRITICAL_SECTION section;
};
} // namespace
#else
using NativeLock = std::recursive_mutex;
#endif

static NativeLock& native (unsigned char* storage)
{
    // The storage is declared as bytes, so launder is needed to reach the lock object built in it.
    return *std::launder (reinterpret_cast<NativeLock*> (storage));
}

TsCriticalSection::TsCriticalSection()
{
    // A system lock too large for the storage stops the build.
    static_assert (sizeof (NativeLock) <= sizeof storage);
    new (storage) NativeLock;
}

TsCriticalSection::~TsCriticalSection()
{
    native (storage).~NativeLock();
}

void TsCriticalSection::lock()
{
    native (storage).lock();
}

void TsCriticalSection::unlock()
{
    native (storage).unlock();
}
