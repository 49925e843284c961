// Counts the heap and lock calls that one thread makes. This program replaces the C allocator's entry points, the
// global operators new and delete and the mutex lock with counting ones that pass on to the system's; a plug-in
// library loaded into the program calls these. Only the thread that opened a count is counted, and only until it
// closes it.
#pragma once

struct CallCounts
{
    long heap = 0;  // malloc, calloc, realloc, reallocarray, free, the aligned forms, every form of new and delete
    long locks = 0; // pthread_mutex_lock
};

/// What `work` made the calling thread call.
template <typename Work>
CallCounts countCalls (Work&& work);

namespace callcount
{
void open();
CallCounts close();
} // namespace callcount

template <typename Work>
CallCounts countCalls (Work&& work)
{
    callcount::open();
    work();
    return callcount::close();
}
