// A single-module product's processor as a host gets it, and optionally its editor, with the preferences, presets
// and skin in a folder of their own. The message loop is pumped by hand.
#pragma once

#include "dsp/FxUIParam.h"
#include "dsp/TsfxC.h"
#include "framework/TsParameter.h"
#include "framework/TsPaths.h"
#include "framework/TsProductInfo.h"
#include "framework/presets/PresetImport.h"
#include "tests/support/Environment.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

juce::AudioProcessor* JUCE_CALLTYPE createPluginFilter();

template <typename Processor, typename Editor>
class ProductFixture : public ::testing::Test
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

    ProductFixture()
    {
        getPrefsFile (theProductInfo.name).deleteFile(); // every test starts from the defaults
        getPresetsFile (theProductInfo.name).deleteFile();
        processor.reset (static_cast<Processor*> (createPluginFilter()));
        processor->setRateAndBufferSizeDetails (48000.0, 512);
    }

    ~ProductFixture() override
    {
        editor.reset();
        pump();
        processor.reset();
    }

    Editor& open()
    {
        editor = std::make_unique<Editor> (*processor);
        return *editor;
    }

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

inline PresetRecord presetRecord (const char* plug, std::vector<float> values)
{
    return { "Imported", plug, 500, std::move (values) };
}

/// The import row of this product for records of `plug`, applied; none when there is no row or it drops the record.
inline std::optional<PresetRecord> importInto (const TsProductInfo& product, const PresetRecord& source)
{
    const PresetImporter* row = PresetImporterFor (product.importers, product.importerCount, source.plug);
    if (row == nullptr)
        return std::nullopt;
    return row->convert (source);
}

inline std::vector<float> factoryValues (int preset)
{
    const FactoryPreset& p = theProductInfo.presets[preset];
    return { p.values, p.values + theProductInfo.valueCount };
}

/// A press of the first mouse button at `p` of `c`.
inline juce::MouseEvent mouseAt (juce::Component& c, juce::Point<float> p)
{
    auto source = juce::Desktop::getInstance().getMainMouseSource();
    const auto t = juce::Time::getCurrentTime();
    return { source, p, {}, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, &c, &c, t, p, t, 1, false };
}

/// Whether there is a screen to open windows and menus on.
inline bool hasDisplay()
{
    return juce::Desktop::getInstance().getDisplays().getPrimaryDisplay() != nullptr;
}

/// Presses the control, as the mouse does, and tells whether its popup menu opened as a child of the editor (and
/// so inside the host's window); the menu is dismissed again.
inline bool opensMenuInside (juce::Component& editor, juce::Component& control)
{
    const int before = editor.getNumChildComponents();
    control.mouseDown (mouseAt (control, control.getLocalBounds().getCentre().toFloat()));
    bool inside = false;
    for (int wait = 0; wait < 50 && !inside; ++wait)
    {
        juce::MessageManager::getInstance()->runDispatchLoopUntil (10);
        inside = editor.getNumChildComponents() > before;
    }
    juce::PopupMenu::dismissAllActiveMenus();
    juce::MessageManager::getInstance()->runDispatchLoopUntil (50);
    return inside;
}
