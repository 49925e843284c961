// The suite's preset tables: the whole plug-in's (in the product descriptor) and one table for each module's
// section, which the editor gives to its section preset managers. Values by section index.
#pragma once

#include "framework/TsProductInfo.h"

struct SectionPresets
{
    const char* plugName;
    int first; // host index of the section's first value
    int count;
    const FactoryPreset* presets;
    int presetCount;
};

extern const SectionPresets plHumPresets;
extern const SectionPresets plClickPresets;
extern const SectionPresets plNoisePresets;
extern const SectionPresets plGatePresets;
