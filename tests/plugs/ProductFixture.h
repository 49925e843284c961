// A single-module product's processor as a host gets it, and optionally its editor (see EditorFixture), with the
// checks that every product makes of its window of the table, its presets, its state and its editor.
#pragma once

#include "dsp/FxUIParam.h"
#include "dsp/TsfxC.h"
#include "framework/EditorIFace.h"
#include "framework/TsParameter.h"
#include "framework/TsProductInfo.h"
#include "framework/presets/PresetImport.h"
#include "gui/layout/PanelLayout.h"
#include "plugs/PL6/PlPresetImport.h"
#include "tests/support/CommittedSkin.h"
#include "tests/support/Components.h"
#include "tests/support/EditorFixture.h"
#include "tests/support/LatencyReports.h"
#include "tests/support/LogCapture.h"
#include "tests/support/Signals.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

/// A factory preset as the product is specified: its name and one value to a host parameter, in host order.
template <int numParams>
struct PresetRow
{
    const char* name;
    float values[numParams];
};

/// A host parameter set to `saved` before the state is taken, then to `changed` before it is restored.
struct StateEdit
{
    int index;
    float saved, changed;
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

/// The labels of the preference rows, in order.
inline std::vector<std::string> labelsOf (const PrefRows& rows)
{
    std::vector<std::string> labels;
    for (const auto& row : rows)
        labels.push_back (row.label);
    return labels;
}

inline std::vector<float> factoryValues (int preset)
{
    const FactoryPreset& p = theProductInfo.presets[preset];
    return { p.values, p.values + theProductInfo.valueCount };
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

/// Two images of the same size with the same pixels.
inline bool samePixels (const juce::Image& a, const juce::Image& b)
{
    if (a.getBounds() != b.getBounds())
        return false;
    for (int y = 0; y < a.getHeight(); ++y)
        for (int x = 0; x < a.getWidth(); ++x)
            if (a.getPixelAt (x, y) != b.getPixelAt (x, y))
                return false;
    return true;
}

/// How many pixels the component draws of its own, without what lies under it.
inline int pixelsDrawn (juce::Component& c)
{
    return litPixels (c.createComponentSnapshot (c.getLocalBounds()));
}

/// The image list that an editor should load: its rows in order, the row each switch shows and the rows of the two
/// axis-label strips.
struct ExpectedImages
{
    std::vector<Layout::ImageRow> rows;
    std::vector<int> buttons;
    int vertLabels, horizLabels;
};

template <typename Editor, typename = void>
struct HasHorizAxis : std::false_type
{
};

template <typename Editor>
struct HasHorizAxis<Editor, std::void_t<decltype (std::declval<Editor&>().getHorizAxis())>> : std::true_type
{
};

template <typename Processor, typename Editor>
class ProductFixture : public EditorFixture<Processor, Editor>
{
public:
    using Base = EditorFixture<Processor, Editor>;
    using Base::newInstance;
    using Base::norm;
    using Base::open;
    using Base::plain;
    using Base::prepare;
    using Base::process;
    using Base::processor;
    using Base::pump;

    /// The host sees `count` records from `first` on, in order, and no record before or after them; the first of
    /// them go by these names; the context carries the product's code.
    template <std::size_t numNames>
    void expectWindow (const char* const (&names)[numNames], int count, int first, int productCode)
    {
        ASSERT_EQ (processor->getNumParams(), count);
        ASSERT_LE (static_cast<int> (numNames), count);
        for (int i = 0; i < static_cast<int> (numNames); ++i)
            EXPECT_EQ (processor->getParamName (i), names[i]) << i;
        for (int i = 0; i < count; ++i)
            EXPECT_EQ (processor->getParamRecord (i), processor->getEffectHost()->GetParam (i + first)) << i;
        EXPECT_EQ (processor->getParamRecord (-1), nullptr) << "no host index reaches a record before the window";
        EXPECT_EQ (processor->getParamRecord (157 - first), nullptr);
        const auto* context = static_cast<const TsRestContext*> (processor->getEffectHost()->GetContext());
        EXPECT_EQ (context->productCode, productCode);
    }

    /// The host's bypass is not in the parameter list and inverts the module's switch, host index 0, which the
    /// descriptor names as the master switch.
    void expectBypassInvertsTheModuleSwitch()
    {
        EXPECT_EQ (theProductInfo.bypassIndex, 0);
        auto* bypass = processor->getBypassParameter();
        ASSERT_NE (bypass, nullptr);
        EXPECT_FALSE (processor->getParameters().contains (bypass));
        bypass->setValueNotifyingHost (1.0f);
        EXPECT_EQ (plain (0), 0.0f);
        bypass->setValueNotifyingHost (0.0f);
        EXPECT_EQ (plain (0), 1.0f);
    }

    /// The descriptor holds these presets, one value to a host parameter each, and the first row is what the
    /// parameters start with and return to as defaults.
    template <int numParams, std::size_t numRows>
    void expectFactoryPresets (const PresetRow<numParams> (&rows)[numRows])
    {
        ASSERT_EQ (theProductInfo.valueCount, numParams);
        ASSERT_NO_FATAL_FAILURE (expectPresetNames (rows));
        for (std::size_t p = 0; p < numRows; ++p)
            for (int i = 0; i < numParams; ++i)
                EXPECT_EQ (theProductInfo.presets[p].values[i], rows[p].values[i]) << rows[p].name << " " << i;
        expectTheFirstPresetAsDefaults();
    }

    /// The descriptor holds as many presets as there are rows, under the rows' names, and is of version 6.09.
    template <typename Row, std::size_t numRows>
    void expectPresetNames (const Row (&rows)[numRows])
    {
        ASSERT_EQ (theProductInfo.presetCount, static_cast<int> (numRows));
        EXPECT_EQ (theProductInfo.version(), 609);
        for (std::size_t p = 0; p < numRows; ++p)
            EXPECT_STREQ (theProductInfo.presets[p].name, rows[p].name);
    }

    /// The parameters start with the descriptor's first preset and return to it as their defaults.
    void expectTheFirstPresetAsDefaults()
    {
        for (int i = 0; i < theProductInfo.valueCount; ++i)
        {
            const float value = theProductInfo.presets[0].values[i];
            EXPECT_FLOAT_EQ (plain (i), value) << processor->getParamName (i);
            auto* param = processor->getHostParam (i);
            EXPECT_FLOAT_EQ (param->getDefaultValue(), param->normalise (value)) << processor->getParamName (i);
        }
    }

    /// Records outside the window keep the values of a container of their own.
    void expectRecordsOutsideTheWindowUntouched (int first, int count)
    {
        TsRestC fresh;
        auto context = fresh.NewContext();
        ASSERT_TRUE (fresh.CreateEffect (context));
        for (int r = 0; r < fresh.GetNumParams(); ++r)
        {
            if (r < first || r >= first + count)
            {
                EXPECT_EQ (processor->getEffectHost()->GetParam (r)->GetValue(), fresh.GetParam (r)->GetValue()) << r;
            }
        }
    }

    /// The state is one float to a parameter. A chunk short of that changes nothing; the whole one brings back the
    /// edits' saved values and is saved again as it was.
    void expectStateRestoresItself (int numParams, std::initializer_list<StateEdit> edits)
    {
        for (const StateEdit& e : edits)
            processor->getHostParam (e.index)->setValueNotifyingHost (e.saved);
        juce::MemoryBlock state;
        processor->getStateInformation (state);
        EXPECT_EQ (state.getSize(), static_cast<std::size_t> (numParams) * sizeof (float));

        for (const StateEdit& e : edits)
            processor->getHostParam (e.index)->setValueNotifyingHost (e.changed);
        processor->setStateInformation (state.getData(), static_cast<int> (state.getSize()) - 1);
        for (const StateEdit& e : edits)
            EXPECT_EQ (norm (e.index), e.changed) << e.index << ": a chunk short of one float per parameter";
        processor->setStateInformation (state.getData(), static_cast<int> (state.getSize()));
        for (const StateEdit& e : edits)
            EXPECT_EQ (norm (e.index), e.saved) << e.index;
        juce::MemoryBlock again;
        processor->getStateInformation (again);
        EXPECT_EQ (again, state);
    }

    /// Every factory preset goes to the suite's section of the product, as its values but the master switch, and
    /// comes back from it as it was, under its name.
    void expectEveryPresetTravelsToTheSuiteAndBack (const char* section)
    {
        for (int p = 0; p < theProductInfo.presetCount; ++p)
        {
            const PresetRecord mine { theProductInfo.presets[p].name, theProductInfo.name, 609, factoryValues (p) };
            const PresetImporter* toSuite =
                PresetImporterFor (plSuiteImporters, importerCount (plSuiteImporters), mine.plug);
            ASSERT_NE (toSuite, nullptr);
            const auto inSuite = toSuite->convert (mine);
            ASSERT_TRUE (inSuite.has_value());
            EXPECT_EQ (inSuite->plug, section);
            EXPECT_EQ (inSuite->values, std::vector<float> (mine.values.begin() + 1, mine.values.end())) << mine.name;

            const auto back = importInto (theProductInfo, *inSuite);
            ASSERT_TRUE (back.has_value());
            EXPECT_EQ (back->values, mine.values) << mine.name;
            EXPECT_EQ (back->name, mine.name);
        }
    }

    /// Mono and stereo with as many channels out as in are taken, other layouts not; returns what was logged
    /// meanwhile.
    std::string expectMonoOrStereoWithEqualInAndOut()
    {
        const LogCapture log (3);
        const auto layout = [] (juce::AudioChannelSet in, juce::AudioChannelSet out)
        {
            juce::AudioProcessor::BusesLayout l;
            l.inputBuses.add (in);
            l.outputBuses.add (out);
            return l;
        };
        const auto mono = juce::AudioChannelSet::mono(), stereo = juce::AudioChannelSet::stereo();
        EXPECT_TRUE (processor->isBusesLayoutSupported (layout (mono, mono)));
        EXPECT_TRUE (processor->isBusesLayoutSupported (layout (stereo, stereo)));
        EXPECT_FALSE (processor->isBusesLayoutSupported (
            layout (juce::AudioChannelSet::create5point1(), juce::AudioChannelSet::create5point1())));
        EXPECT_FALSE (processor->isBusesLayoutSupported (layout (mono, stereo)));
        return log.text();
    }

    /// The host hears of every change of the delay that the editor or the host makes, once, and of no other (see
    /// latency_reports); returns how many of the steps changed it.
    int checkLatencyReports()
    {
        prepare (48000.0, 2);
        auto& e = open();
        return latency_reports::checkLatencyReports (*processor, e, [] { pump(); });
    }

    /// The gain knob `knob` and its entry set the product's gain, and with the monitor (host index 1) on, which
    /// lights button `button`, the monitor's gain.
    void expectGainKnobFollowsTheMonitor (Editor& e, int knob, int button, int gain, int monGain)
    {
        EXPECT_EQ (e.getKnob (knob)->getParamIndex(), gain);
        processor->getHostParam (1)->setValueNotifyingHost (1.0f);
        e.timerCallback();
        EXPECT_EQ (e.getKnob (knob)->getParamIndex(), monGain);
        EXPECT_EQ (e.getEntry (knob)->getParamIndex(), monGain);
        EXPECT_TRUE (e.getButton (button)->getToggleState());
        processor->getHostParam (1)->setValueNotifyingHost (0.0f);
        e.timerCallback();
        EXPECT_EQ (e.getKnob (knob)->getParamIndex(), gain);
    }

    /// The module's switch, host index 0, turned off lights BYPASS and shows the module's face as off.
    template <typename Face>
    void expectBypassFollowsTheModule (Editor& e, Face& face)
    {
        EXPECT_TRUE (face.isModuleActive());
        processor->getHostParam (0)->setValueNotifyingHost (0.0f);
        e.timerCallback();
        EXPECT_TRUE (e.getMenuBar().getButton (Layout::MenuBarItem::Bypass).getToggleState());
        EXPECT_FALSE (face.isModuleActive());
    }

    /// The knobs never show their value while dragged, not even with the value pop-ups preferred.
    void expectKnobsNeverShowTheirValueWhileDragged()
    {
        auto& e = open();
        processor->setBoolPref ("ShowValuePopups", true);
        e.applyPreferences();
        EXPECT_FALSE (showsValueWhileDragged (*e.getKnob (0)));
    }

    /// The editor, laid out at the size it stores, as the host first shows it.
    Editor& openAtItsSize()
    {
        auto& e = open();
        e.setSize (e.getStoredWidth(), e.getStoredHeight());
        return e;
    }

    /// On the committed skin the editor opens without a failed image and loads exactly the expected image list,
    /// each row from its file with its grid; its switches and label strips show their rows, and they
    /// and the whole window are drawn. Returns the editor, written out as `snapshot`.
    Editor& expectOpensOnItsImageList (const ExpectedImages& expected, const char* snapshot)
    {
        const CommittedSkin skin;
        const LogCapture log (LogLevel::Critical);
        auto& e = open();
        pump();
        EXPECT_EQ (log.text().find ("image load failed"), std::string::npos) << log.text();

        EXPECT_EQ (e.getNumImages(), static_cast<int> (expected.rows.size()));
        for (int i = 0; i < juce::jmin (e.getNumImages(), static_cast<int> (expected.rows.size())); ++i)
        {
            const auto& row = expected.rows[static_cast<std::size_t> (i)];
            const TsImageStrip& strip = e.getImage (i);
            const auto file = juce::File (PURLANE_SKIN_DIR).getChildFile (row.file);
            EXPECT_TRUE (samePixels (strip.getImage(), juce::ImageFileFormat::loadFrom (file))) << i << " " << row.file;
            EXPECT_EQ (strip.getColumns(), row.columns) << row.file;
            EXPECT_EQ (strip.getRows(), row.rows) << row.file;
        }

        std::vector<juce::Component*> drawn;
        for (std::size_t j = 0; j < expected.buttons.size(); ++j)
        {
            EXPECT_EQ (e.getButton (static_cast<int> (j))->getImageStrip(), &e.getImage (expected.buttons[j])) << j;
            drawn.push_back (e.getButton (static_cast<int> (j)));
        }
        EXPECT_EQ (e.getVertLabels().getImageStrip(), &e.getImage (expected.vertLabels));
        EXPECT_EQ (e.getHorizLabels().getImageStrip(), &e.getImage (expected.horizLabels));
        drawn.push_back (&e.getVertLabels());
        drawn.push_back (&e.getHorizLabels());
        for (auto* c : drawn)
            EXPECT_GT (pixelsDrawn (*c), 0) << c->getBounds().toString();

        const juce::Image shot = e.createComponentSnapshot (e.getLocalBounds());
        int uncovered = 0; // the panel's last column comes out of its scaling a shade short of opaque
        for (int y = 0; y < shot.getHeight(); ++y)
            for (int x = 0; x < shot.getWidth(); ++x)
                uncovered += shot.getPixelAt (x, y).getAlpha() < 128 ? 1 : 0;
        EXPECT_EQ (uncovered, 0);
        saveSnapshot (shot, snapshot);
        return e;
    }

    /// The axis menus, the horizontal one where the editor has it, open inside the editor at its size.
    void expectAxisMenusOpenInside()
    {
        if (!hasDisplay())
            GTEST_SKIP() << "needs a display";
        auto& e = openAtItsSize();
        EXPECT_TRUE (opensMenuInside (e, e.getVertAxis()));
        if constexpr (HasHorizAxis<Editor>::value)
        {
            EXPECT_TRUE (opensMenuInside (e, e.getHorizAxis()));
        }
    }

    /// Every instance of the product in this process has the product's own preset-change broadcaster, the same
    /// one, and finds the manual under the family's file name in the folder `productFolder` of the common data.
    template <typename PresetChangeMgr>
    void expectInstancesShareTheBroadcasterAndTheManualIn (const char* productFolder)
    {
        const auto second = newInstance();
        EXPECT_EQ (second->getPresetChangeMgr(), processor->getPresetChangeMgr());
        EXPECT_NE (dynamic_cast<PresetChangeMgr*> (processor->getPresetChangeMgr()), nullptr);
        const juce::File manual = processor->getConfig()->getManualPath();
        EXPECT_EQ (manual.getFileName(), "Purlane Suite 6 Manual.pdf");
        EXPECT_EQ (manual.getParentDirectory().getFileName(), productFolder);
        EXPECT_EQ (manual.getParentDirectory().getParentDirectory().getFileName(), "Tessoric");
    }

    /// Plays `signal` (sample index, channel) in real time, as a host does, for two seconds at 48 kHz, with the
    /// editor's poll and the event view's clock following.
    template <typename View, typename Signal>
    void playLive (Editor& e, View& view, Signal signal)
    {
        constexpr int chunk = 2048; // four blocks
        for (int round = 0; round < 40; ++round)
        {
            process (chunk / 48000.0, [round, &signal] (int i, int c) { return signal (round * chunk + i, c); });
            juce::Thread::sleep (50);
            e.timerCallback();
            view.tick (juce::Time::getMillisecondCounterHiRes() / 1000.0);
        }
    }
};
