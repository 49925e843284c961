// PL Noise 6 and PL Hum 6 beside the suite, as built libraries: a single product sounds exactly as the suite does
// with the same settings and its other modules off, its audio arrives when its latency says, and the five products
// run in one host process with their editors open, each with its own preferences and log.
#include "BuiltProducts.h"
#include "PluginHost.h"
#include "TestClip.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
juce::File vst3Of (const char* deliverable)
{
    return juce::File (PURLANE_PLUGIN_DIR).getChildFile ("VST3").getChildFile (juce::String (deliverable) + ".vst3");
}

bool isBuilt (const char* deliverable)
{
    for (const auto* p = builtProducts; p->deliverable != nullptr; ++p)
        if (juce::String (p->deliverable) == deliverable)
            return true;
    return false;
}

juce::File productFolder (const char* name)
{
    return juce::File::getSpecialLocation (juce::File::userApplicationDataDirectory)
        .getChildFile ("Tessoric")
        .getChildFile (name);
}

/// A single product, its settings as texts, and the suite's switches that leave only its module running.
struct SingleProduct
{
    const char* deliverable;
    std::vector<const char*> settings;
    std::vector<const char*> suiteOthersOff;
    std::vector<const char*> timing; // the module running, nearly transparent to white noise
};

void PrintTo (const SingleProduct& p, std::ostream* out)
{
    *out << p.deliverable;
}

std::vector<const char*> noiseSettings()
{
    // Amount, threshold and times away from the first preset, a floor of -70 dB in every band, no learning.
    std::vector<const char*> s = { "Noise learn=Off",   "Noise amount=18", "Noise thresh=6", "Noise attack=20",
                                   "Noise release=200", "Noise knee=1",    "PLNoise gain=-1" };
    static std::vector<std::string> floors;
    if (floors.empty())
        for (int band = 1; band <= 31; ++band)
            for (const char* side : { "L", "R" })
                floors.push_back ("Floor " + std::string (side) + " " + std::to_string (band) + "=-70");
    for (const auto& f : floors)
        s.push_back (f.c_str());
    return s;
}

const SingleProduct singleProducts[] = {
    { "PLNoise6",
      noiseSettings(),
      { "PLHum Enable=Off", "PLClick Enable=Off", "PLGate enable=Off" },
      { "Noise learn=Off", "Floor L 1=-90" } },
    { "PLHum6",
      { "Hum #harm=7", "Hum width=0.2", "Buzz enable=On", "Buzz width=30", "BW Lo Enable=On", "BW Lo Freq=6000",
        "BW Hi Enable=On", "BW Hi Freq=50" },
      { "PLClick Enable=Off", "PLNoise enable=Off", "PLGate enable=Off" },
      {} },
};

std::vector<SingleProduct> builtSingleProducts()
{
    std::vector<SingleProduct> built;
    for (const auto& p : singleProducts)
        if (isBuilt ("Purlane6") && isBuilt (p.deliverable))
            built.push_back (p);
    return built;
}

/// The lag, within ±maxLag samples, at which `out` best matches `in` (channel 0).
int bestLag (const juce::AudioBuffer<float>& in, const juce::AudioBuffer<float>& out, int maxLag)
{
    int best = 0;
    double bestSum = -1e300;
    const int n = std::min (in.getNumSamples(), out.getNumSamples());
    for (int lag = -maxLag; lag <= maxLag; ++lag)
    {
        double sum = 0.0;
        for (int i = maxLag; i < n - maxLag; ++i)
            sum += static_cast<double> (in.getSample (0, i)) * out.getSample (0, i + lag);
        if (sum > bestSum)
            bestSum = sum, best = lag;
    }
    return best;
}

class SingleProducts : public testing::TestWithParam<SingleProduct>
{
protected:
    std::unique_ptr<juce::AudioPluginInstance> load (const char* deliverable, double rate)
    {
        juce::String error;
        auto plugin = host.load (vst3Of (deliverable), error, rate);
        EXPECT_NE (plugin, nullptr) << error;
        if (plugin != nullptr && !setChannels (*plugin, 2))
            ADD_FAILURE() << deliverable << " refuses stereo";
        return plugin;
    }

    PluginHost host;
};
} // namespace

TEST_P (SingleProducts, SoundAsTheSuiteDoesWithTheSameSettingsSampleForSample)
{
    const auto& product = GetParam();
    const auto clip = makeDamagedClip (48000.0, 2, 3.0);
    auto single = load (product.deliverable, clip.rate);
    auto suite = load ("Purlane6", clip.rate);
    ASSERT_TRUE (single != nullptr && suite != nullptr);

    juce::String error;
    for (const char* setting : product.settings)
        ASSERT_TRUE (applySetting (*single, setting, error)) << error;
    for (const char* setting : product.suiteOthersOff)
        ASSERT_TRUE (applySetting (*suite, setting, error)) << error;
    // Every parameter of the product is the suite's parameter of the same name: give it the same value.
    for (auto* parameter : plainParameters (*single))
    {
        auto* same = findParameter (*suite, parameter->getName (64));
        ASSERT_NE (same, nullptr) << parameter->getName (64);
        same->setValueNotifyingHost (parameter->getValue());
    }

    prepare (*single, clip.rate, 512);
    prepare (*suite, clip.rate, 512);
    EXPECT_EQ (single->getLatencySamples(), suite->getLatencySamples());
    const auto a = process (*single, clip.audio, 512);
    const auto b = process (*suite, clip.audio, 512);
    ASSERT_EQ (a.getNumSamples(), b.getNumSamples());

    int differing = 0;
    double changed = 0.0;
    for (int c = 0; c < 2; ++c)
        for (int i = 0; i < a.getNumSamples(); ++i)
        {
            differing += a.getSample (c, i) != b.getSample (c, i) ? 1 : 0;
            changed =
                std::max (changed, std::fabs (static_cast<double> (a.getSample (c, i) - clip.audio.getSample (c, i))));
        }
    EXPECT_EQ (differing, 0);
    EXPECT_GT (changed, 1e-3) << "the module did restore something";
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

TEST (AllProducts, RunInOneHostWithTheirEditorsOpenAndKeepTheirPreferencesAndLogsApart)
{
    // Each product starts with a log level of its own, read from its own preferences.
    std::vector<std::pair<BuiltProduct, int>> products;
    int level = 1;
    for (const auto* p = builtProducts; p->deliverable != nullptr; ++p, ++level)
    {
        const auto folder = productFolder (p->name);
        folder.deleteRecursively();
        ASSERT_TRUE (folder.createDirectory());
        const auto prefs = folder.getChildFile (juce::String (p->name) + " Prefs.xml");
        ASSERT_TRUE (prefs.replaceWithText ("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<PROPERTIES>\n  "
                                            "<VALUE name=\"LogLevel\" val=\"" +
                                            juce::String (3 + level % 3) + "\"/>\n</PROPERTIES>\n"));
        products.emplace_back (*p, 3 + level % 3);
    }

    PluginHost host;
    std::vector<std::unique_ptr<juce::AudioPluginInstance>> plugins;
    std::vector<std::unique_ptr<juce::AudioProcessorEditor>> editors;
    const auto clip = makeDamagedClip (48000.0, 2, 1.0);
    for (const auto& [p, wanted] : products)
    {
        juce::String error;
        plugins.push_back (host.load (vst3Of (p.deliverable), error, clip.rate));
        ASSERT_NE (plugins.back(), nullptr) << p.deliverable << ": " << error;
        ASSERT_TRUE (setChannels (*plugins.back(), 2));
        prepare (*plugins.back(), clip.rate, 512);
        editors.emplace_back (plugins.back()->createEditor());
        ASSERT_NE (editors.back(), nullptr) << p.deliverable;
    }
    for (int round = 0; round < 3; ++round)
    {
        for (auto& plugin : plugins)
            (void)process (*plugin, clip.audio, 512);
        settle();
    }
    editors.clear();
    plugins.clear();
    settle();

    for (const auto& [p, wanted] : products)
    {
        const auto log = productFolder (p.name).getChildFile (juce::String (p.name) + " log.txt");
        ASSERT_TRUE (log.existsAsFile()) << log.getFullPathName();
        const auto text = log.loadFileAsString();
        EXPECT_TRUE (text.contains ("Log started at level " + juce::String (wanted))) << p.name;
        EXPECT_TRUE (text.contains ("product: " + juce::String (p.name) + " v6.09")) << p.name;
        for (const auto& [other, unused] : products)
        {
            if (juce::String (other.name) != p.name)
            {
                EXPECT_FALSE (text.contains ("product: " + juce::String (other.name) + " "))
                    << p.name << " has " << other.name;
            }
        }
    }
}
