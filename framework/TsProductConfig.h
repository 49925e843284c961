// The configuration every product of the family uses: a restoration container with all of the table, the
// process-wide log, the product's own preset-change broadcaster (one to a loaded library) and the manual in the
// product's folder of the common application data. A product names it with its broadcaster class.
#pragma once

#include "framework/TsProcessorConfig.h"

#include <juce_core/juce_core.h>

/// What the template's operations call, compiled once.
TsfxC* TsProductConfigCreateEffectHost();
juce::File TsProductConfigManualPath();

template <typename PresetChangeMgr>
class TsProductConfig : public TsProcessorConfig
{
public:
    TsfxC* createEffectHost() override { return TsProductConfigCreateEffectHost(); }
    TsLogHandle* openLog (juce::PropertiesFile* prefs) override { return TsSharedLogAcquire (prefs); }
    void closeLog() override { TsSharedLogRelease(); }
    TsPresetChangeMgr* acquirePresetChangeMgr() override
    {
        return TsSharedPresetChangeMgrAcquire ([]() -> TsPresetChangeMgr* { return new PresetChangeMgr; });
    }
    void releasePresetChangeMgr() override { TsSharedPresetChangeMgrRelease(); }
    juce::File getManualPath() override { return TsProductConfigManualPath(); }
};
