// A preset: plain parameter values with a name and the plug name of the product or section they belong to.
// Factory presets, user presets, the A/B banks and their undo snapshots are all records.
#pragma once

#include <string>
#include <vector>

struct PresetRecord
{
    std::string name; // UTF-8
    std::string plug;
    int version = 0; // of the product that made it, times 100
    std::vector<float> values;

    int numparam() const { return static_cast<int> (values.size()); }
};

using PresetList = std::vector<PresetRecord>;

/// A record of `numparam` zeros.
PresetRecord PresetRecordCreate (std::string name, std::string plug, int version, int numparam);

/// Fills the record from as many floats as it holds.
void PresetRecordSetValues (const float* src, PresetRecord&);

/// Copies as many leading values as both records hold.
void PresetRecordCopyValues (const PresetRecord& src, PresetRecord& dst);

/// Turns a single-module product's preset into a section preset by dropping value 0, the module's switch.
/// Values that the source lacks are 0.
PresetRecord PresetRecordShiftToSection (const PresetRecord& src, const char* plug, int version, int count);
