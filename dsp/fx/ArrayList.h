// A first-in-first-out queue of plain items. One thread.
#pragma once

#include "dsp/toolbox/Memory.h"
#include "platform/TsLog.h"

// Items live in a ring: readIndex marks the oldest, count says how many follow it, and both
// reading and writing wrap at the capacity. When the ring is full, push calls makeRoom, which
// either moves everything to a larger ring through reserve or gives up one item through pop.
template <typename Item>
class ArrayList
{
public:
    /// A full list doubles when it is growable, and drops its oldest item when it is not.
    explicit ArrayList (int initialCapacity = 4, bool canGrow = true) : items (initialCapacity), growable (canGrow) {}

    bool isEmpty() const { return count == 0; }
    int capacity() const { return static_cast<int> (items.size()); }

    void push (const Item& item)
    {
        if (count == capacity())
            makeRoom();
        // With capacity 4, readIndex 3 and count 2, the item goes to slot (3 + 2) % 4 = 1.
        items[(readIndex + count++) % capacity()] = item;
    }

    bool pop (Item& item)
    {
        if (isEmpty())
            return false;
        item = items[readIndex];
        readIndex = (readIndex + 1) % capacity();
        --count;
        return true;
    }

    void reserve (int wanted)
    {
        if (wanted <= capacity())
            return;
        Buffer<Item> larger (wanted);
        // Copying in queue order unwraps the ring, so the oldest item lands in slot 0 and
        // readIndex can restart there; count stays as it is.
        for (int i = 0; i < count; ++i)
            larger[i] = items[(readIndex + i) % capacity()];
        items = std::move (larger);
        readIndex = 0;
    }

private:
    void makeRoom()
    {
        if (growable)
        {
            TS_LOG_DEBUG ("ArrayList", "growing array from %d to %d items", capacity(), 2 * capacity());
            reserve (2 * capacity());
        }
        else
        {
            TS_LOG_DEBUG ("ArrayList", "array full (%d items), discarding oldest", capacity());
            Item oldest;
            pop (oldest);
        }
    }

    Buffer<Item> items;
    bool growable;
    int readIndex = 0;
    int count = 0;
};
