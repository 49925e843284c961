// The built plug-in libraries, loaded as a workstation loads them: what hosts see of each product, in both formats.
#include "BuiltLibraries.h"
#include "TestClip.h"
#include "platform/vst2/pluginterfaces/vst2.x/aeffect.h"

#include "tests/support/DelaySettings.h"
#include "tests/support/Environment.h"
#include "tests/support/MeasuredDelay.h"
#include <pluginterfaces/vst/ivstaudioprocessor.h>

#include <gtest/gtest.h>

#include <cmath>

#include <cstdlib>
#include <thread>

namespace
{
/// How many host parameters each product shows: the suite all of the container's, the others their window.
int expectedParameterCount (const std::string& deliverable)
{
    const std::pair<const char*, int> counts[] = {
        { "Purlane6", 157 }, { "PLNoise6", 118 }, { "PLClick6", 11 }, { "PLHum6", 15 }, { "PLGate6", 10 },
    };
    for (const auto& [name, count] : counts)
        if (deliverable == name)
            return count;
    return -1;
}

template <std::size_t n>
juce::StringArray settingsOf (const char* const (&settings)[n])
{
    return juce::StringArray (settings, static_cast<int> (n));
}

/// Applies the settings as far as the product has the parameters (a product without a module has none of its
/// own), through the hosted instance's own parameters.
void applySettings (juce::AudioPluginInstance& plugin, const juce::StringArray& settings)
{
    juce::String error;
    for (const auto& setting : settings)
        applySetting (plugin, setting, error);
}

struct Library
{
    BuiltProduct product;
    const char* format; // "VST3" or "VST2"

    juce::File file() const { return libraryOf (product.deliverable, format); }
};

void PrintTo (const Library& library, std::ostream* out)
{
    *out << library.product.deliverable << " " << library.format;
}

std::vector<Library> libraries()
{
    std::vector<Library> all;
    for (const auto* p = builtProducts; p->deliverable != nullptr; ++p)
        for (const char* format : formatsOf (*p))
            all.push_back ({ *p, format });
    return all;
}

int fourCC (const char* code)
{
    return (code[0] << 24) | (code[1] << 16) | (code[2] << 8) | code[3];
}

/// What a command prints on its standard output and error.
std::string run (const juce::StringArray& command)
{
    juce::ChildProcess process;
    if (!process.start (command))
        return "cannot start " + command.joinIntoString (" ").toStdString();
    return process.readAllProcessOutput().toStdString();
}

/// The value of attribute `name` in the first element `tag` of an XML text, or "(none)".
std::string attribute (const std::string& xml, const std::string& tag, const std::string& name)
{
    const auto element = juce::parseXML (juce::String (xml)
                                             .fromFirstOccurrenceOf ("<" + juce::String (tag), true, false)
                                             .upToFirstOccurrenceOf (">", true, false) +
                                         "</" + juce::String (tag) + ">");
    return element != nullptr && element->hasAttribute (name) ? element->getStringAttribute (name).toStdString()
                                                              : "(none)";
}

class Products : public testing::TestWithParam<Library>
{
protected:
    static void SetUpTestSuite() { host = std::make_unique<PluginHost>(); }
    static void TearDownTestSuite() { host.reset(); }

    std::unique_ptr<juce::AudioPluginInstance> load (double rate = 48000.0)
    {
        juce::String error;
        auto plugin = host->load (GetParam().file(), error, rate);
        EXPECT_NE (plugin, nullptr) << error;
        return plugin;
    }

    static std::unique_ptr<PluginHost> host;
};

std::unique_ptr<PluginHost> Products::host;
} // namespace

TEST_P (Products, ShowTheirIdentityToHosts)
{
    const auto& library = GetParam();
    juce::String error;
    const auto id = host->identity (library.file(), error);
    ASSERT_TRUE (error.isEmpty()) << error;
    EXPECT_EQ (id.name, library.product.name);
    EXPECT_EQ (id.manufacturer, "Tessoric");
    if (juce::String (library.format) == "VST3")
    {
        EXPECT_EQ (id.category, "Fx|Restoration");
        EXPECT_EQ (id.version, "6.09");
    }
    else
        EXPECT_EQ (id.uid, fourCC (library.product.code));
}

TEST_P (Products, ShowTheirParametersAndTheBypass)
{
    auto plugin = load();
    ASSERT_NE (plugin, nullptr);
    EXPECT_EQ (static_cast<int> (plainParameters (*plugin).size()),
               expectedParameterCount (GetParam().product.deliverable));
    ASSERT_NE (plugin->getBypassParameter(), nullptr);
    EXPECT_TRUE (setChannels (*plugin, 1));
    EXPECT_TRUE (setChannels (*plugin, 2));
}

TEST_P (Products, KeepTheirStateAcrossAChangeOfRateAndLayout)
{
    const auto faults = stateRoundTripFaults (*host, GetParam().file());
    EXPECT_TRUE (faults.isEmpty()) << faults.joinIntoString ("\n");
}

TEST_P (Products, WhenBypassedPassTheClipInTimeAndUnchanged)
{
    const auto clip = makeDamagedClip (44100.0, 2, 2.0);
    auto plugin = load (clip.rate);
    ASSERT_NE (plugin, nullptr);
    ASSERT_TRUE (setChannels (*plugin, 2));
    plugin->getBypassParameter()->setValueNotifyingHost (1.0f);
    prepare (*plugin, clip.rate, 441);
    const auto out = process (*plugin, clip.audio, 441);

    // The first 50 ms allow for the switch's crossfade.
    double largest = 0.0;
    for (int c = 0; c < 2; ++c)
        for (int i = static_cast<int> (0.05 * clip.rate); i < out.getNumSamples(); ++i)
            largest = std::max (largest,
                                std::fabs (static_cast<double> (out.getSample (c, i) - clip.audio.getSample (c, i))));
    EXPECT_LT (largest, 1e-5) << "latency reported: " << plugin->getLatencySamples();
}

TEST_P (Products, KeepTheirPreferencesAndLogInTheUsersFolder)
{
    const juce::String name (GetParam().product.name);
    const auto folder = juce::File::getSpecialLocation (juce::File::userApplicationDataDirectory)
                            .getChildFile ("Tessoric")
                            .getChildFile (name);
    const auto prefs = folder.getChildFile (name + " Prefs.xml"), log = folder.getChildFile (name + " log.txt");
    folder.createDirectory();
    log.deleteFile();
    ASSERT_TRUE (prefs.replaceWithText ("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                                        "<PROPERTIES>\n  <VALUE name=\"LogLevel\" val=\"3\"/>\n</PROPERTIES>\n"));
    {
        auto plugin = load();
        ASSERT_NE (plugin, nullptr);
        prepare (*plugin, 44100.0, 512);
    }
    EXPECT_TRUE (log.loadFileAsString().contains ("Log started at level 3")) << log.getFullPathName();
    EXPECT_TRUE (log.loadFileAsString().contains ("prepareToPlay"));
    EXPECT_TRUE (prefs.loadFileAsString().contains ("LogLevel"));
    prefs.deleteFile();
}

TEST_P (Products, PassASineInTimeWithEveryModuleSwitchedOn)
{
    // Every switch that adds latency, as far as the product has it; the rest stay as the first preset has them,
    // but for the two that change a steady tone: the hum notches (their phase at 1 kHz) and noise learning.
    const juce::StringArray switches { "Enable=On",       "PLHum Enable=On",   "PLClick Enable=On", "Click enable=On",
                                       "Crack enable=On", "PLNoise enable=On", "PLGate enable=On",  "Gate look=5 ms",
                                       "Hum enable=Off",  "Noise learn=Off" };
    constexpr double rate = 48000.0;
    juce::AudioBuffer<float> in (2, static_cast<int> (rate));
    for (int c = 0; c < 2; ++c)
        for (int i = 0; i < in.getNumSamples(); ++i)
            in.setSample (c, i, static_cast<float> (0.1 * std::sin (6.283185307179586 * 1000.0 * i / rate)));

    auto plugin = load (rate);
    ASSERT_NE (plugin, nullptr);
    applySettings (*plugin, switches);
    prepare (*plugin, rate, 512);
    const auto out = process (*plugin, in, 512);

    // One sample out of time leaves -17 dB of a 1 kHz tone.
    double error = 0.0, signal = 0.0;
    for (int c = 0; c < 2; ++c)
        for (int i = in.getNumSamples() / 4; i < in.getNumSamples(); ++i)
        {
            const double d = out.getSample (c, i) - in.getSample (c, i);
            error += d * d, signal += in.getSample (c, i) * in.getSample (c, i);
        }
    EXPECT_LT (10.0 * std::log10 (error / signal + 1e-30), -30.0)
        << "latency reported: " << plugin->getLatencySamples();
}

TEST_P (Products, AreStereoEffectsToArdoursScanner)
{
    const auto& library = GetParam();
    const bool vst3 = juce::String (library.format) == "VST3";
    if (juce::File::getSeparatorChar() == '\\')
        GTEST_SKIP() << "Ardour's scanners are Linux programs";
    // Looked for when the test runs: CI installs the scanners after it has configured the build.
    std::string scanner;
    for (const char* folder : { "/usr/lib/ardour8", "/usr/lib/ardour7" })
        if (const auto file = juce::File (folder).getChildFile (vst3 ? "ardour-vst3-scanner" : "ardour-vst-scanner");
            scanner.empty() && file.existsAsFile())
            scanner = file.getFullPathName().toStdString();
    if (scanner.empty())
        GTEST_SKIP() << "Ardour's scanners are not installed";

    const auto folder = juce::File (scanner).getParentDirectory().getFullPathName();
    // A cache folder of its own: scanners run side by side race to create a shared one, and the loser gives up.
    const juce::TemporaryFile cache;
    cache.getFile().createDirectory();
    const auto output =
        run ({ "/usr/bin/env", "LD_LIBRARY_PATH=" + folder, "XDG_CACHE_HOME=" + cache.getFile().getFullPathName(),
               scanner, "-f", "-v", library.file().getFullPathName() });
    cache.getFile().deleteRecursively();
    const auto tag = vst3 ? "VST3Info" : "VST2Info";
    EXPECT_EQ (attribute (output, tag, "name"), library.product.name) << output;
    EXPECT_EQ (attribute (output, tag, vst3 ? "vendor" : "creator"), "Tessoric");
    EXPECT_EQ (attribute (output, tag, "n_inputs"), "2");
    EXPECT_EQ (attribute (output, tag, "n_outputs"), "2");
    if (vst3)
    {
        EXPECT_EQ (attribute (output, tag, "category"), "Fx|Restoration");
        EXPECT_EQ (attribute (output, tag, "version"), "6.09");
    }
    else
    {
        EXPECT_EQ (attribute (output, tag, "id"), std::to_string (fourCC (library.product.code)));
        EXPECT_EQ (attribute (output, tag, "is_instrument"), "0");
    }
}

TEST_P (Products, RestoreAsTheSuiteDoesWithTheSameSettings)
{
    const auto& library = GetParam();
    if (std::string (library.product.deliverable) == "Purlane6")
        GTEST_SKIP() << "the suite itself";
    if (!isBuiltAs ("Purlane6", library.format))
        GTEST_SKIP() << "no suite in this format in this build";
    const Library suiteLibrary { *builtProduct ("Purlane6"), library.format };

    const auto clip = makeDamagedClip (48000.0, 2, 2.0);
    juce::String error;
    auto single = host->load (library.file(), error, clip.rate);
    auto suite = host->load (suiteLibrary.file(), error, clip.rate);
    ASSERT_TRUE (single != nullptr && suite != nullptr) << error;

    // The product's own module on and at work, the suite's others off; then every value of the window alike.
    for (const char* module : { "PLHum Enable", "PLClick Enable", "PLNoise enable", "PLGate enable" })
    {
        auto* mine = findParameter (*single, module);
        if (mine != nullptr)
            mine->setValueNotifyingHost (1.0f);
        findParameter (*suite, module)->setValueNotifyingHost (mine != nullptr ? 1.0f : 0.0f);
    }
    juce::StringArray atWork { "Hum enable=On", "Hum #harm=5", "Click enable=On", "Crack enable=On",
                               "Gate thresh=-20 dB" };
    for (int band = 1; band <= 31; ++band)
        atWork.add ("Floor L " + juce::String (band) + "=-70"), atWork.add ("Floor R " + juce::String (band) + "=-70");
    applySettings (*single, atWork);
    ASSERT_NO_FATAL_FAILURE (setLike (*suite, *single));
    prepare (*single, clip.rate, 512);
    prepare (*suite, clip.rate, 512);
    const auto a = process (*single, clip.audio, 512), b = process (*suite, clip.audio, 512);
    double largest = 0.0, changed = 0.0;
    for (int c = 0; c < 2; ++c)
        for (int i = 0; i < a.getNumSamples(); ++i)
        {
            largest = std::max (largest, std::fabs (static_cast<double> (a.getSample (c, i) - b.getSample (c, i))));
            changed =
                std::max (changed, std::fabs (static_cast<double> (a.getSample (c, i) - clip.audio.getSample (c, i))));
        }
    EXPECT_EQ (largest, 0.0) << "latency " << single->getLatencySamples() << " and " << suite->getLatencySamples();
    EXPECT_GT (changed, 0.01) << "the module left the clip as it was";
}

namespace
{
/// The latency that a host reads from the plug-in itself, without its message loop: a VST2 effect's own record, a
/// VST3 component's answer. (JUCE's hosting learns it only when the plug-in's restart message arrives.)
int latencyAsked (juce::AudioPluginInstance& plugin)
{
    struct Reader : juce::ExtensionsVisitor
    {
        void visitVSTClient (const VSTClient& client) override { delay = client.getAEffectPtr()->initialDelay; }
        void visitVST3Client (const VST3Client& client) override
        {
            Steinberg::Vst::IAudioProcessor* processor = nullptr;
            if (client.getIComponentPtr()->queryInterface (Steinberg::Vst::IAudioProcessor::iid,
                                                           reinterpret_cast<void**> (&processor)) ==
                Steinberg::kResultOk)
            {
                delay = static_cast<int> (processor->getLatencySamples());
                processor->release();
            }
        }
        int delay = -1;
    } reader;
    plugin.getExtensions (reader);
    return reader.delay;
}
} // namespace

TEST_P (Products, TellTheHostTheDelaySetThroughItsParametersAndRestored)
{
    const bool vst3 = juce::String (GetParam().format) == "VST3";
    auto plugin = load();
    ASSERT_NE (plugin, nullptr);
    ASSERT_TRUE (setChannels (*plugin, 2));
    prepare (*plugin, 48000.0, 512);
    // Under Wine this host does not run the plug-in's own message queue (its windows fail here too), so what the
    // plug-in tells from there never arrives; what it answers itself, and what a VST2 set-value or a restore
    // tells before it returns, is checked all the same.
    const bool pluginMessagesArrive = juce::File::getSeparatorChar() != '\\';

    // As while audio runs: a VST3 host hands the values over inside its next block, after which the plug-in's own
    // answer is right at once and the host's value follows the next time that the host prepares it on its UI thread
    // (this host offers a VST3 plug-in no loop of its own to tell it sooner); a VST2 host's control
    // thread sets them itself and is told before the set-value returns. Returns the delay measured after them.
    const auto setAsTheHost = [&] (const juce::StringArray& settings)
    {
        int heldAsSet = -1;
        if (vst3)
            applySettings (*plugin, settings);
        else
            std::thread (
                [&]
                {
                    applySettings (*plugin, settings);
                    heldAsSet = plugin->getLatencySamples();
                })
                .join();
        juce::AudioBuffer<float> block (2, 512);
        block.clear();
        juce::MidiBuffer midi;
        plugin->processBlock (block, midi);
        const int askedAtOnce = latencyAsked (*plugin);
        const int delay = measuredDelay (*plugin);
        EXPECT_EQ (askedAtOnce, delay) << "the plug-in's own answer as the block returns";
        if (vst3)
        {
            prepare (*plugin, 48000.0, 512);
            if (pluginMessagesArrive)
            {
                EXPECT_EQ (plugin->getLatencySamples(), delay) << "the host's value after it prepares the plug-in";
            }
        }
        else
        {
            EXPECT_EQ (heldAsSet, delay) << "the host's value as the set-value returns";
        }
        return delay;
    };

    setAsTheHost (settingsOf (delay_settings::leaveNoiseAlone));
    const int delay = setAsTheHost (settingsOf (delay_settings::everyDelayOn));
    if (GetParam().product.deliverable != std::string ("PLHum6"))
    {
        EXPECT_GT (delay, 0) << "no switch with a delay";
    }

    // Restored into a fresh instance: the plug-in answers with the delay as soon as the restore returns.
    const auto state = saveState (*plugin);
    auto fresh = load();
    ASSERT_NE (fresh, nullptr);
    ASSERT_TRUE (setChannels (*fresh, 2));
    prepare (*fresh, 48000.0, 512);
    if (vst3)
        restoreState (*fresh, state);
    else
        std::thread ([&] { restoreState (*fresh, state); }).join();
    EXPECT_EQ (latencyAsked (*fresh), delay);
    // A VST3 plug-in tells of a restore once the host's call has returned: here when the host next prepares it on
    // its UI thread, as this host offers no loop outside an editor.
    if (vst3)
        prepare (*fresh, 48000.0, 512);
    if (pluginMessagesArrive)
    {
        EXPECT_TRUE (waitFor ([&] { return fresh->getLatencySamples() == delay; }))
            << "the host holds " << fresh->getLatencySamples() << " after the restore, not " << delay;
    }
    EXPECT_EQ (measuredDelay (*fresh), delay);

    EXPECT_EQ (setAsTheHost (settingsOf (delay_settings::everyDelayOff)), 0);
}

INSTANTIATE_TEST_SUITE_P (Built, Products, testing::ValuesIn (libraries()),
                          [] (const testing::TestParamInfo<Library>& info)
                          { return std::string (info.param.product.deliverable) + "_" + info.param.format; });
GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST (Products);

TEST (AllProducts, RunTogetherInOneHostWithTheirEditorsOpenAndKeepTheirFilesApart)
{
    if (juce::Desktop::getInstance().getDisplays().displays.isEmpty())
        GTEST_SKIP() << "no display";
    if (juce::File::getSeparatorChar() == '\\')
        GTEST_SKIP() << "under Wine the host's own window code fails here; the suite's editor opens in purlane-host";
    const auto users =
        juce::File::getSpecialLocation (juce::File::userApplicationDataDirectory).getChildFile ("Tessoric");
    std::vector<BuiltProduct> products;
    for (const auto* p = builtProducts; p->deliverable != nullptr; ++p)
    {
        products.push_back (*p);
        const juce::String name (p->name);
        users.getChildFile (name).createDirectory();
        users.getChildFile (name).getChildFile (name + " log.txt").deleteFile();
        users.getChildFile (name)
            .getChildFile (name + " Prefs.xml")
            .replaceWithText ("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                              "<PROPERTIES>\n  <VALUE name=\"LogLevel\" val=\"3\"/>\n</PROPERTIES>\n");
    }

    PluginHost host;
    std::vector<std::unique_ptr<juce::AudioPluginInstance>> plugins;
    std::vector<std::unique_ptr<juce::DocumentWindow>> windows;
    for (const auto& product : products)
    {
        juce::String error;
        auto plugin = host.load (anyLibraryOf (product), error);
        ASSERT_NE (plugin, nullptr) << error;
        prepare (*plugin, 48000.0, 512);
        auto window = std::make_unique<juce::DocumentWindow> (product.name, juce::Colours::black, 0);
        auto* editor = plugin->createEditorIfNeeded();
        ASSERT_NE (editor, nullptr) << product.name;
        window->setContentNonOwned (editor, true);
        window->setVisible (true);
        plugins.push_back (std::move (plugin));
        windows.push_back (std::move (window));
    }

    // Two seconds of the damaged clip through every instance, with the editors' timers running between blocks.
    const auto clip = makeDamagedClip (48000.0, 2, 2.0);
    juce::AudioBuffer<float> block (2, 512);
    juce::MidiBuffer midi;
    for (int at = 0; at + 512 <= clip.audio.getNumSamples(); at += 512)
    {
        for (auto& plugin : plugins)
        {
            for (int c = 0; c < 2; ++c)
                block.copyFrom (c, 0, clip.audio, c, at, 512);
            plugin->processBlock (block, midi);
        }
        juce::MessageManager::getInstance()->runDispatchLoopUntil (10);
    }
    for (std::size_t i = 0; i < plugins.size(); ++i)
    {
        windows[i]->clearContentComponent();
        delete plugins[i]->getActiveEditor();
    }
    windows.clear();
    plugins.clear();

    for (const auto& product : products)
    {
        const juce::String name (product.name);
        const auto log = users.getChildFile (name).getChildFile (name + " log.txt").loadFileAsString();
        EXPECT_TRUE (log.contains ("product: " + name)) << name;
        for (const auto& other : products)
        {
            if (&other == &product)
                continue;
            EXPECT_FALSE (log.contains ("product: " + juce::String (other.name) + " v"))
                << name << " has " << other.name;
        }
        users.getChildFile (name).getChildFile (name + " Prefs.xml").deleteFile();
    }
}

int main (int argc, char** argv)
{
    // Whatever the products write goes to a home of this run's own, so that runs side by side (the VST3 and the VST2
    // library of one product share their folders) never meet; the shared data folder stays the caller's if chosen.
    const auto home = juce::File::createTempFile ("home");
    home.createDirectory();
    setEnvironment ("HOME", home.getFullPathName().toStdString());
    if (std::getenv ("TESSORIC_DATA_DIR") == nullptr)
    {
        home.getChildFile ("data").createDirectory();
        setEnvironment ("TESSORIC_DATA_DIR", home.getChildFile ("data").getFullPathName().toStdString());
    }
    juce::ScopedJuceInitialiser_GUI gui;
    testing::InitGoogleTest (&argc, argv);
    const int result = RUN_ALL_TESTS();
    home.deleteRecursively();
    return result;
}
