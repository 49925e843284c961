// The noise product's processor: the restoration container seen through the noise module's run of the table,
// records 29 to 146 as host parameters 0 to 117, with product code 55. Also the typed denoise display preferences.
#pragma once

#include "framework/TsModuleProcessor.h"

class PlnProcessor : public TsModuleProcessor
{
public:
    explicit PlnProcessor (TsProcessorConfig* config);

    juce::AudioProcessorEditor* createEditor() override;

    bool getDenoiseFillSpect() const { return getBoolPref ("DenoiseFillSpect", true); }
    void setDenoiseFillSpect (bool value) { setBoolPref ("DenoiseFillSpect", value); }
    int getDenoiseDispMode() const { return getIntPref ("DenoiseDispMode", 0); }
    void setDenoiseDispMode (int value) { setIntPref ("DenoiseDispMode", value); }
    int getDenoiseAxisRange() const { return getIntPref ("DenoiseAxisRange", 1); }
    void setDenoiseAxisRange (int value) { setIntPref ("DenoiseAxisRange", value); }
};
