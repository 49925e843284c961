// Import of presets made by other products, by earlier versions or by the suite's sections. Each way of
// converting is a rule, plain data; one function applies any rule. A product lists its rules by source plug name
// in its import table, and the preset file reader converts every record whose plug matches a row. Message thread.
#pragma once

#include "framework/presets/PresetRecord.h"

#include <optional>

/// The record in this product's layout and plug name, or none when the source is to be dropped.
using PresetConvertFn = std::optional<PresetRecord> (*) (const PresetRecord& source);

struct PresetImporter
{
    const char* sourcePlug; // as it stands in a preset file, compared exactly
    PresetConvertFn convert;
};

/// The first row for this plug, or null.
const PresetImporter* PresetImporterFor (const PresetImporter* table, int count, const std::string& plug);

/// Values to[0 ..] = source[from ..], as many as `length` and as both records hold; -1 takes all the source has.
struct PresetCopy
{
    int to, from, length;
};

/// Values first .. first + count - 1 = value.
struct PresetFill
{
    int first, count;
    float value;
};

/// How a source record becomes one of ours. The result has the source's name, `plug`, `version` and `count`
/// values, all 0 but for the fills and the copies. Unused entries of the lists have a count or length of 0.
struct PresetRule
{
    const char* plug;
    int version;
    int count;
    PresetCopy copies[3];
    PresetFill fills[6];
    int minSourceCount = 0; // a shorter source has no rule and is dropped
    int dropIfZero = -1;    // a source whose value here is exactly 0 is dropped
};

std::optional<PresetRecord> PresetConvert (const PresetRule&, const PresetRecord& source);

/// A rule as the function an import row holds.
template <const PresetRule& rule>
std::optional<PresetRecord> PresetConvertBy (const PresetRecord& source)
{
    return PresetConvert (rule, source);
}
