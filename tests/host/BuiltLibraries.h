// The plug-in libraries of this build, where a workstation finds them, and what the tests of them do alike: load
// one in stereo, set one like another, and time one's audio against its input.
#pragma once

#include "BuiltProducts.h"
#include "PluginHost.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

/// The folder of the libraries under test: the environment's PURLANE_PLUGIN_DIR where set, else this build's.
inline juce::File pluginFolder()
{
    const auto given = juce::SystemStats::getEnvironmentVariable ("PURLANE_PLUGIN_DIR", {});
    return juce::File (given.isNotEmpty() ? given : juce::String (PURLANE_PLUGIN_DIR));
}

/// The library of a deliverable in a format, "VST3" or "VST2", in `pluginFolder()`.
inline juce::File libraryOf (const char* deliverable, const char* format)
{
    const juce::File plugins = pluginFolder();
    if (juce::String (format) == "VST3")
        return plugins.getChildFile ("VST3").getChildFile (juce::String (deliverable) + ".vst3");
    const char* suffix = juce::File::getSeparatorChar() == '\\' ? ".dll" : ".so";
    return plugins.getChildFile ("VST2").getChildFile (juce::String (deliverable) + suffix);
}

/// The product as this build makes it; null for one that it does not make.
inline const BuiltProduct* builtProduct (const char* deliverable)
{
    for (const auto* p = builtProducts; p->deliverable != nullptr; ++p)
        if (juce::String (p->deliverable) == deliverable)
            return p;
    return nullptr;
}

inline bool isBuilt (const char* deliverable)
{
    return builtProduct (deliverable) != nullptr;
}

/// The formats that this build makes the product in, "VST3" before "VST2": on Windows not every product has both.
inline std::vector<const char*> formatsOf (const BuiltProduct& product)
{
    std::vector<const char*> formats;
    if (product.vst3)
        formats.push_back ("VST3");
    if (product.vst2)
        formats.push_back ("VST2");
    return formats;
}

/// Whether this build makes the product in `format`, "VST3" or "VST2".
inline bool isBuiltAs (const char* deliverable, const char* format)
{
    const BuiltProduct* product = builtProduct (deliverable);
    return product != nullptr && (juce::String (format) == "VST3" ? product->vst3 : product->vst2);
}

/// The library of the product in its first format: the one to load where any will do.
inline juce::File anyLibraryOf (const BuiltProduct& product)
{
    return libraryOf (product.deliverable, formatsOf (product).front());
}

/// The plug-in in `library`, loaded at `rate` and set to stereo; a failure to do either fails the test.
inline std::unique_ptr<juce::AudioPluginInstance> loadInStereo (PluginHost& host, const juce::File& library,
                                                                double rate)
{
    juce::String error;
    auto plugin = host.load (library, error, rate);
    EXPECT_NE (plugin, nullptr) << error;
    if (plugin != nullptr && !setChannels (*plugin, 2))
        ADD_FAILURE() << library.getFileNameWithoutExtension() << " refuses stereo";
    return plugin;
}

/// Sets every parameter of `to` that `from` has to the value it has there, found by name; `to` lacking one fails.
inline void setLike (juce::AudioPluginInstance& to, juce::AudioPluginInstance& from)
{
    for (auto* parameter : plainParameters (from))
    {
        auto* same = findParameter (to, parameter->getName (64));
        ASSERT_NE (same, nullptr) << parameter->getName (64);
        same->setValueNotifyingHost (parameter->getValue());
    }
}

/// Runs the message loop until `done` answers true, for at most `seconds`; whether it did. What a plug-in tells its
/// host through the message loop arrives however loaded the machine is.
inline bool waitFor (const std::function<bool()>& done, double seconds = 5.0)
{
    const double until = juce::Time::getMillisecondCounterHiRes() + 1000.0 * seconds;
    while (!done())
    {
        if (juce::Time::getMillisecondCounterHiRes() > until)
            return false;
        juce::MessageManager::getInstance()->runDispatchLoopUntil (5);
    }
    return true;
}

/// The lag, within ±maxLag samples, at which `out` best matches `in` (channel 0).
inline int bestLag (const juce::AudioBuffer<float>& in, const juce::AudioBuffer<float>& out, int maxLag)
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
