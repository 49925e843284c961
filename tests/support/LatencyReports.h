// What a product's editor and its host do that can change the delay, each followed by what the host was told:
// exactly one latency change when the delay a fresh instance with the same values would report differs from the
// one before, none otherwise. Used by every product's tests.
#pragma once

#include "framework/presets/TsPluginPresetMgr.h"
#include "gui/TsPanelEditor.h"
#include "gui/layout/PanelLayout.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

juce::AudioProcessor* JUCE_CALLTYPE createPluginFilter();

namespace latency_reports
{
struct LatencyCount : juce::AudioProcessorListener
{
    void audioProcessorParameterChanged (juce::AudioProcessor*, int, float) override {}
    void audioProcessorChanged (juce::AudioProcessor*, const ChangeDetails& details) override
    {
        if (details.latencyChanged)
            ++count;
    }
    int count = 0;
};

/// The latency of a new instance given `processor`'s state, at the same rate and layout.
inline int freshLatency (juce::AudioProcessor& processor)
{
    juce::MemoryBlock state;
    processor.getStateInformation (state);
    std::unique_ptr<juce::AudioProcessor> fresh (createPluginFilter());
    fresh->setBusesLayout (processor.getBusesLayout());
    fresh->setRateAndBufferSizeDetails (processor.getSampleRate(), processor.getBlockSize());
    fresh->prepareToPlay (processor.getSampleRate(), processor.getBlockSize());
    fresh->setStateInformation (state.getData(), static_cast<int> (state.getSize()));
    return fresh->getLatencySamples();
}

struct Action
{
    const char* what;
    std::function<void()> run;
};

/// Runs the actions in order on an open, prepared editor of `processor`; `pump` runs the message loop. Returns how
/// many of them changed the delay, so that a caller can make sure its sequence tests something.
inline int checkLatencyReports (juce::AudioProcessor& processor, TsPanelEditor& editor, std::function<void()> pump)
{
    TsPluginPresetMgr& presets = editor.getPresetMgr();
    TsImageButton& bypass = editor.getMenuBar().getButton (Layout::MenuBarItem::Bypass);
    std::vector<Action> actions;
    const int factory = static_cast<int> (presets.GetFactoryPresetNames().size());
    for (int i = 1; i < factory; ++i)
        actions.push_back ({ "a factory preset", [&presets, i] { presets.SelectPreset (i); } });
    actions.push_back ({ "Undo", [&presets] { presets.Undo(); } });
    actions.push_back ({ "Undo again", [&presets] { presets.Undo(); } });
    actions.push_back ({ "bank B", [&presets] { presets.SelectBankB(); } });
    actions.push_back ({ "bank A", [&presets] { presets.SelectBankA(); } });
    actions.push_back ({ "BYPASS on", [&bypass] { bypass.triggerClick(); } });
    actions.push_back ({ "BYPASS on again", [&presets] { presets.SetBypass (true); } });
    actions.push_back ({ "bank B while bypassed", [&presets] { presets.ToggleBank(); } });
    actions.push_back ({ "bank A, bypassed", [&presets] { presets.ToggleBank(); } });
    actions.push_back ({ "BYPASS off", [&bypass] { bypass.triggerClick(); } });
    juce::AudioProcessorParameter& hostBypass = *processor.getBypassParameter();
    actions.push_back ({ "the host's bypass on", [&hostBypass] { hostBypass.setValue (1.0f); } });
    actions.push_back ({ "the host's bypass off", [&hostBypass] { hostBypass.setValue (0.0f); } });
    actions.push_back ({ "the first preset", [&presets] { presets.SelectPreset (0); } });
    actions.push_back ({ "the same preset", [&presets] { presets.SelectPreset (0); } });

    LatencyCount told;
    processor.addListener (&told);
    int changes = 0;
    for (const Action& action : actions)
    {
        const int before = processor.getLatencySamples();
        told.count = 0;
        action.run();
        pump();
        editor.timerCallback(); // the poll, as the editor runs it
        pump();
        const int expected = freshLatency (processor);
        EXPECT_EQ (processor.getLatencySamples(), expected) << action.what;
        EXPECT_EQ (told.count, expected != before ? 1 : 0) << action.what << ": from " << before << " to " << expected;
        changes += expected != before ? 1 : 0;
    }
    processor.removeListener (&told);
    return changes;
}
} // namespace latency_reports
