/*
 * Builds the suite's factory presets and those of its four sections as flat float arrays in
 * parameter order, computed at compile time. The suite's arrays start from defaultValues and
 * change single parameters; a section's array holds just its own slice of the parameter list. The
 * tables at the end hand out bare pointers into these arrays together with separate counts, so an
 * array's length and order must match the Param enumeration, and the arrays must live as long as
 * the program.
 */
#include "plugs/PL6/PlPresets.h"

#include "dsp/Param.h"
#include "framework/TsProductInfo.h"
#include "plugs/PL6/PlNoisePresetData.h"
#include "plugs/PL6/PlPresetImport.h"

#include <array>
#include <initializer_list>

namespace
{
template <std::size_t n>
using Values = std::array<float, n>;

// Writes a run of consecutive values from index first. There is no range check at run time, but
// the presets are constexpr, so a run past the end of the array fails to compile.
template <std::size_t n>
constexpr void put (Values<n>& values, int first, std::initializer_list<float> run)
{
    for (const float value : run)
        values[static_cast<std::size_t> (first++)] = value;
}

template <std::size_t n>
constexpr void fill (Values<n>& values, int first, int count, float value)
{
    for (int i = first; i < first + count; ++i)
        values[static_cast<std::size_t> (i)] = value;
}

using SuiteValues = Values<Param::Count>;

// Each run starts at a named parameter and relies on the enumeration order after it. The lengths
// are 3, 15, 11, 12, 62, 44 and 10, together 157, the count in the suite's import rule. A
// parameter inserted inside a run shifts the values behind it without an error.
constexpr SuiteValues defaultValues()
{
    SuiteValues v {};
    put (v, Param::Enable, { 1, 0, 0 });
    put (v, Param::HumModule, { 1, 0, 0, 60, 5, 0.1f, 0, 60, 40, 0, 8000, 0, 40, 0, 0 });
    put (v, Param::ClickModule, { 1, 0, 0, 6, 1, 0, 24, 0, 9, 0, 0 });
    put (v, Param::NoiseModule, { 0, 0, 9, 24, 30, 100, 0, 0, 2, 1, 0, 0 });
    fill (v, Param::FloorLeft, numFloorValues, -160);
    fill (v, Param::ThrScale, 4 * numScalePoints, 1);
    put (v, Param::GateModule, { 0, 0, -40, 50, 0.1f, 30, 2, 0, 0, 0 });
    return v;
}

constexpr SuiteValues tapeCleanValues()
{
    SuiteValues v = defaultValues();
    v[Param::NoiseModule] = 1;
    v[Param::NoiseLearn] = 1;
    return v;
}

// Sets the scale points directly, in the same shape as vinylCurve; a change to that curve does not
// reach this preset.
constexpr SuiteValues vinylCleanValues()
{
    SuiteValues v = defaultValues();
    v[Param::ClickEnable] = 1;
    v[Param::CrackEnable] = 1;
    v[Param::NoiseModule] = 1;
    v[Param::NoiseAmount] = 9;
    v[Param::NoiseKnee] = 2;
    v[Param::NoiseLearn] = 1;
    v[Param::NoiseLearnTime] = 3;
    fill (v, Param::ThrScale, 4, 0);
    v[Param::ThrScale + 4] = 0.5f;
    fill (v, Param::AmtScale, 4, 0.5f);
    return v;
}

// These need static storage, because the table below keeps only the pointers from data().
constexpr SuiteValues suiteDefault = defaultValues();
constexpr SuiteValues suiteTapeClean = tapeCleanValues();
constexpr SuiteValues suiteVinylClean = vinylCleanValues();

const FactoryPreset suitePresets[] = {
    { "Default", suiteDefault.data() },
    { "Tape Clean", suiteTapeClean.data() },
    { "Vinyl Clean", suiteVinylClean.data() },
};

// The same number as plPresetVersion, which converted presets carry, but a separate literal;
// change both together.
const TsVersionInfo suiteVersion { 609 };

// Sections: value k of a section is host parameter first + k.

constexpr int humFirst = Param::HumMon, humCount = Param::ClickModule - humFirst;
// A section starts at its monitor switch, one past the module switch, and ends before the next
// module's switch. That gives 14, 10, 117 and 9 values for hum, click, noise and gate.
constexpr int clickFirst = Param::ClickMon, clickCount = Param::NoiseModule - clickFirst;
constexpr int noiseFirst = Param::NoiseMon, noiseCount = Param::GateModule - noiseFirst;
// Ends at Param::Count, so a parameter added at the end of the enumeration would become part of
// the gate section.
constexpr int gateFirst = Param::GateMon, gateCount = Param::Count - gateFirst;

// One frequency feeds both the hum and the buzz filter, even when only one of them is on. hum60
// becomes 0, 1, 60, 5, 0.1, 0, 60, 40, 0, 8000, 0, 40, 0, 0.
constexpr Values<humCount> humRow (float humOn, float freq, float buzzOn, float buzzWidth, float lowPassOn,
                                   float highPassOn, float highPassFreq)
{
    return { 0, humOn, freq, 5, 0.1f, buzzOn, freq, buzzWidth, lowPassOn, 8000, highPassOn, highPassFreq, 0, 0 };
}

constexpr Values<humCount> hum60 = humRow (1, 60, 0, 40, 0, 0, 40);
constexpr Values<humCount> hum50 = humRow (1, 50, 0, 40, 0, 0, 40);
constexpr Values<humCount> buzz60 = humRow (0, 60, 1, 40, 0, 0, 40);
constexpr Values<humCount> buzz50 = humRow (0, 50, 1, 40, 0, 0, 40);
constexpr Values<humCount> rumble = humRow (0, 60, 0, 10, 0, 1, 80);
// Both band filters are on, at 100 and 8000; rumble uses the high-pass alone, at 80.
constexpr Values<humCount> speechBand = humRow (0, 60, 0, 10, 1, 1, 100);

const FactoryPreset humPresets[] = {
    { "60 Hz Hum", hum60.data() },   { "50 Hz Hum", hum50.data() }, { "60 Hz Buzz", buzz60.data() },
    { "50 Hz Buzz", buzz50.data() }, { "Rumble", rumble.data() },   { "Speech Band", speechBand.data() },
};

constexpr Values<clickCount> vinylClean { 0, 1, 6, 1, 1, 24, 0, 9, 0, 0 };
constexpr Values<clickCount> vinylLightClean { 0, 1, 8, 1, 1, 30, 1, 9, 0, 0 };
constexpr Values<clickCount> vinylHardClean { 0, 1, 6, 1, 1, 20, 0, 6, 0, 0 };
// This row and crackle each differ from vinylClean in one switch: the fifth value is off here, the
// second there.
constexpr Values<clickCount> clicks { 0, 1, 6, 1, 0, 24, 0, 9, 0, 0 };
constexpr Values<clickCount> crackle { 0, 0, 6, 1, 1, 24, 0, 9, 0, 0 };

const FactoryPreset clickPresets[] = {
    { "Vinyl Clean", vinylClean.data() },
    { "Vinyl Light Clean", vinylLightClean.data() },
    { "Vinyl Hard Clean", vinylHardClean.data() },
    { "Clicks", clicks.data() },
    { "Crackle", crackle.data() },
};

// The suite default's gate run without its leading module switch. slowRelGate changes only the
// fifth value, from 30 to 300.
constexpr Values<gateCount> fastGate { 0, -40, 50, 0.1f, 30, 2, 0, 0, 0 };
constexpr Values<gateCount> slowRelGate { 0, -40, 50, 0.1f, 300, 2, 0, 0, 0 };
constexpr Values<gateCount> mediumGate { 0, -18, 4, 2, 80, 3, 1, 0, 0 };
constexpr Values<gateCount> mildGate { 0, -24, 2, 5, 75, 3, 1, 0, 0 };

const FactoryPreset gatePresets[] = {
    { "Fast Gate", fastGate.data() },
    { "Slow Rel Gate", slowRelGate.data() },
    { "Medium Gate", mediumGate.data() },
    { "Mild Gate", mildGate.data() },
};

// The noise section: 11 settings, the 62 learned floors (left, then right), the 44 points of the four curves.
constexpr int floorsAt = Param::FloorLeft - noiseFirst;
// With 11 settings and 62 floors in front, the curves start at 73.
constexpr int scalesAt = Param::ThrScale - noiseFirst;

using NoiseValues = Values<noiseCount>;
using namespace NoisePresetData;

// Settings left out at the end stay 0. A twelfth setting would land on index 11 and be overwritten
// by the first floor value, with no error.
constexpr NoiseValues noiseRow (std::initializer_list<float> settings, const Floor& floor, const Curve& curve)
{
    NoiseValues v {};
    put (v, 0, settings);
    for (std::size_t i = 0; i < floor.size(); ++i)
        v[floorsAt + i] = floor[i];
    for (std::size_t i = 0; i < curve.size(); ++i)
        v[scalesAt + i] = curve[i];
    return v;
}

// The curves must end exactly where the section does, 73 + 44 = 117. This catches a parameter
// added between them and the gate module, not a wrong number of settings.
static_assert (scalesAt + 4 * numScalePoints == noiseCount);

constexpr NoiseValues clean = noiseRow ({ 0, 9, 24, 30, 100, 0, 1, 2, 1, 0, 0 }, silentFloor(), flatCurve());
constexpr NoiseValues lightClean = noiseRow ({ 0, 9, 9, 30, 100, 0, 1, 2, 1, 0, 0 }, silentFloor(), flatCurve());
constexpr NoiseValues vinyl = noiseRow ({ 0, 9, 9, 30, 100, 0, 1, 3, 1, 0, 0 }, silentFloor(), vinylCurve());
constexpr NoiseValues tape = noiseRow ({ 0, 9, 24, 30, 100, 1, 1, 2, 1, 0, 0 }, silentFloor(), flatCurve());
// This row and cassette bring measured floors and leave learn, the seventh setting, at 0; the four
// rows above set it to 1 and start from -160 in every band.
constexpr NoiseValues lp33 = noiseRow ({ 0, 9, 9, 30, 100, 0, 0, 3, 1, 0, 0 }, lp33Floor, vinylCurve());
constexpr NoiseValues cassette = noiseRow ({ 0, 9.03333f, 24, 30, 100, 0, 0, 3, 1, 0, 0 }, cassetteFloor, flatCurve());

const FactoryPreset noisePresets[] = {
    { "Clean", clean.data() }, { "Light Clean", lightClean.data() }, { "Vinyl", vinyl.data() },
    { "Tape", tape.data() },   { "LP33 Floor", lp33.data() },        { "Cassette Floor", cassette.data() },
};

// Takes the table by reference, so the count follows its rows and a plain pointer does not
// compile.
template <std::size_t n>
constexpr int countOf (const FactoryPreset (&)[n])
{
    return static_cast<int> (n);
}
} // namespace

const TsProductInfo theProductInfo {
    "Purlane 6",   suitePresets,  countOf (suitePresets), Param::Count,
    Param::Enable, &suiteVersion, plSuiteImporters,       importerCount (plSuiteImporters),
};

// The names and value counts also appear in the PlImport rules that convert to and from these
// sections, so a change here has to be made there too.
const SectionPresets plHumPresets { "Purlane 6 Hum", humFirst, humCount, humPresets, countOf (humPresets) };
const SectionPresets plClickPresets { "Purlane 6 Click", clickFirst, clickCount, clickPresets, countOf (clickPresets) };
const SectionPresets plNoisePresets { "Purlane 6 Noise", noiseFirst, noiseCount, noisePresets, countOf (noisePresets) };
const SectionPresets plGatePresets { "Purlane 6 Gate", gateFirst, gateCount, gatePresets, countOf (gatePresets) };
