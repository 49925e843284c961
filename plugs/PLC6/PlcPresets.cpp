// The click product's descriptor: five factory presets over its 11 host parameters, and the presets it imports.
#include "dsp/Param.h"
#include "framework/TsProductInfo.h"
#include "plugs/PL6/PlPresetImport.h"

#include <array>

namespace
{
constexpr int count = clickWindow.count;
using Values = std::array<float, count>;

/// The module on, its monitor off and both gains 0 dB; click time 1 ms.
constexpr Values clickRow (float clickOn, float clickThresh, float crackleOn, float crackleThresh, float onsetBypass,
                           float onsetThresh)
{
    return { 1, 0, clickOn, clickThresh, 1, crackleOn, crackleThresh, onsetBypass, onsetThresh, 0, 0 };
}

constexpr Values vinylClean = clickRow (1, 6, 1, 24, 0, 9);
constexpr Values vinylLightClean = clickRow (1, 8, 1, 30, 1, 9);
constexpr Values vinylHardClean = clickRow (1, 6, 1, 20, 0, 6);
constexpr Values clicks = clickRow (1, 6, 0, 24, 0, 9);
constexpr Values crackle = clickRow (0, 6, 1, 24, 0, 9);

const FactoryPreset presets[] = {
    { "Vinyl Clean", vinylClean.data() },
    { "Vinyl Light Clean", vinylLightClean.data() },
    { "Vinyl Hard Clean", vinylHardClean.data() },
    { "Clicks", clicks.data() },
    { "Crackle", crackle.data() },
};

const TsVersionInfo version { plPresetVersion };
} // namespace

const TsProductInfo theProductInfo {
    "PL Click 6", presets,      static_cast<int> (std::size (presets)), count, 0,
    &version,     plcImporters, importerCount (plcImporters),
};
