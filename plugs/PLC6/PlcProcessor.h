// The click product's processor: the restoration container seen through the click module's run of the table,
// records 18 to 28 as host parameters 0 to 10, with product code 57, under which the declick and decrackle
// latencies follow their own switches whether the module is on or off. Also the typed click display preferences.
#pragma once

#include "framework/TsModuleProcessor.h"

class PlcProcessor : public TsModuleProcessor
{
public:
    explicit PlcProcessor (TsProcessorConfig* config);

    juce::AudioProcessorEditor* createEditor() override;

    /// 0, 1, 2: the click view spans 1, 2 or 4 seconds.
    int getClickHorizAxis() const { return getIntPref ("ClickHorizAxis", 0); }
    void setClickHorizAxis (int value) { setIntPref ("ClickHorizAxis", value); }
    /// 0, 1: the click view's levels span 40 or 80 dB.
    int getClickVertAxis() const { return getIntPref ("ClickVertAxis", 0); }
    void setClickVertAxis (int value) { setIntPref ("ClickVertAxis", value); }
};
