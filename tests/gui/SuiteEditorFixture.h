// A suite processor and its editor in this process, with the preferences, the presets and the skin folder in a
// folder of their own. The message loop is pumped by hand.
#pragma once

#include "framework/TsParameter.h"
#include "framework/TsPaths.h"
#include "plugs/PL6/PlEditor.h"
#include "plugs/PL6/PlProcessor.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

juce::AudioProcessor* JUCE_CALLTYPE createPluginFilter();

class SuiteEditorTest : public ::testing::Test
{
public:
    static void SetUpTestSuite()
    {
        home = std::make_unique<juce::TemporaryFile>();
        home->getFile().createDirectory();
        // putenv keeps the text, so it must live as long as the process
        static std::string homeVar, dataVar;
        homeVar = "HOME=" + home->getFile().getFullPathName().toStdString();
        dataVar = "TESSORIC_DATA_DIR=" + home->getFile().getChildFile ("common").getFullPathName().toStdString();
        putenv (homeVar.data());
        putenv (dataVar.data());
    }

    static void TearDownTestSuite()
    {
        home->getFile().deleteRecursively();
        home.reset();
    }

    SuiteEditorTest()
    {
        getPrefsFile ("Purlane 6").deleteFile(); // every test starts from the defaults
        getPresetsFile ("Purlane 6").deleteFile();
        processor.reset (static_cast<PlProcessor*> (createPluginFilter()));
        processor->setRateAndBufferSizeDetails (48000.0, 512);
    }

    ~SuiteEditorTest() override
    {
        editor.reset();
        pump();
        processor.reset();
    }

    PlEditor& open()
    {
        editor = std::make_unique<PlEditor> (*processor);
        return *editor;
    }

    /// Runs what is queued on the message thread for a while.
    static void pump (int msec = 30) { juce::MessageManager::getInstance()->runDispatchLoopUntil (msec); }

    void prepare (double rate, int channels)
    {
        const auto set = channels == 1 ? juce::AudioChannelSet::mono() : juce::AudioChannelSet::stereo();
        juce::AudioProcessor::BusesLayout layout;
        layout.inputBuses.add (set);
        layout.outputBuses.add (set);
        processor->setBusesLayout (layout);
        processor->prepareToPlay (rate, 512);
    }

    /// Processes `seconds` of a signal made by `make` (sample index, channel).
    template <typename F>
    void process (double seconds, F make)
    {
        const int channels = processor->getTotalNumInputChannels();
        juce::AudioBuffer<float> buffer (channels, 512);
        juce::MidiBuffer midi;
        const auto blocks = static_cast<int> (seconds * processor->getSampleRate() / 512.0);
        for (int b = 0; b < blocks; ++b)
        {
            for (int c = 0; c < channels; ++c)
                for (int i = 0; i < 512; ++i)
                    buffer.setSample (c, i, make (b * 512 + i, c));
            processor->processBlock (buffer, midi);
        }
    }

    float norm (int i) { return processor->getParamNorm (i); }
    float plain (int i) { return processor->getParamPlain (i); }

    juce::ScopedJuceInitialiser_GUI gui;
    std::unique_ptr<PlProcessor> processor;
    std::unique_ptr<PlEditor> editor;
    static inline std::unique_ptr<juce::TemporaryFile> home;
};
