/*
 * Supplies the suite's effect host, its manual's location, and a log and preset-change broadcaster
 * obtained through shared acquire and release calls, each acquire having its matching release.
 */
#include "plugs/PL6/PlProcessorConfig.h"

#include "dsp/TsfxC.h"
#include "framework/TsPaths.h"
#include "framework/TsProductInfo.h"

TsfxC* PlProcessorConfig::createEffectHost()
{
    return new TsRestC;
}

TsLogHandle* PlProcessorConfig::openLog (juce::PropertiesFile* prefs)
{
    return TsSharedLogAcquire (prefs);
}

void PlProcessorConfig::closeLog()
{
    TsSharedLogRelease();
}

TsPresetChangeMgr* PlProcessorConfig::acquirePresetChangeMgr()
{
    // The explicit return type makes the lambda yield the base pointer, not PlsPresetChangeMgr*.
    return TsSharedPresetChangeMgrAcquire ([]() -> TsPresetChangeMgr* { return new PlsPresetChangeMgr; });
}

void PlProcessorConfig::releasePresetChangeMgr()
{
    TsSharedPresetChangeMgrRelease();
}

juce::File PlProcessorConfig::getManualPath()
{
    return getCommonDataFile ("Tessoric")
        .getChildFile (juce::String::fromUTF8 (theProductInfo.name))
        .getChildFile ("Purlane Suite 6 Manual.pdf");
}
