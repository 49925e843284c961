/*
 * Creates zero-filled preset records and copies values into them, bounded by the size of the
 * record that receives them.
 */
#include "framework/presets/PresetRecord.h"

#include "dsp/Param.h"

#include <algorithm>

PresetRecord PresetRecordCreate (std::string name, std::string plug, int version, int numparam)
{
    const auto count = static_cast<std::size_t> (std::max (numparam, 0));
    return { std::move (name), std::move (plug), version, std::vector<float> (count) };
}

void PresetRecordSetValues (const float* src, PresetRecord& record)
{
    std::copy_n (src, record.values.size(), record.values.begin());
}

void PresetRecordCopyValues (const PresetRecord& src, PresetRecord& dst)
{
    std::copy_n (src.values.begin(), std::min (src.values.size(), dst.values.size()), dst.values.begin());
}

PresetRecord PresetRecordShiftToSection (const PresetRecord& src, const char* plug, int version, int count)
{
    PresetRecord section = PresetRecordCreate (src.name, plug, version, count);
    // An empty source has no value 1 to start from and leaves the section all 0. With 4 source
    // values and count 5, values 1 to 3 go to 0 to 2, while 3 and 4 stay 0.
    if (!src.values.empty())
        std::copy_n (src.values.begin() + 1, std::min (src.numparam() - 1, count), section.values.begin());
    return section;
}
