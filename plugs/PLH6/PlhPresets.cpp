// The hum product's descriptor: six factory presets over its 15 host parameters, and the presets it imports.
#include "dsp/Param.h"
#include "framework/TsProductInfo.h"
#include "plugs/PL6/PlPresetImport.h"

#include <array>

namespace
{
constexpr int count = humWindow.count;
using Values = std::array<float, count>;

/// The module's switch on, its monitor off, five harmonics 0.1 wide, the low-pass at 8 kHz and both gains 0 dB.
constexpr Values humRow (float humOn, float freq, float buzzOn, float buzzWidth, float lowPassOn, float highPassOn,
                         float highPassFreq)
{
    return { 1, 0, humOn, freq, 5, 0.1f, buzzOn, freq, buzzWidth, lowPassOn, 8000, highPassOn, highPassFreq, 0, 0 };
}

constexpr Values hum60 = humRow (1, 60, 0, 40, 0, 0, 40);
constexpr Values hum50 = humRow (1, 50, 0, 40, 0, 0, 40);
constexpr Values buzz60 = humRow (0, 60, 1, 40, 0, 0, 40);
constexpr Values buzz50 = humRow (0, 50, 1, 40, 0, 0, 40);
constexpr Values rumble = humRow (0, 60, 0, 10, 0, 1, 80);
constexpr Values speechBand = humRow (0, 60, 0, 10, 1, 1, 100);

const FactoryPreset presets[] = {
    { "60 Hz Hum", hum60.data() },   { "50 Hz Hum", hum50.data() }, { "60 Hz Buzz", buzz60.data() },
    { "50 Hz Buzz", buzz50.data() }, { "Rumble", rumble.data() },   { "Speech Band", speechBand.data() },
};

const TsVersionInfo version { plPresetVersion };
} // namespace

const TsProductInfo theProductInfo {
    "PL Hum 6", presets,      static_cast<int> (std::size (presets)), count, 0,
    &version,   plhImporters, importerCount (plhImporters),
};
