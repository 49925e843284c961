// What differs between products and that the framework asks for without knowing the product: the effect host to
// create, the process-wide log and preset-change broadcaster, and where the manual lies.
// A product's creation hook makes one; its processor owns it and deletes it last.
#pragma once

#include <juce_events/juce_events.h>

class TsfxC;

namespace juce
{
class PropertiesFile;
}

/// Its existence means the log has been opened for the process (with a file only when "LogLevel" was above 0).
struct TsLogHandle
{
    std::uint64_t word = 0;
};

/// Tells every instance of the product that the user preset file has changed. Messages arrive on the message thread.
class TsPresetChangeMgr : public juce::ChangeBroadcaster
{
};

class TsProcessorConfig
{
public:
    virtual ~TsProcessorConfig() = default;

    /// A new effect host, owned by the caller; null when it cannot be made.
    virtual TsfxC* createEffectHost() = 0;

    /// The first holder of the process opens the log with these preferences; later ones share it.
    virtual TsLogHandle* openLog (juce::PropertiesFile* prefs) = 0;
    virtual void closeLog() = 0;

    virtual TsPresetChangeMgr* acquirePresetChangeMgr() = 0;
    virtual void releasePresetChangeMgr() = 0;

    virtual juce::File getManualPath() = 0;
};

// The process-wide objects behind the products' configurations, each counted under a lock of its own that lives
// as long as the library. A release is always paired with an earlier acquire.

TsLogHandle* TsSharedLogAcquire (juce::PropertiesFile* prefs);
void TsSharedLogRelease();
int TsSharedLogHolders();

/// `make` creates the product's own broadcaster when the process has none yet.
TsPresetChangeMgr* TsSharedPresetChangeMgrAcquire (TsPresetChangeMgr* (*make)());
void TsSharedPresetChangeMgrRelease();
int TsSharedPresetChangeMgrHolders();

/// Reads the log preferences; with "LogLevel" above 0 trims the product's log file, opens it and writes the banner.
void TsLogOpen (TsLogHandle*, juce::PropertiesFile* prefs);
