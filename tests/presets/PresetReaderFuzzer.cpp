// Coverage-guided fuzzing of the preset reader and every import rule (libFuzzer). Each input is a preset file;
// whatever it holds must neither crash nor leak, and every preset we would store from it must read back.
#include "framework/presets/PresetText.h"
#include "tests/presets/ImportTables.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace
{
void require (bool condition)
{
    if (!condition)
        std::abort();
}

void storedReadsBack (PresetRecord preset)
{
    preset.name = PresetNameFit (preset.name, preset.plug, preset.version, preset.numparam());
    std::vector<char> buffer (4096 + std::size_t (preset.numparam()) * 16);
    std::FILE* file = fmemopen (buffer.data(), buffer.size(), "w+");
    require (file != nullptr && PresetTextWrite (file, preset));
    std::rewind (file);

    PresetList back;
    std::string error;
    require (PresetTextRead (file, back, error));
    std::fclose (file);
    require (back.size() == 1 && back[0].name == preset.name && back[0].plug == preset.plug);
    require (back[0].numparam() == preset.numparam());
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput (const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;
    std::vector<char> text (data, data + size);
    std::FILE* file = fmemopen (text.data(), text.size(), "r");
    if (file == nullptr)
        return 0;

    PresetList presets;
    std::string error;
    PresetTextRead (file, presets, error);
    std::fclose (file);
    require (error.size() < 256);

    for (const PresetRecord& preset : presets)
    {
        require (preset.numparam() <= presetValuesMax && std::size_t (preset.numparam()) <= size);
        for (const ImportTable& table : importTables)
            for (int row = 0; row < table.count; ++row)
                if (const std::optional<PresetRecord> converted = table.rows[row].convert (preset))
                    storedReadsBack (*converted);
    }
    return 0;
}
