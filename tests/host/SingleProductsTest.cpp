// PL Noise 6 and PL Hum 6 as built libraries: what a host sees of them at first, and their audio arriving when
// their latency says.
#include "BuiltLibraries.h"
#include "TestClip.h"

#include <gtest/gtest.h>

#include <cmath>
#include <tuple>

namespace
{
/// A single product: what a host sees of it at first (the parameters' count, some names and the first preset's
/// values as texts, the latency at 48 kHz), and the settings that run its module nearly transparently to white
/// noise, to time its audio by.
struct SingleProduct
{
    const char* deliverable;
    int numParams;
    std::vector<std::tuple<int, const char*, const char*>> shown;
    int latency;
    std::vector<const char*> timing;
};

void PrintTo (const SingleProduct& p, std::ostream* out)
{
    *out << p.deliverable;
}

const SingleProduct singleProducts[] = {
    { "PLNoise6",
      118,
      { { 0, "PLNoise enable", "On" },
        { 2, "Noise thresh", "9.0 dB" },
        { 3, "Noise amount", "24.0 dB" },
        { 6, "Noise knee", "Soft" },
        { 7, "Noise learn", "On" },
        { 11, "PLNoise mon gain", "0.0 dB" },
        { 12, "Floor L 1", "-160.0 dB" },
        { 73, "Floor R 31", "-160.0 dB" },
        { 74, "ThrScale 1", "1.000 x" },
        { 117, "RelScale 11", "1.000 x" } },
      640,
      { "Noise learn=Off", "Floor L 1=-90" } },
    { "PLHum6",
      15,
      { { 0, "PLHum Enable", "On" },
        { 2, "Hum enable", "On" },
        { 3, "Hum freq", "60.000 Hz" },
        { 4, "Hum #harm", "5" },
        { 5, "Hum width", "0.100 oct" },
        { 8, "Buzz width", "40.0 Hz" },
        { 10, "BW Lo Freq", "8000 Hz" },
        { 12, "BW Hi Freq", "40 Hz" },
        { 14, "PLHum mon gain", "0.0 dB" } },
      0,
      {} },
};

std::vector<SingleProduct> builtSingleProducts()
{
    std::vector<SingleProduct> built;
    for (const auto& p : singleProducts)
        if (isBuilt (p.deliverable))
            built.push_back (p);
    return built;
}

class SingleProducts : public testing::TestWithParam<SingleProduct>
{
protected:
    std::unique_ptr<juce::AudioPluginInstance> load (const char* deliverable, double rate)
    {
        return loadInStereo (host, anyLibraryOf (*builtProduct (deliverable)), rate);
    }

    PluginHost host;
};
} // namespace

TEST_P (SingleProducts, ShowTheirWindowWithTheFirstPresetsValuesAndLatency)
{
    const auto& product = GetParam();
    auto single = load (product.deliverable, 48000.0);
    ASSERT_NE (single, nullptr);
    prepare (*single, 48000.0, 512);
    const auto parameters = plainParameters (*single);
    ASSERT_EQ (static_cast<int> (parameters.size()), product.numParams);
    const bool vst3 = isBuiltAs (product.deliverable, "VST3");
    for (const auto& [index, name, text] : product.shown)
    {
        auto* parameter = parameters[static_cast<std::size_t> (index)];
        EXPECT_EQ (parameter->getName (64), name) << index;
        const auto shown = [parameter] (float value)
        { return (parameter->getText (value, 64) + " " + parameter->getLabel()).trim(); };
        if (vst3)
        {
            EXPECT_EQ (shown (parameter->getValue()), text) << name;
            EXPECT_EQ (shown (parameter->getDefaultValue()), text) << name;
        }
        else // JUCE's VST2 hosting knows no defaults and has the text of the current value only
        {
            EXPECT_EQ ((parameter->getCurrentValueAsText() + " " + parameter->getLabel()).trim(), text) << name;
        }
    }
    EXPECT_EQ (single->getLatencySamples(), product.latency);
}

TEST_P (SingleProducts, DelayTheirAudioByTheLatencyTheyReport)
{
    const auto& product = GetParam();
    for (const double rate : { 44100.0, 48000.0, 96000.0 })
    {
        juce::AudioBuffer<float> noise (2, static_cast<int> (rate));
        juce::Random random (6);
        for (int c = 0; c < 2; ++c)
            for (int i = 0; i < noise.getNumSamples(); ++i)
                noise.setSample (c, i, 0.2f * (random.nextFloat() - 0.5f));
        auto single = load (product.deliverable, rate);
        ASSERT_NE (single, nullptr);
        juce::String error;
        for (const char* setting : product.timing)
            ASSERT_TRUE (applySetting (*single, setting, error)) << error;
        prepare (*single, rate, 512);

        // process() shifts the output back by the reported latency; what is left is the error in it.
        const auto out = process (*single, noise, 512);
        EXPECT_EQ (bestLag (noise, out, 1500), 0)
            << product.deliverable << " at " << rate << " Hz reports " << single->getLatencySamples();
    }
}

INSTANTIATE_TEST_SUITE_P (Built, SingleProducts, testing::ValuesIn (builtSingleProducts()),
                          [] (const testing::TestParamInfo<SingleProduct>& info)
                          { return std::string (info.param.deliverable); });
GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST (SingleProducts);
