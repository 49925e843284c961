// A deliverable's processor as a host gets it, and optionally its editor, with the preferences, the presets and the
// skin folder in a folder of their own. Every test starts from the defaults; the message loop is pumped by hand.
#pragma once

#include "framework/TsPaths.h"
#include "framework/TsProductInfo.h"
#include "tests/support/Environment.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <gtest/gtest.h>

#include <memory>

juce::AudioProcessor* JUCE_CALLTYPE createPluginFilter();

template <typename Processor, typename Editor>
class EditorFixture : public ::testing::Test
{
public:
    static void SetUpTestSuite()
    {
        home = std::make_unique<juce::TemporaryFile>();
        home->getFile().createDirectory();
        setEnvironment ("HOME", home->getFile().getFullPathName().toStdString());
        setEnvironment ("TESSORIC_DATA_DIR", home->getFile().getChildFile ("common").getFullPathName().toStdString());
    }

    static void TearDownTestSuite()
    {
        home->getFile().deleteRecursively();
        home.reset();
    }

    EditorFixture()
    {
        getPrefsFile (theProductInfo.name).deleteFile();
        getPresetsFile (theProductInfo.name).deleteFile();
        processor = newInstance();
        processor->setRateAndBufferSizeDetails (48000.0, 512);
    }

    ~EditorFixture() override
    {
        editor.reset();
        pump();
        processor.reset();
    }

    /// An instance of the deliverable in this process, as the host makes each one.
    static std::unique_ptr<Processor> newInstance()
    {
        return std::unique_ptr<Processor> (static_cast<Processor*> (createPluginFilter()));
    }

    Editor& open()
    {
        editor = std::make_unique<Editor> (*processor);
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
    juce::String text (int i) { return processor->getParamText (i); }

    juce::ScopedJuceInitialiser_GUI gui;
    std::unique_ptr<Processor> processor;
    std::unique_ptr<Editor> editor;
    static inline std::unique_ptr<juce::TemporaryFile> home;
};
