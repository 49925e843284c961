// PL Click 6 and PL Gate 6 as built libraries, in both formats: their parameters in order, the first factory
// preset as the defaults, every factory preset sounding as the suite does with the same settings, and the audio
// arriving when the reported latency says, the click product's also with its module off.
#include "BuiltLibraries.h"
#include "TestClip.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
// The texts serve two ways: apply() writes them into a plug-in and shows() compares them with what
// a fresh plug-in displays. Both walk the list by the index of ProductRow::names without a bounds
// check, so it needs an entry for every name there.
struct Preset
{
    const char* name;
    std::vector<const char*> settings; // one per host parameter, in host order
};

// What the three tests need to know of one product. The order of `names` is checked against the
// host's by index, and presets[0] has to be the one that a new instance starts with.
struct ProductRow
{
    const char* deliverable;
    std::vector<const char*> names;
    std::vector<Preset> presets;
    // Applied to the suite before the product's values are copied over, so that only the module
    // under test shapes the suite's sound.
    std::vector<const char*> suiteOthersOff;
    const char* moduleSwitch;
};

const ProductRow rows[] = {
    { "PLClick6",
      { "PLClick Enable", "PLClick mon", "Click enable", "Click thresh", "Click time", "Crack enable", "Crack thresh",
        "Onset bypass", "Onset thresh", "PLClick gain", "PLClick mon gain" },
      {
          { "Vinyl Clean", { "On", "Off", "On", "6", "1", "On", "24", "Off", "9", "0", "0" } },
          { "Vinyl Light Clean", { "On", "Off", "On", "8", "1", "On", "30", "On", "9", "0", "0" } },
          { "Vinyl Hard Clean", { "On", "Off", "On", "6", "1", "On", "20", "Off", "6", "0", "0" } },
          { "Clicks", { "On", "Off", "On", "6", "1", "Off", "24", "Off", "9", "0", "0" } },
          { "Crackle", { "On", "Off", "Off", "6", "1", "On", "24", "Off", "9", "0", "0" } },
      },
      { "Enable=On", "PLHum Enable=Off", "PLNoise enable=Off", "PLGate enable=Off" },
      "PLClick Enable" },
    { "PLGate6",
      { "PLGate enable", "PLGate mon", "Gate thresh", "Gate ratio", "Gate att", "Gate rel", "Gate look", "Gate knee",
        "PLGate gain", "PLGate mon gain" },
      {
          { "Fast Gate", { "On", "Off", "-40", "1:50.0", "0.1", "30", "2 ms", "Soft", "0", "0" } },
          { "Slow Rel Gate", { "On", "Off", "-40", "1:50.0", "0.1", "300", "2 ms", "Soft", "0", "0" } },
          { "Medium Gate", { "On", "Off", "-18", "1:4.0", "2", "80", "5 ms", "Medium", "0", "0" } },
          { "Mild Gate", { "On", "Off", "-24", "1:2.0", "5", "75", "5 ms", "Medium", "0", "0" } },
      },
      { "Enable=On", "PLHum Enable=Off", "PLClick Enable=Off", "PLNoise enable=Off" },
      "PLGate enable" },
};

struct Case
{
    // Points into `rows`, which lives as long as the program, so copies of a Case stay valid.
    const ProductRow* row;
    const char* format;
};

void PrintTo (const Case& c, std::ostream* out)
{
    *out << c.row->deliverable << " " << c.format;
}

// A product is listed in a format only if the suite is built in that format too, because the sound
// test loads both alike. With neither built the list is empty.
std::vector<Case> cases()
{
    std::vector<Case> all;
    for (const auto& row : rows)
        for (const char* format : { "VST3", "VST2" })
            if (isBuiltAs (row.deliverable, format) && isBuiltAs ("Purlane6", format))
                all.push_back ({ &row, format });
    return all;
}

/// Smooth noise: neither click detector takes it for damage, and the gate at its presets stays open for it.
juce::AudioBuffer<float> smoothNoise (double rate)
{
    juce::AudioBuffer<float> noise (2, static_cast<int> (rate));
    // The fixed seed gives the same noise on every run, so a failure can be repeated.
    juce::Random random (11);
    for (int c = 0; c < 2; ++c)
    {
        float y = 0.0f;
        // A one-pole low-pass: each step adds at most 0.05 either way and keeps 0.995 of the last
        // value, so the level settles near 0.29 RMS and can never pass 0.05 / 0.005 = 10.
        for (int i = 0; i < noise.getNumSamples(); ++i)
            noise.setSample (c, i, y = 0.995f * y + 0.1f * (random.nextFloat() - 0.5f));
    }
    return noise;
}

/// Whether the parameter shows `setting`: the same word, or the same number as far as its digits go.
bool shows (juce::AudioProcessorParameter& p, const juce::String& setting)
{
    const auto text = p.getCurrentValueAsText().trim();
    if (text.equalsIgnoreCase (setting))
        return true;
    // Words and forms such as "1:50.0" or "2 ms" must match as text above. Read as numbers, words
    // would become 0 and could agree with a parameter that shows 0.
    if (setting.retainCharacters ("+-0123456789.") != setting)
        return false;
    const auto number = text.upToFirstOccurrenceOf (" ", false, false);
    const int decimals = number.containsChar ('.') ? number.fromFirstOccurrenceOf (".", false, false).length() : 0;
    // Allows half a unit of the last digit shown: "-40.0 dB" has one decimal, so -40 passes within
    // 0.05. The 1e-9 absorbs floating-point error at the edge of that range.
    return std::fabs (number.getDoubleValue() - setting.getDoubleValue()) <= 0.5 * std::pow (10.0, -decimals) + 1e-9;
}

// GoogleTest builds a new fixture for each test, so each has its own host, and the plug-ins held
// in a test's body are gone before that host is destroyed.
class ClickGateProducts : public testing::TestWithParam<Case>
{
protected:
    std::unique_ptr<juce::AudioPluginInstance> load (const char* deliverable, double rate = 48000.0)
    {
        // The format comes from the test's parameter, so a product and the suite loaded in one
        // test are always of the same format.
        return loadInStereo (host, libraryOf (deliverable, GetParam().format), rate);
    }

    void apply (juce::AudioPluginInstance& plugin, const Preset& preset)
    {
        const auto& row = *GetParam().row;
        for (std::size_t i = 0; i < row.names.size(); ++i)
        {
            juce::String error;
            // Builds texts such as "Gate ratio=1:50.0". EXPECT rather than ASSERT lets the loop go
            // on, so one run reports every setting that is refused.
            EXPECT_TRUE (applySetting (plugin, juce::String (row.names[i]) + "=" + preset.settings[i], error))
                << preset.name << ": " << error;
        }
    }

    PluginHost host;
};
} // namespace

TEST_P (ClickGateProducts, ShowTheirParametersInOrderWithTheFirstPresetAsDefaults)
{
    const auto& row = *GetParam().row;
    auto fresh = load (row.deliverable);
    ASSERT_NE (fresh, nullptr);
    const auto params = plainParameters (*fresh);
    // Has to stop the test on a mismatch, since the loops below index the names and settings by
    // the parameter's position.
    ASSERT_EQ (params.size(), row.names.size());
    for (std::size_t i = 0; i < params.size(); ++i)
        EXPECT_EQ (params[i]->getName (64), row.names[i]);

    // A new instance shows the first preset's settings, and they are its defaults.
    const bool vst3 = juce::String (GetParam().format) == "VST3";
    for (std::size_t i = 0; i < params.size(); ++i)
    {
        EXPECT_TRUE (shows (*params[i], row.presets[0].settings[i]))
            << row.names[i] << " shows " << params[i]->getCurrentValueAsText();
        if (vst3) // JUCE's VST2 hosting knows no defaults
        {
            // Compares the normalised values exactly, which is stricter than the text check above,
            // where rounding could hide a small difference.
            EXPECT_EQ (params[i]->getDefaultValue(), params[i]->getValue()) << row.names[i];
        }
    }
}

TEST_P (ClickGateProducts, EveryFactoryPresetSoundsAsTheSuiteWithTheSameSettings)
{
    const auto& row = *GetParam().row;
    const auto clip = makeDamagedClip (48000.0, 2, 1.5);
    for (const auto& preset : row.presets)
    {
        // New instances for each preset, so neither settings nor audio left in a detector or an
        // envelope carry over from the one before.
        auto single = load (row.deliverable, clip.rate);
        auto suite = load ("Purlane6", clip.rate);
        ASSERT_TRUE (single != nullptr && suite != nullptr);
        apply (*single, preset);
        juce::String error;
        for (const char* setting : row.suiteOthersOff)
            ASSERT_TRUE (applySetting (*suite, setting, error)) << error;
        // Takes the values from the product itself rather than from the preset's texts, so both
        // run on the same ones. The macro is needed because a fatal failure inside a helper ends
        // only the helper, not the test.
        ASSERT_NO_FATAL_FAILURE (setLike (*suite, *single));
        prepare (*single, clip.rate, 512);
        prepare (*suite, clip.rate, 512);
        // process() shifts each output by the latency its own plug-in reports, so a disagreement
        // in latency is checked here in its own right.
        EXPECT_EQ (single->getLatencySamples(), suite->getLatencySamples()) << preset.name;
        const auto a = process (*single, clip.audio, 512), b = process (*suite, clip.audio, 512);
        // Samples must be equal to the bit, with no tolerance. Counting them gives one message per
        // preset instead of one for every sample.
        int differing = 0;
        for (int c = 0; c < 2; ++c)
            for (int i = 0; i < a.getNumSamples(); ++i)
                differing += a.getSample (c, i) != b.getSample (c, i) ? 1 : 0;
        EXPECT_EQ (differing, 0) << preset.name;
    }
}

TEST_P (ClickGateProducts, DelayTheirAudioByTheLatencyTheyReportAlsoWithTheModuleOff)
{
    const auto& row = *GetParam().row;
    // Latency is counted in samples, so a delay fixed in milliseconds differs between rates: 2 ms
    // is 96 samples at 48 kHz and 192 at 96 kHz.
    for (const double rate : { 44100.0, 48000.0, 96000.0 })
        for (const char* module : { "On", "Off" })
        {
            const auto noise = smoothNoise (rate);
            auto single = load (row.deliverable, rate);
            ASSERT_NE (single, nullptr);
            juce::String error;
            // Set before prepare(), so the plug-in is prepared with the module already in the
            // state being timed.
            ASSERT_TRUE (applySetting (*single, juce::String (row.moduleSwitch) + "=" + module, error)) << error;
            prepare (*single, rate, 512);

            // process() shifts the output back by the reported latency; what is left is the error in it.
            const auto out = process (*single, noise, 512);
            EXPECT_EQ (bestLag (noise, out, 1500), 0) << row.deliverable << " module " << module << " at " << rate
                                                      << " Hz reports " << single->getLatencySamples();
        }
}

// Names the instances like "PLClick6_VST3". GoogleTest accepts only letters, digits and
// underscores here and needs each name to be unique, which binds the deliverable names in `rows`.
INSTANTIATE_TEST_SUITE_P (Built, ClickGateProducts, testing::ValuesIn (cases()),
                          [] (const testing::TestParamInfo<Case>& info)
                          { return std::string (info.param.row->deliverable) + "_" + info.param.format; });
// Without this, GoogleTest reports a failure when cases() is empty, as in a build that leaves
// these products or the suite out.
GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST (ClickGateProducts);
