// The suite's configuration: a restoration container, and the suite's shared log and preset-change broadcaster.
#pragma once

#include "framework/TsProcessorConfig.h"

class PlsPresetChangeMgr : public TsPresetChangeMgr
{
};

class PlProcessorConfig : public TsProcessorConfig
{
public:
    TsfxC* createEffectHost() override;
    TsLogHandle* openLog (juce::PropertiesFile* prefs) override;
    void closeLog() override;
    TsPresetChangeMgr* acquirePresetChangeMgr() override;
    void releasePresetChangeMgr() override;
    juce::File getManualPath() override;
};
