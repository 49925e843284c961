// The noise product's descriptor: six factory presets over its 118 host parameters, and the presets it imports.
#include "dsp/Param.h"
#include "framework/TsProductInfo.h"
#include "plugs/PL6/PlNoisePresetData.h"
#include "plugs/PL6/PlPresetImport.h"

#include <array>
#include <initializer_list>

namespace
{
using namespace NoisePresetData;

constexpr int count = noiseWindow.count;
// Record 41 less the window's first, 29, gives 12, the number of settings ahead of the floors.
constexpr int floorsAt = Param::FloorLeft - noiseWindow.first;
// 103 - 29 = 74, which leaves 62 places for the floors, 31 for each side.
constexpr int scalesAt = Param::ThrScale - noiseWindow.first;

using Values = std::array<float, count>;

// Four curves of 11 points fill places 74 to 117. A table change that breaks this stops the build
// instead of shifting preset values.
static_assert (scalesAt + 4 * numScalePoints == count);

/// settings: enable, monitor, threshold, amount, attack, release, knee, learn, learn time, auto attack, gains.
constexpr Values row (std::initializer_list<float> settings, const Floor& floor, const Curve& curve)
{
    // Places the loops don't reach stay 0. The settings must not exceed twelve, as the floors are
    // written over anything from place 12 on.
    Values v {};
    std::size_t i = 0;
    for (const float value : settings)
        v[i++] = value;
    for (std::size_t k = 0; k < floor.size(); ++k)
        v[floorsAt + k] = floor[k];
    for (std::size_t k = 0; k < curve.size(); ++k)
        v[scalesAt + k] = curve[k];
    return v;
}

constexpr Values clean = row ({ 1, 0, 9, 24, 30, 100, 0, 1, 2, 1, 0, 0 }, silentFloor(), flatCurve());
constexpr Values lightClean = row ({ 1, 0, 9, 9, 30, 100, 0, 1, 2, 1, 0, 0 }, silentFloor(), flatCurve());
constexpr Values vinyl = row ({ 1, 0, 9, 9, 30, 100, 0, 1, 3, 1, 0, 0 }, silentFloor(), vinylCurve());
// Differs from clean only in the knee, 1 instead of 0.
constexpr Values tape = row ({ 1, 0, 9, 24, 30, 100, 1, 1, 2, 1, 0, 0 }, silentFloor(), flatCurve());
// Learn is off in this preset and the next, which bring floors of their own instead of the silent
// one.
constexpr Values lp33 = row ({ 1, 0, 9, 9, 30, 100, 0, 0, 3, 1, 0, 0 }, lp33Floor, vinylCurve());
constexpr Values cassette = row ({ 1, 0, 9.03333f, 24, 30, 100, 0, 0, 3, 1, 0, 0 }, cassetteFloor, flatCurve());

const FactoryPreset presets[] = {
    { "Clean", clean.data() }, { "Light Clean", lightClean.data() }, { "Vinyl", vinyl.data() },
    { "Tape", tape.data() },   { "LP33 Floor", lp33.data() },        { "Cassette Floor", cassette.data() },
};

const TsVersionInfo version { plPresetVersion };
} // namespace

const TsProductInfo theProductInfo {
    "PL Noise 6", presets,      static_cast<int> (std::size (presets)), count, 0,
    &version,     plnImporters, importerCount (plnImporters),
};
