// What makes a product a product: its name, its factory presets, the master switch that the host's bypass inverts,
// its version and the presets it can import. Static data, one descriptor to a deliverable.
#pragma once

struct TsVersionInfo
{
    int version; // times 100: 609 is 6.09
};

struct FactoryPreset
{
    char name[80];
    const float* values; // as many as the owner's value count
};

/// A row of the import table (framework/presets/PresetImport.h).
struct PresetImporter;

struct TsProductInfo
{
    const char* name;
    const FactoryPreset* presets; // preset 0 gives every parameter's default
    int presetCount;
    int valueCount;  // values to a preset: the number of host parameters
    int bypassIndex; // host index of the master switch; -1 for none
    const TsVersionInfo* versionInfo;
    const PresetImporter* importers;
    int importerCount;

    bool hasFactoryPresets() const { return presets != nullptr && presetCount > 0 && valueCount > 0; }
    int version() const { return versionInfo != nullptr ? versionInfo->version : 0; }
};

/// The deliverable's own descriptor. The framework reaches it by this name.
extern const TsProductInfo theProductInfo;
