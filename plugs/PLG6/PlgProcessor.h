// The gate product's processor: the restoration container seen through the gate module's run of the table,
// records 147 to 156 as host parameters 0 to 9, with product code 58. Also the typed gate display preferences.
#pragma once

#include "framework/TsModuleProcessor.h"

class PlgProcessor : public TsModuleProcessor
{
public:
    explicit PlgProcessor (TsProcessorConfig* config);

    juce::AudioProcessorEditor* createEditor() override;

    /// 0, 1, 2: the gate view spans 1, 2 or 4 seconds.
    int getGateHorizAxis() const { return getIntPref ("GateHorizAxis", 0); }
    void setGateHorizAxis (int value) { setIntPref ("GateHorizAxis", value); }
    /// 0, 1, 2: the gate view's levels span 24, 48 or 96 dB.
    int getGateVertAxis() const { return getIntPref ("GateVertAxis", 0); }
    void setGateVertAxis (int value) { setIntPref ("GateVertAxis", value); }
};
