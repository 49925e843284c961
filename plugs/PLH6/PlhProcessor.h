// The hum product's processor: the restoration container seen through the hum module's run of the table, records
// 3 to 17 as host parameters 0 to 14, with product code 56. Its effect starts the hum analyser as the DSP does;
// the editor switches it on. Also the typed hum display preferences.
#pragma once

#include "framework/TsModuleProcessor.h"

class PlhProcessor : public TsModuleProcessor
{
public:
    explicit PlhProcessor (TsProcessorConfig* config);

    juce::AudioProcessorEditor* createEditor() override;

    bool getHumTransPlot() const { return getBoolPref ("HumTransPlot", true); }
    void setHumTransPlot (bool value) { setBoolPref ("HumTransPlot", value); }
    bool getHumSpectPre() const { return getBoolPref ("HumSpectPre", true); }
    void setHumSpectPre (bool value) { setBoolPref ("HumSpectPre", value); }

    /// Switches the hum analyser on, before or after the filters as the preference has it.
    void startHumSpectrum();
};
