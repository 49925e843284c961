// The gate product's descriptor: four factory presets over its 10 host parameters, and the presets it imports.
#include "dsp/Param.h"
#include "framework/TsProductInfo.h"
#include "plugs/PL6/PlPresetImport.h"

#include <array>

namespace
{
constexpr int count = gateWindow.count;
using Values = std::array<float, count>;

/// The module on, its monitor off and both gains 0 dB. Look-ahead and knee are the choices' indices: look-ahead
/// 2 is 2 ms and 3 is 5 ms.
constexpr Values gateRow (float thresh, float ratio, float attack, float release, float look, float knee)
{
    return { 1, 0, thresh, ratio, attack, release, look, knee, 0, 0 };
}

constexpr Values fastGate = gateRow (-40, 50, 0.1f, 30, 2, 0);
constexpr Values slowRelGate = gateRow (-40, 50, 0.1f, 300, 2, 0);
constexpr Values mediumGate = gateRow (-18, 4, 2, 80, 3, 1);
constexpr Values mildGate = gateRow (-24, 2, 5, 75, 3, 1);

const FactoryPreset presets[] = {
    { "Fast Gate", fastGate.data() },
    { "Slow Rel Gate", slowRelGate.data() },
    { "Medium Gate", mediumGate.data() },
    { "Mild Gate", mildGate.data() },
};

const TsVersionInfo version { plPresetVersion };
} // namespace

const TsProductInfo theProductInfo {
    "PL Gate 6", presets,      static_cast<int> (std::size (presets)), count, 0,
    &version,    plgImporters, importerCount (plgImporters),
};
