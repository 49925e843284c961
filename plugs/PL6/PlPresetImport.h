// The import tables of every product of the family: which presets each takes from other products and how it
// converts them. The rows are data; PresetConvert applies them. A product's descriptor points at its table.
#pragma once

#include "framework/presets/PresetImport.h"

#include <iterator>

/// The version of every product of the family, times 100; converted presets carry it.
inline constexpr int plPresetVersion = 609;

namespace PlImport
{
/// A single-module product's preset, or a section's, moved by `shift` places: +1 puts a section's values after a
/// product's module switch, which is then on; -1 drops the switch to make a section preset.
constexpr PresetRule shifted (const char* plug, int count, int shift)
{
    PresetRule rule { plug, plPresetVersion, count, {}, {}, 0, -1 };
    rule.copies[0] = shift >= 0 ? PresetCopy { shift, 0, -1 } : PresetCopy { 0, -shift, -1 };
    if (shift > 0)
        rule.fills[0] = { 0, 1, 1.0f };
    return rule;
}

/// A noise preset of the earlier product line, whose settings start at source value `f`: amount, learn, learn
/// time, then the 62 learned floors. `at` is where the result's noise module starts: 0 for the suite's section,
/// which begins with the monitor switch, 1 for the noise product, whose value 0 is its module switch.
constexpr PresetRule ambrel (const char* plug, int count, int at, int f)
{
    PresetRule rule { plug, plPresetVersion, count, {}, {}, f + 65, f == 5 ? 4 : -1 };
    rule.copies[0] = { at + 2, f, 1 };       // amount
    rule.copies[1] = { at + 6, f + 1, 2 };   // learn, learn time
    rule.copies[2] = { at + 11, f + 3, 62 }; // the floors, left then right
    rule.fills[0] = { at + 1, 1, 9.0f };     // threshold
    rule.fills[1] = { at + 3, 1, 20.0f };    // attack
    rule.fills[2] = { at + 4, 1, 100.0f };   // release
    rule.fills[3] = { at + 5, 1, 1.0f };     // knee
    rule.fills[4] = { at + 73, 44, 1.0f };   // the four scale curves
    if (at > 0)
        rule.fills[5] = { 0, 1, 1.0f };
    return rule;
}

// The suite ("Purlane 6") and its sections
inline constexpr PresetRule suite = shifted ("Purlane 6", 157, 0);
inline constexpr PresetRule gateToSection = shifted ("Purlane 6 Gate", 9, -1);
inline constexpr PresetRule noiseToSection = shifted ("Purlane 6 Noise", 117, -1);
inline constexpr PresetRule humToSection = shifted ("Purlane 6 Hum", 14, -1);
inline constexpr PresetRule clickToSection = shifted ("Purlane 6 Click", 10, -1);
inline constexpr PresetRule ambrelNoiseToSection = ambrel ("Purlane 6 Noise", 117, 0, 1);
inline constexpr PresetRule ambrel2DenoiseToSection = ambrel ("Purlane 6 Noise", 117, 0, 0);
inline constexpr PresetRule ambrelToSection = ambrel ("Purlane 6 Noise", 117, 0, 5);

// The single-module products
inline constexpr PresetRule noise = shifted ("PL Noise 6", 118, 0);
inline constexpr PresetRule noiseFromSection = shifted ("PL Noise 6", 118, 1);
inline constexpr PresetRule ambrelNoise = ambrel ("PL Noise 6", 118, 1, 1);
inline constexpr PresetRule ambrel2Denoise = ambrel ("PL Noise 6", 118, 1, 0);
inline constexpr PresetRule ambrelToNoise = ambrel ("PL Noise 6", 118, 1, 5);
inline constexpr PresetRule click = shifted ("PL Click 6", 11, 0);
inline constexpr PresetRule clickFromSection = shifted ("PL Click 6", 11, 1);
inline constexpr PresetRule hum = shifted ("PL Hum 6", 15, 0);
inline constexpr PresetRule humFromSection = shifted ("PL Hum 6", 15, 1);
inline constexpr PresetRule gate = shifted ("PL Gate 6", 10, 0);
inline constexpr PresetRule gateFromSection = shifted ("PL Gate 6", 10, 1);
} // namespace PlImport

inline constexpr PresetImporter plSuiteImporters[] = {
    { "Purlane", PresetConvertBy<PlImport::suite> },
    { "PL Gate", PresetConvertBy<PlImport::gateToSection> },
    { "PL Gate 6", PresetConvertBy<PlImport::gateToSection> },
    { "PL Noise", PresetConvertBy<PlImport::noiseToSection> },
    { "PL Noise 6", PresetConvertBy<PlImport::noiseToSection> },
    { "PL Hum", PresetConvertBy<PlImport::humToSection> },
    { "PL Hum 6", PresetConvertBy<PlImport::humToSection> },
    { "PL Click", PresetConvertBy<PlImport::clickToSection> },
    { "PL Click 6", PresetConvertBy<PlImport::clickToSection> },
    { "Ambrel Noise", PresetConvertBy<PlImport::ambrelNoiseToSection> },
    { "Ambrel 2 Denoise", PresetConvertBy<PlImport::ambrel2DenoiseToSection> },
    { "Ambrel", PresetConvertBy<PlImport::ambrelToSection> },
    { "Ambrel 2", PresetConvertBy<PlImport::ambrelToSection> },
};

inline constexpr PresetImporter plnImporters[] = {
    { "PL Noise", PresetConvertBy<PlImport::noise> },
    { "Ambrel Noise", PresetConvertBy<PlImport::ambrelNoise> },
    { "Ambrel 2 Denoise", PresetConvertBy<PlImport::ambrel2Denoise> },
    { "Ambrel", PresetConvertBy<PlImport::ambrelToNoise> },
    { "Ambrel 2", PresetConvertBy<PlImport::ambrelToNoise> },
    { "Purlane 6 Noise", PresetConvertBy<PlImport::noiseFromSection> },
};

inline constexpr PresetImporter plcImporters[] = {
    { "PL Click", PresetConvertBy<PlImport::click> },
    { "Purlane 6 Click", PresetConvertBy<PlImport::clickFromSection> },
};

inline constexpr PresetImporter plhImporters[] = {
    { "PL Hum", PresetConvertBy<PlImport::hum> },
    { "Purlane 6 Hum", PresetConvertBy<PlImport::humFromSection> },
};

inline constexpr PresetImporter plgImporters[] = {
    { "PL Gate", PresetConvertBy<PlImport::gate> },
    { "Purlane 6 Gate", PresetConvertBy<PlImport::gateFromSection> },
};

template <std::size_t n>
constexpr int importerCount (const PresetImporter (&)[n])
{
    return static_cast<int> (n);
}
