#include "plugs/PL6/PlPresets.h"

#include "dsp/Param.h"
#include "framework/TsProductInfo.h"
#include "plugs/PL6/PlPresetImport.h"

#include <array>
#include <initializer_list>

namespace
{
template <std::size_t n>
using Values = std::array<float, n>;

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

constexpr SuiteValues suiteDefault = defaultValues();
constexpr SuiteValues suiteTapeClean = tapeCleanValues();
constexpr SuiteValues suiteVinylClean = vinylCleanValues();

const FactoryPreset suitePresets[] = {
    { "Default", suiteDefault.data() },
    { "Tape Clean", suiteTapeClean.data() },
    { "Vinyl Clean", suiteVinylClean.data() },
};

const TsVersionInfo suiteVersion { 609 };

// Sections: value k of a section is host parameter first + k.

constexpr int humFirst = Param::HumMon, humCount = Param::ClickModule - humFirst;
constexpr int clickFirst = Param::ClickMon, clickCount = Param::NoiseModule - clickFirst;
constexpr int noiseFirst = Param::NoiseMon, noiseCount = Param::GateModule - noiseFirst;
constexpr int gateFirst = Param::GateMon, gateCount = Param::Count - gateFirst;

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
constexpr Values<humCount> speechBand = humRow (0, 60, 0, 10, 1, 1, 100);

const FactoryPreset humPresets[] = {
    { "60 Hz Hum", hum60.data() },   { "50 Hz Hum", hum50.data() }, { "60 Hz Buzz", buzz60.data() },
    { "50 Hz Buzz", buzz50.data() }, { "Rumble", rumble.data() },   { "Speech Band", speechBand.data() },
};

constexpr Values<clickCount> vinylClean { 0, 1, 6, 1, 1, 24, 0, 9, 0, 0 };
constexpr Values<clickCount> vinylLightClean { 0, 1, 8, 1, 1, 30, 1, 9, 0, 0 };
constexpr Values<clickCount> vinylHardClean { 0, 1, 6, 1, 1, 20, 0, 6, 0, 0 };
constexpr Values<clickCount> clicks { 0, 1, 6, 1, 0, 24, 0, 9, 0, 0 };
constexpr Values<clickCount> crackle { 0, 0, 6, 1, 1, 24, 0, 9, 0, 0 };

const FactoryPreset clickPresets[] = {
    { "Vinyl Clean", vinylClean.data() },
    { "Vinyl Light Clean", vinylLightClean.data() },
    { "Vinyl Hard Clean", vinylHardClean.data() },
    { "Clicks", clicks.data() },
    { "Crackle", crackle.data() },
};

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
constexpr int scalesAt = Param::ThrScale - noiseFirst;

using NoiseValues = Values<noiseCount>;
using Floor = std::array<float, numFloorValues>;
using Curve = std::array<float, 4 * numScalePoints>;

constexpr Curve flatCurve()
{
    Curve c {};
    for (float& value : c)
        value = 1;
    return c;
}

constexpr Curve vinylCurve()
{
    Curve c = flatCurve();
    const float start[] = { 0, 0, 0, 0, 0.5f, 1, 1, 1, 1, 1, 1, 0.5f, 0.5f, 0.5f, 0.5f };
    for (std::size_t i = 0; i < std::size (start); ++i)
        c[i] = start[i];
    return c;
}

constexpr Floor silentFloor()
{
    Floor f {};
    for (float& value : f)
        value = -160;
    return f;
}

constexpr Floor lp33Floor {
    -53.8461f, -53.8461f, -55.3846f, -55.3846f, -55.3846f, -56.9231f, -56.9231f, -56.9231f, -58.4615f,
    -60.0f,    -63.328f,  -68.4592f, -72.5796f, -77.3157f, -78.8499f, -81.0421f, -84.3407f, -84.4497f,
    -85.3195f, -87.6654f, -88.1186f, -89.0442f, -90.3027f, -90.4077f, -91.2877f, -92.0344f, -92.8408f,
    -93.6485f, -96.9138f, -98.8403f, -101.036f, -53.8461f, -53.8461f, -55.3846f, -55.3846f, -55.3846f,
    -55.3846f, -56.9231f, -56.9231f, -56.9231f, -56.9231f, -60.828f,  -64.9617f, -68.5453f, -73.1458f,
    -77.5174f, -81.1813f, -82.4925f, -83.8137f, -85.3649f, -86.8983f, -87.9624f, -89.5449f, -89.6645f,
    -90.9217f, -91.11f,   -92.6215f, -94.3366f, -94.2328f, -96.1836f, -99.544f,  -101.411f,
};

constexpr Floor cassetteFloor {
    -54.7052f, -54.7685f, -54.8695f, -55.0f,    -55.2383f, -55.5997f, -56.2178f, -57.1945f, -58.7365f,
    -60.8818f, -63.3822f, -65.6731f, -67.3571f, -69.0527f, -71.4888f, -73.1648f, -73.7157f, -75.5287f,
    -77.3166f, -77.4572f, -79.0813f, -80.1078f, -79.8418f, -79.3932f, -79.2904f, -79.2947f, -78.1896f,
    -76.4341f, -75.6269f, -76.3953f, -78.2901f, -54.4805f, -54.4828f, -54.4882f, -54.495f,  -54.5507f,
    -54.6485f, -54.9483f, -55.5641f, -56.7995f, -59.0171f, -62.2201f, -65.0669f, -67.7153f, -70.3087f,
    -71.828f,  -73.2366f, -75.0152f, -76.5611f, -77.1698f, -79.0331f, -79.4753f, -79.8582f, -79.7853f,
    -79.1103f, -80.0122f, -79.5924f, -79.4774f, -78.2189f, -78.2582f, -77.1938f, -79.7671f,
};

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

static_assert (scalesAt + 4 * numScalePoints == noiseCount);

constexpr NoiseValues clean = noiseRow ({ 0, 9, 24, 30, 100, 0, 1, 2, 1, 0, 0 }, silentFloor(), flatCurve());
constexpr NoiseValues lightClean = noiseRow ({ 0, 9, 9, 30, 100, 0, 1, 2, 1, 0, 0 }, silentFloor(), flatCurve());
constexpr NoiseValues vinyl = noiseRow ({ 0, 9, 9, 30, 100, 0, 1, 3, 1, 0, 0 }, silentFloor(), vinylCurve());
constexpr NoiseValues tape = noiseRow ({ 0, 9, 24, 30, 100, 1, 1, 2, 1, 0, 0 }, silentFloor(), flatCurve());
constexpr NoiseValues lp33 = noiseRow ({ 0, 9, 9, 30, 100, 0, 0, 3, 1, 0, 0 }, lp33Floor, vinylCurve());
constexpr NoiseValues cassette = noiseRow ({ 0, 9.03333f, 24, 30, 100, 0, 0, 3, 1, 0, 0 }, cassetteFloor, flatCurve());

const FactoryPreset noisePresets[] = {
    { "Clean", clean.data() }, { "Light Clean", lightClean.data() }, { "Vinyl", vinyl.data() },
    { "Tape", tape.data() },   { "LP33 Floor", lp33.data() },        { "Cassette Floor", cassette.data() },
};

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

const SectionPresets plHumPresets { "Purlane 6 Hum", humFirst, humCount, humPresets, countOf (humPresets) };
const SectionPresets plClickPresets { "Purlane 6 Click", clickFirst, clickCount, clickPresets, countOf (clickPresets) };
const SectionPresets plNoisePresets { "Purlane 6 Noise", noiseFirst, noiseCount, noisePresets, countOf (noisePresets) };
const SectionPresets plGatePresets { "Purlane 6 Gate", gateFirst, gateCount, gatePresets, countOf (gatePresets) };
