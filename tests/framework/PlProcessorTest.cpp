#include "tests/framework/Instance.h"

#include "dsp/Param.h"
#include "plugs/PL6/PlPresets.h"

#include <cstring>
#include <map>
#include <set>

namespace
{
std::vector<float> normalisedValues (TsProcessor& processor)
{
    std::vector<float> values;
    for (int i = 0; i < processor.getNumParams(); ++i)
        values.push_back (processor.getParamNorm (i));
    return values;
}

juce::MemoryBlock stateOf (juce::AudioProcessor& processor)
{
    juce::MemoryBlock state;
    processor.getStateInformation (state);
    return state;
}

/// Stands in for the editor: it shows the rows and answers with OK after `choose`, or with Cancel.
struct DialogAnswer : EditorIFace
{
    // Keeps only a reference, so the suite must outlive the dialog.
    explicit DialogAnswer (TsProcessor& p) : processor (p) {}

    TsProcessor& getProcessor() const override { return processor; }
    void setParamPlainNotifyingHost (int, float) override {}
    void presetApplied (bool) override {}
    void showFailure (const std::string&) override {}
    void runPresetMgrWindow (PresetList, std::function<void (PresetList)>) override {}
    void runPreferencesDialog (PrefRows rows, std::function<void (const PrefRows&)> onOk) override
    {
        // The rows are kept before `choose` edits them, so `shown` has what the processor offered
        // and not the answer. The edited copy goes back through onOk; without `choose` onOk is not
        // called, which is what Cancel means here.
        shown = rows;
        if (choose)
        {
            choose (rows);
            onOk (rows);
        }
    }

    std::vector<std::string> labels() const
    {
        std::vector<std::string> texts;
        for (const PrefRow& row : shown)
            texts.push_back (row.label);
        return texts;
    }

    TsProcessor& processor;
    // Stays set for later dialogs until it is replaced.
    std::function<void (PrefRows&)> choose;
    PrefRows shown;
};

// Returns a reference into `rows`, so an assignment through it reaches onOk. A missing label
// throws, so a renamed row stops the test instead of leaving the answer unedited.
PrefRow& row (PrefRows& rows, const std::string& label)
{
    for (PrefRow& r : rows)
        if (r.label == label)
            return r;
    throw std::logic_error ("no row " + label);
}
} // namespace

using Suite = SuiteTest;

TEST_F (Suite, StateIsOneFloatToAParameter)
{
    const auto suite = makeSuite();
    suite->setParamPlainEdited (Param::HumFreq, 50.0f);
    const juce::MemoryBlock state = stateOf (*suite);
    // 157 parameters of 4 bytes each.
    ASSERT_EQ (state.getSize(), 628u);
    float humFreq;
    // The parameter's index gives its byte offset, 4 * index. The state holds the normalised
    // value, not the 50 Hz that was set.
    std::memcpy (&humFreq, static_cast<const char*> (state.getData()) + 4 * Param::HumFreq, 4);
    EXPECT_EQ (humFreq, suite->getHostParam (Param::HumFreq)->normalise (50.0f));
}

TEST_F (Suite, ShortChunksAreIgnoredLongOnesCut)
{
    // The source has to differ from a fresh instance, or an ignored chunk and an applied one would
    // look the same.
    const auto source = makeSuite();
    source->setParamPlainEdited (Param::Gain, -6.0f);
    source->setParamPlainEdited (Param::Enable, 0.0f);
    source->setParamPlainEdited (Param::GateRelease, 300.0f);
    juce::MemoryBlock chunk = stateOf (*source);

    const auto target = makeSuite();
    const std::vector<float> untouched = normalisedValues (*target);
    // One byte less than the full 628: the chunk is dropped as a whole, and the parameters that
    // did arrive complete are not applied either.
    target->setStateInformation (chunk.getData(), 627);
    EXPECT_EQ (normalisedValues (*target), untouched);
    target->setStateInformation (chunk.getData(), 0);
    EXPECT_EQ (normalisedValues (*target), untouched);

    const std::vector<char> trailing (72, '\x7f'); // as a later version might add
    chunk.append (trailing.data(), trailing.size());
    ASSERT_EQ (chunk.getSize(), 700u);
    target->setStateInformation (chunk.getData(), 700);
    EXPECT_EQ (normalisedValues (*target), normalisedValues (*source));
    // Bypass is the reverse of Enable, which the source set to 0.
    EXPECT_EQ (target->getBypassParameter()->getValue(), 1.0f);
}

TEST_F (Suite, StateSurvivesANewInstanceAtAnotherRateAndLayout)
{
    const auto source = makeSuite();
    source->prepareToPlay (44100.0, 512);
    // Gives 0, 0.37, 0.74, 0.1 and so on, within 0 to 1. As 101 is prime, values repeat only 101
    // indexes apart, so a state shifted by a few places would show.
    for (int i = 0; i < Param::Count; ++i)
        source->setParamNormEdited (i, static_cast<float> ((i * 37) % 101) / 100.0f);
    // The reference is what the source reports after the edits, not the formula's own numbers.
    const std::vector<float> saved = normalisedValues (*source);
    const juce::MemoryBlock chunk = stateOf (*source);

    const auto target = makeSuite();
    ASSERT_TRUE (target->setBusesLayout ({ { juce::AudioChannelSet::mono() }, { juce::AudioChannelSet::mono() } }));
    target->prepareToPlay (96000.0, 128);
    target->setStateInformation (chunk.getData(), static_cast<int> (chunk.getSize()));
    EXPECT_EQ (normalisedValues (*target), saved);
    // A second prepare at yet another rate must leave the restored values alone, and the state
    // saved afterwards must equal the first byte for byte.
    target->prepareToPlay (48000.0, 128);
    EXPECT_EQ (normalisedValues (*target), saved);
    EXPECT_EQ (stateOf (*target), chunk);
}

TEST_F (Suite, FactoryPresetsDifferFromTheDefaultWhereTheyShould)
{
    ASSERT_EQ (theProductInfo.presetCount, 3);
    EXPECT_STREQ (theProductInfo.presets[1].name, "Tape Clean");
    EXPECT_STREQ (theProductInfo.presets[2].name, "Vinyl Clean");
    const float* standard = theProductInfo.presets[0].values;
    // Host indexes whose value differs from "Default". The sets are compared whole, so a change
    // too many fails as well as one that is missing. For example, index 32 is 24 in "Default" and
    // 9 in "Vinyl Clean".
    const std::set<int> tape { 29, 36 };
    const std::set<int> vinyl { 20, 23, 29, 32, 35, 36, 37, 103, 104, 105, 106, 107, 114, 115, 116, 117 };
    for (const auto& [preset, changed] : { std::pair { 1, tape }, { 2, vinyl } })
    {
        std::set<int> differing;
        for (int i = 0; i < theProductInfo.valueCount; ++i)
            if (theProductInfo.presets[preset].values[i] != standard[i])
                differing.insert (i);
        EXPECT_EQ (differing, changed) << theProductInfo.presets[preset].name;
    }
    EXPECT_EQ (theProductInfo.presets[2].values[107], 0.5f);
    EXPECT_EQ (theProductInfo.presets[2].values[37], 3.0f);
}

TEST_F (Suite, FactoryPresetsHoldTheirPublishedNamesAndValues)
{
    struct Row
    {
        const SectionPresets* section;
        const char* name;
        std::vector<float> values; // the first values of the row, by section index
    };
    // Within a section the rows must stand in the order of its preset table, because a row's place
    // decides which preset it is checked against.
    const Row rows[] = {
        { &plHumPresets, "60 Hz Hum", { 0, 1, 60, 5, 0.1f, 0, 60, 40, 0, 8000, 0, 40, 0, 0 } },
        { &plHumPresets, "50 Hz Hum", { 0, 1, 50, 5, 0.1f, 0, 50, 40, 0, 8000, 0, 40, 0, 0 } },
        { &plHumPresets, "60 Hz Buzz", { 0, 0, 60, 5, 0.1f, 1, 60, 40, 0, 8000, 0, 40, 0, 0 } },
        { &plHumPresets, "50 Hz Buzz", { 0, 0, 50, 5, 0.1f, 1, 50, 40, 0, 8000, 0, 40, 0, 0 } },
        { &plHumPresets, "Rumble", { 0, 0, 60, 5, 0.1f, 0, 60, 10, 0, 8000, 1, 80, 0, 0 } },
        { &plHumPresets, "Speech Band", { 0, 0, 60, 5, 0.1f, 0, 60, 10, 1, 8000, 1, 100, 0, 0 } },
        { &plClickPresets, "Vinyl Clean", { 0, 1, 6, 1, 1, 24, 0, 9, 0, 0 } },
        { &plClickPresets, "Vinyl Light Clean", { 0, 1, 8, 1, 1, 30, 1, 9, 0, 0 } },
        { &plClickPresets, "Vinyl Hard Clean", { 0, 1, 6, 1, 1, 20, 0, 6, 0, 0 } },
        { &plClickPresets, "Clicks", { 0, 1, 6, 1, 0, 24, 0, 9, 0, 0 } },
        { &plClickPresets, "Crackle", { 0, 0, 6, 1, 1, 24, 0, 9, 0, 0 } },
        { &plGatePresets, "Fast Gate", { 0, -40, 50, 0.1f, 30, 2, 0, 0, 0 } },
        { &plGatePresets, "Slow Rel Gate", { 0, -40, 50, 0.1f, 300, 2, 0, 0, 0 } },
        { &plGatePresets, "Medium Gate", { 0, -18, 4, 2, 80, 3, 1, 0, 0 } },
        { &plGatePresets, "Mild Gate", { 0, -24, 2, 5, 75, 3, 1, 0, 0 } },
        { &plNoisePresets, "Clean", { 0, 9, 24, 30, 100, 0, 1, 2, 1, 0, 0, -160 } },
        { &plNoisePresets, "Light Clean", { 0, 9, 9, 30, 100, 0, 1, 2, 1, 0, 0, -160 } },
        { &plNoisePresets, "Vinyl", { 0, 9, 9, 30, 100, 0, 1, 3, 1, 0, 0, -160 } },
        { &plNoisePresets, "Tape", { 0, 9, 24, 30, 100, 1, 1, 2, 1, 0, 0, -160 } },
        { &plNoisePresets, "LP33 Floor", { 0, 9, 9, 30, 100, 0, 0, 3, 1, 0, 0, -53.8461f, -53.8461f, -55.3846f } },
        { &plNoisePresets, "Cassette Floor", { 0, 9.03333f, 24, 30, 100, 0, 0, 3, 1, 0, 0, -54.7052f, -54.7685f } },
    };
    // Counts the rows seen for each section, starting from 0: the third hum row is checked against
    // hum preset 2. The bound is asserted before the preset is touched.
    std::map<const SectionPresets*, int> next;
    for (const Row& row : rows)
    {
        const int p = next[row.section]++;
        ASSERT_LT (p, row.section->presetCount) << row.name;
        const FactoryPreset& preset = row.section->presets[p];
        EXPECT_STREQ (preset.name, row.name);
        for (std::size_t k = 0; k < row.values.size(); ++k)
            EXPECT_EQ (preset.values[k], row.values[k]) << row.name << ", value " << k;
    }
    // Each section's count must match its number of rows, so a preset added to a table without a
    // row here fails.
    for (const auto& [section, count] : next)
        EXPECT_EQ (section->presetCount, count) << section->plugName;

    // The noise curves: "Vinyl" and "LP33 Floor" dip the first threshold points, the others are flat.
    const float curveV[] = { 0, 0, 0, 0, 0.5f, 1, 1, 1, 1, 1, 1, 0.5f, 0.5f, 0.5f, 0.5f, 1 };
    for (int p = 0; p < plNoisePresets.presetCount; ++p)
    {
        // Presets 2 and 4 are "Vinyl" and "LP33 Floor" in the rows above.
        const bool vinyl = p == 2 || p == 4;
        // The 44 scale points are section values 73 to 116. In the whole table they lie 30 places
        // later, from 103: point 4, which is 0.5, is index 107 of "Vinyl Clean".
        for (int k = 0; k < 44; ++k)
            EXPECT_EQ (plNoisePresets.presets[p].values[73 + k], vinyl && k < 16 ? curveV[k] : 1.0f)
                << plNoisePresets.presets[p].name << ", scale point " << k;
    }
    // Value 72 is the last threshold point, just before the scale points.
    EXPECT_EQ (plNoisePresets.presets[4].values[72], -101.411f);
    EXPECT_EQ (plNoisePresets.presets[5].values[41], -78.2901f);

    // "Default", by host index.
    const std::vector<float> head { 1, 0, 0, 1,  0, 0, 60, 5, 0.1f, 0, 60, 40, 0,  8000, 0, 40, 0, 0, 1, 0, 0,
                                    6, 1, 0, 24, 0, 9, 0,  0, 0,    0, 9,  24, 30, 100,  0, 0,  2, 1, 0, 0 };
    // The first value is the gate's module switch, which the section rows leave out; the other
    // nine match "Fast Gate".
    const std::vector<float> gate { 0, 0, -40, 50, 0.1f, 30, 2, 0, 0, 0 };
    const float* standard = theProductInfo.presets[0].values;
    EXPECT_STREQ (theProductInfo.presets[0].name, "Default");
    // The four pieces cover the table without a gap: 41 + 62 + 44 + 10 = 157 values.
    EXPECT_EQ (std::vector<float> (standard, standard + 41), head);
    EXPECT_EQ (std::vector<float> (standard + 41, standard + 103), std::vector<float> (62, -160.0f));
    EXPECT_EQ (std::vector<float> (standard + 103, standard + 147), std::vector<float> (44, 1.0f));
    EXPECT_EQ (std::vector<float> (standard + 147, standard + 157), gate);
}

TEST_F (Suite, EveryPresetValueLiesInItsParametersRange)
{
    const auto suite = makeSuite();
    // `first` is the host index of a table's first value: 0 for the whole table, the section's own
    // start for a section. Both ends of a range count as inside, and a failure does not stop the
    // loop, so one run names every value that is out of range.
    const auto check = [&] (const char* plug, int first, int count, const FactoryPreset* presets, int presetCount)
    {
        for (int p = 0; p < presetCount; ++p)
            for (int k = 0; k < count; ++k)
            {
                const FxUIParam& record = *suite->getParamRecord (first + k);
                const float value = presets[p].values[k];
                EXPECT_TRUE (value >= record.GetMinimum() && value <= record.GetMaximum())
                    << plug << " " << presets[p].name << ": " << record.name << " = " << value;
            }
    };
    check (theProductInfo.name, 0, theProductInfo.valueCount, theProductInfo.presets, theProductInfo.presetCount);
    for (const SectionPresets* section : { &plHumPresets, &plClickPresets, &plNoisePresets, &plGatePresets })
        check (section->plugName, section->first, section->count, section->presets, section->presetCount);

    // Each section is its module's run of the table without the module's switch.
    EXPECT_EQ (plHumPresets.first + plHumPresets.count, plClickPresets.first - 1);
    EXPECT_EQ (plClickPresets.first + plClickPresets.count, plNoisePresets.first - 1);
    EXPECT_EQ (plNoisePresets.first + plNoisePresets.count, plGatePresets.first - 1);
    // No switch follows the last section, so it ends exactly at the parameter count.
    EXPECT_EQ (plGatePresets.first + plGatePresets.count, Param::Count);
    EXPECT_EQ (plNoisePresets.presets[4].values[11], -53.8461f);
    EXPECT_EQ (plNoisePresets.presets[5].values[72], -79.7671f);
}

TEST_F (Suite, PreferencesDialogStoresOnOkOnly)
{
    // The drag mode 9 and the meter time 5 come back below as 3 and 20, so they show whether a
    // stored value is brought into range and when. They must be on disk before the suite is made.
    storePrefs ({ { "KnobDragMode", 9 }, { "LogLevel", 4 }, { "MeterUpdateMsec", 5 } });
    const auto suite = makeSuite();
    DialogAnswer dialog (*suite);
    bool stored = false;

    // `choose` is still empty, so this is Cancel: the callback stays silent and even the
    // out-of-range 9 is left as it was.
    suite->showPreferences (dialog, false, [&] { stored = true; });
    EXPECT_EQ (dialog.labels(), (std::vector<std::string> { "Interface scale:", "Knob drag mode:", "Meter update time:",
                                                            "Fill denoise spectra:", "Transparent dehum plot:" }));
    EXPECT_FALSE (stored);
    EXPECT_EQ (suite->getPrefs()->getIntValue ("KnobDragMode"), 9);

    // Only two rows are edited; the others go back as offered. The scale row holds the percentage
    // itself, not the position of its choice.
    dialog.choose = [] (PrefRows& rows)
    {
        row (rows, "Interface scale:").value = 125;
        row (rows, "Transparent dehum plot:").value = 0;
    };
    suite->showPreferences (dialog, false, [&] { stored = true; });
    EXPECT_TRUE (stored);
    EXPECT_EQ (suite->getInterfaceScalePref(), 125);
    // OK stores the untouched rows too, now in range: 9 became 3 and 5 became 20.
    EXPECT_EQ (suite->getPrefs()->getIntValue ("KnobDragMode"), 3);
    EXPECT_EQ (suite->getPrefs()->getIntValue ("MeterUpdateMsec"), 20);
    // The log level had no row in this dialog, so OK must not change it.
    EXPECT_EQ (suite->getPrefs()->getIntValue ("LogLevel"), 4);
    EXPECT_FALSE (suite->getHumTransPlot());
    EXPECT_TRUE (suite->getDenoiseFillSpect());

    // With `true` a sixth row for logging comes last. Its value is the position in the list of
    // texts, so 1 means "Critical". The empty callback must be accepted on OK.
    dialog.choose = [] (PrefRows& rows) { row (rows, "Logging:").value = 1; };
    suite->showPreferences (dialog, true, {});
    EXPECT_EQ (dialog.shown.size(), 6u);
    EXPECT_EQ (dialog.shown.back().texts,
               (std::vector<std::string> { "None", "Critical", "Error", "Info", "Debug", "Detailed" }));
    EXPECT_EQ (suite->getLogLevelPref(), 1);
    EXPECT_EQ (dialog.shown[0].texts, (std::vector<std::string> { "100%", "125%", "150%", "200%" }));
}

TEST_F (Suite, TheEditorRegistersItsPresetModelWhileItIsOpen)
{
    // Declared outside the block, so that the suite outlives its editor and can be asked again
    // afterwards.
    const auto suite = makeSuite();
    {
        const std::unique_ptr<juce::AudioProcessorEditor> editor (suite->createEditorIfNeeded());
        ASSERT_NE (editor, nullptr);
        EXPECT_NE (suite->getParamEditIFace(), nullptr);
        // JUCE expects the owner of an editor to tell the processor before deleting it. The editor
        // itself goes at the end of the block, and by then the processor must hold no pointer to
        // its preset model.
        suite->editorBeingDeleted (editor.get());
    }
    EXPECT_EQ (suite->getParamEditIFace(), nullptr);
}
