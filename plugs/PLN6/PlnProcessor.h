// The noise product's processor: the restoration container seen through the noise module's run of the table,
// records 29 to 146 as host parameters 0 to 117, with product code 55. Also the typed denoise display preferences.
#pragma once

#include "framework/TsModuleProcessor.h"
#include "gui/views/ViewScales.h"

class PlnProcessor : public TsModuleProcessor, public ViewScales::NoisePrefs<PlnProcessor>
{
public:
    explicit PlnProcessor (TsProcessorConfig* config);

    juce::AudioProcessorEditor* createEditor() override;
};
