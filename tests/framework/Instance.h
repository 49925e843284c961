// A suite processor as a host gets it, with a clean preferences folder, and helpers to watch what it tells the host.
#pragma once

#include "dsp/FxUIParam.h"
#include "dsp/TsfxC.h"
#include "framework/TsParameter.h"
#include "framework/TsPaths.h"
#include "framework/TsProductInfo.h"
#include "platform/TsLog.h"
#include "plugs/PL6/PlProcessor.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <thread>
#include <utility>
#include <vector>

inline juce::File productFolder()
{
    return getProductUserFolder (theProductInfo.name);
}

/// Writes preferences as an earlier run of the product would have left them.
inline void storePrefs (std::initializer_list<std::pair<const char*, int>> values)
{
    juce::PropertiesFile::Options options;
    options.storageFormat = juce::PropertiesFile::storeAsXML;
    const juce::File file = getPrefsFile (theProductInfo.name);
    file.create();
    juce::PropertiesFile prefs (file, options);
    for (const auto& [key, value] : values)
        prefs.setValue (key, value);
    ASSERT_TRUE (prefs.save());
}

/// The next first instance logs to the product's file at this level, with the tag and line ends only, flushing each
/// line.
inline void storeLogPrefs (int level)
{
    storePrefs ({ { "LogLevel", level }, { "LogDecor", LogDecor::Tag | LogDecor::LineEnd }, { "LogFlushLevel", 5 } });
}

/// With plain line ends: the log is a text file, with the system's own line ends.
inline std::string productLogText()
{
    return getLogFile (theProductInfo.name).loadFileAsString().replace ("\r\n", "\n").toStdString();
}

inline std::unique_ptr<PlProcessor>
makeSuite (juce::AudioProcessor::WrapperType wrapper = juce::AudioProcessor::wrapperType_VST3)
{
    juce::AudioProcessor::setTypeOfNextNewPlugin (wrapper);
    std::unique_ptr<PlProcessor> processor (static_cast<PlProcessor*> (createPluginFilter()));
    juce::AudioProcessor::setTypeOfNextNewPlugin (juce::AudioProcessor::wrapperType_Undefined);
    return processor;
}

/// Runs the message loop until `arrived` says so, or for a while, so that what was posted to the message thread
/// arrives. Without a condition it runs for the time that a posted message may take.
inline void deliverMessages (const std::function<bool()>& arrived = {})
{
    const auto end = juce::Time::getMillisecondCounter() + (arrived ? 2000 : 100);
    while (juce::Time::getMillisecondCounter() < end && !(arrived && arrived()))
        juce::MessageManager::getInstance()->runDispatchLoopUntil (5);
}

/// Counts what the processor tells the host.
struct HostLog : juce::AudioProcessorListener
{
    explicit HostLog (juce::AudioProcessor& p) : processor (p) { processor.addListener (this); }
    ~HostLog() override { processor.removeListener (this); }

    void audioProcessorParameterChanged (juce::AudioProcessor*, int index, float value) override
    {
        changes.push_back ({ index, value });
    }

    void audioProcessorChanged (juce::AudioProcessor* p, const ChangeDetails& details) override
    {
        if (details.latencyChanged)
        {
            latencies.push_back (p->getLatencySamples());
            latencyThreads.push_back (std::this_thread::get_id());
        }
    }

    void audioProcessorParameterChangeGestureBegin (juce::AudioProcessor*, int index) override
    {
        gestures.push_back (index);
    }

    void audioProcessorParameterChangeGestureEnd (juce::AudioProcessor*, int index) override
    {
        gestures.push_back (-1 - index);
    }

    juce::AudioProcessor& processor;
    std::vector<std::pair<int, float>> changes;
    std::vector<int> latencies;
    std::vector<std::thread::id> latencyThreads; // the thread on which each latency was told
    std::vector<int> gestures;                   // begins as the index, ends as -1 - index
};

/// Each test starts without preferences, log or preset files of an earlier one.
class SuiteTest : public testing::Test
{
protected:
    void SetUp() override { productFolder().deleteRecursively(); }
    void TearDown() override { productFolder().deleteRecursively(); }
};
