/*
 * Keeps one log handle and one preset-change manager for the whole process, each with a count of
 * its holders. The first acquire makes the object, later ones return the same pointer, and the
 * release that ends the last hold deletes it, so every acquire needs one matching release.
 */
#include "framework/TsProcessorConfig.h"

#include "framework/TsPaths.h"
#include "framework/TsProductInfo.h"
#include "platform/CriticalSection.h"
#include "platform/TsLog.h"

#include <juce_data_structures/juce_data_structures.h>

#include <algorithm>
#include <memory>
#include <utility>

namespace
{
template <typename Object>
struct Shared
{
    TsCriticalSection lock;
    Object* object = nullptr;
    int holders = 0;

    template <typename Make>
    Object* acquire (Make&& make)
    {
        const TsScopedLock scope (lock);
        // Made under the lock, so that two threads acquiring at once cannot make two.
        if (object == nullptr)
            object = make();
        ++holders;
        return object;
    }

    void release()
    {
        const TsScopedLock scope (lock);
        if (holders-- == 1 && object != nullptr)
        {
            // The shared pointer is cleared first, so a later acquire makes a new object; the old
            // one is deleted at the end of this block, after the log is closed.
            std::unique_ptr<Object> last (std::exchange (object, nullptr));
            if constexpr (std::is_same_v<Object, TsLogHandle>)
                TsLogClose();
        }
    }

    int count()
    {
        const TsScopedLock scope (lock);
        return holders;
    }
};

// Made when the library is loaded and destroyed when it is unloaded.
Shared<TsLogHandle> sharedLog;
Shared<TsPresetChangeMgr> sharedPresetChangeMgr;
} // namespace

TsLogHandle* TsSharedLogAcquire (juce::PropertiesFile* prefs)
{
    // While a handle exists, a later caller's preferences are not read.
    return sharedLog.acquire (
        [prefs]
        {
            auto* handle = new TsLogHandle;
            TsLogOpen (handle, prefs);
            return handle;
        });
}

void TsSharedLogRelease()
{
    sharedLog.release();
}

int TsSharedLogHolders()
{
    return sharedLog.count();
}

TsPresetChangeMgr* TsSharedPresetChangeMgrAcquire (TsPresetChangeMgr* (*make)())
{
    return sharedPresetChangeMgr.acquire (make);
}

void TsSharedPresetChangeMgrRelease()
{
    sharedPresetChangeMgr.release();
}

int TsSharedPresetChangeMgrHolders()
{
    return sharedPresetChangeMgr.count();
}

void TsLogOpen (TsLogHandle* handle, juce::PropertiesFile* prefs)
{
    handle->word = 0;
    const int stored = prefs != nullptr ? prefs->getIntValue ("LogLevel", 0) : 0;
    TsLogSetLevel (std::clamp (stored, 0, 5));
    // A stored 9 logs at level 5; 0, -2 or null preferences end here, so prefs is not null below.
    if (stored <= 0)
        return;

    TsLogSetDecor (prefs->getIntValue ("LogDecor", TsLogGetDecor()));
    TsLogSetFlushLevel (prefs->getIntValue ("LogFlushLevel", TsLogGetFlushLevel()));

    constexpr juce::int64 keptBytes = 1 << 20;
    const juce::File file = getLogFile (theProductInfo.name);
    juce::FileLogger::trimFileSize (file, keptBytes);
    TsLogOpenFile (file.getFullPathName().toStdString());
}
