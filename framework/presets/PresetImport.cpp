/*
 * Finds the import row for a plug name and builds a converted record from a rule's fills and
 * copies, leaving the source as it was.
 */
#include "framework/presets/PresetImport.h"

#include <algorithm>

const PresetImporter* PresetImporterFor (const PresetImporter* table, int count, const std::string& plug)
{
    for (int i = 0; i < count; ++i)
        if (plug == table[i].sourcePlug)
            return &table[i];
    return nullptr;
}

std::optional<PresetRecord> PresetConvert (const PresetRule& rule, const PresetRecord& source)
{
    const int sourceCount = source.numparam();
    if (sourceCount < rule.minSourceCount)
        return std::nullopt;
    if (rule.dropIfZero >= 0 && rule.dropIfZero < sourceCount && source.values[std::size_t (rule.dropIfZero)] == 0.0f)
        return std::nullopt;

    PresetRecord result = PresetRecordCreate (source.name, rule.plug, rule.version, rule.count);
    for (const PresetFill& fill : rule.fills)
        for (int i = std::max (fill.first, 0); i < std::min (fill.first + fill.count, rule.count); ++i)
            result.values[std::size_t (i)] = fill.value;

    // Copies come after the fills and overwrite them where both touch a value.
    for (const PresetCopy& copy : rule.copies)
    {
        // With 10 source values, from 1, to 0, count 157 and length -1, 9 values are copied; a
        // range that starts past the end of either record gives a length below 1 and copies
        // nothing.
        const int available = std::min (sourceCount - copy.from, rule.count - copy.to);
        const int length = copy.length < 0 ? available : std::min (copy.length, available);
        for (int k = 0; k < length; ++k)
            result.values[std::size_t (copy.to + k)] = source.values[std::size_t (copy.from + k)];
    }
    return result;
}
