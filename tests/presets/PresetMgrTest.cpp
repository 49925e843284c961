// The preset managers of the suite against its real processor, with a small editor of the test's own. The user's
// preset file lies in a home folder of the test's own, or under Windows in the test run's own user folder.
#include "dsp/Param.h"
#include "framework/TsParameter.h"
#include "framework/TsPaths.h"
#include "framework/TsProcessor.h"
#include "framework/TsProductInfo.h"
#include "framework/presets/PresetText.h"
#include "framework/presets/TsPluginPresetMgr.h"
#include "platform/Files.h"
#include "plugs/PL6/PlPresets.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>

// The factory function that a JUCE plug-in defines, declared here so that Instance can build the
// real processor without a host. The caller owns the object it returns.
juce::AudioProcessor* JUCE_CALLTYPE createPluginFilter();

namespace fs = std::filesystem;

namespace
{
// The random number in the name gives each run its own folder, so two runs at once do not share
// files. This is only a path: main creates the folder and removes it.
const fs::path home = fs::temp_directory_path() / ("purlane-presets-" + std::to_string (std::random_device()()));

/// What the framework asks of an editor, done as the real one does it.
struct TestEditor : EditorIFace
{
    explicit TestEditor (TsProcessor& processor) : processor (processor) {}

    TsProcessor& getProcessor() const override { return processor; }

    void setParamPlainNotifyingHost (int hostIndex, float plainValue) override
    {
        // An index without a parameter gives null and is passed over without a report.
        if (TsParameter* param = processor.getHostParam (hostIndex))
            param->setPlainValueNotifyingHost (plainValue);
    }

    // Kept in call order, so a test reads the latest call with back(); it is false when a single
    // section's preset was applied.
    void presetApplied (bool wholePlugin) override { applied.push_back (wholePlugin); }
    void showFailure (const std::string& message) override { failures.push_back (message); }

    // No window opens. The list and the callback are stored, and the test plays the user: it
    // changes the list and calls windowOk when it wants to press OK.
    void runPresetMgrWindow (PresetList presets, std::function<void (PresetList)> onOk) override
    {
        window = std::move (presets);
        windowOk = std::move (onOk);
    }

    void runPreferencesDialog (PrefRows, std::function<void (const PrefRows&)>) override {}

    // A reference, so the processor must outlive this editor; Instance declares the processor
    // first for that order.
    TsProcessor& processor;
    std::vector<bool> applied;
    std::vector<std::string> failures;
    PresetList window;
    std::function<void (PresetList)> windowOk;
};

/// One open editor of the suite: its processor, its five sections and its preset model.
struct Instance
{
    // The order of the AddSection calls gives the section numbers that GetSection takes: 0 is
    // main, then 1 hum, 2 click, 3 noise and 4 gate. The user file is read last, when all five
    // sections are there to receive their presets.
    Instance()
    {
        // Each section covers a run of host parameters, from first on for count values. The gate's
        // run starts at host parameter 148, so its preset value 0 belongs to that parameter.
        for (const SectionPresets* s : { &plHumPresets, &plClickPresets, &plNoisePresets, &plGatePresets })
            modules.push_back (
                std::make_unique<TsPresetMgr> (s->plugName, 609, s->presets, s->presetCount, s->first, s->count));
        presets.AddSection (&main);
        for (auto& section : modules)
            presets.AddSection (section.get());
        presets.ReloadUserPresets();
    }

    float value (int hostIndex) const { return processor->getParamPlain (hostIndex); }

    /// As a knob does it, outside a gesture.
    void edit (int hostIndex, float plain) { processor->setParamPlainEdited (hostIndex, plain); }

    // Members are built in the order they stand and destroyed in reverse. The preset model
    // therefore goes before the sections whose addresses it was given, and the editor before the
    // processor it refers to.
    std::unique_ptr<TsProcessor> processor { dynamic_cast<TsProcessor*> (createPluginFilter()) };
    TestEditor editor { *processor };
    TsPresetMgr main { TsProcessor::getProductInfo() };
    std::vector<std::unique_ptr<TsPresetMgr>> modules;
    TsPluginPresetMgr presets { editor };

    // The index follows the list in the constructor; a change of order there must be made in these
    // four accessors too.
    TsPresetMgr& hum() { return *modules[0]; }
    TsPresetMgr& click() { return *modules[1]; }
    TsPresetMgr& noise() { return *modules[2]; }
    TsPresetMgr& gate() { return *modules[3]; }
};

// A save tells the other instances through the message queue, so nothing arrives until the loop
// runs. Thirty milliseconds of it deliver what is waiting.
void deliverMessages()
{
    juce::MessageManager::getInstance()->runDispatchLoopUntil (30);
}

// Must be asked for at run time: a global holding this path would be set before main points HOME
// at the test's folder.
std::string userFile()
{
    return getPresetsFile ("Purlane 6").getFullPathName().toStdString();
}

fs::path productFolder()
{
    return fs::u8path (userFile()).parent_path();
}

// A missing file and an empty one both give an empty string, so a comparison with expected text
// fails without an exception.
std::string contents (const fs::path& path)
{
    std::ostringstream all;
    all << std::ifstream (path).rdbuf();
    return all.str();
}

// Replaces the whole file. SetUp removes the product folder, so it is made again first; binary
// mode keeps line ends as given, and the stream closes at the end of its statement, before any
// Instance can read.
void putUserFile (const std::string& text)
{
    fs::create_directories (fs::u8path (userFile()).parent_path());
    std::ofstream (fs::u8path (userFile()), std::ios::binary) << text;
}

// Uses the real writer, so the tests' files have the layout the plug-in itself stores. The rewind
// is needed between writing and reading one C stream, and fclose deletes the temporary file.
std::string presetText (const PresetRecord& preset)
{
    std::unique_ptr<std::FILE, int (*) (std::FILE*)> file (std::tmpfile(), std::fclose);
    PresetTextWrite (file.get(), preset);
    std::rewind (file.get());
    std::string text;
    for (int c; (c = std::fgetc (file.get())) != EOF;)
        text += char (c);
    return text;
}

// The values count up from base, so a value also tells its old position: with base 100, a record
// that starts at 101 after an import has lost exactly its first value.
PresetRecord numbered (const char* name, const char* plug, int count, float base)
{
    PresetRecord preset = PresetRecordCreate (name, plug, 609, count);
    for (int k = 0; k < count; ++k)
        preset.values[std::size_t (k)] = base + static_cast<float> (k);
    return preset;
}

class Presets : public ::testing::Test
{
protected:
    // Runs before the test body, and so before an Instance reads the user file: every test starts
    // with no presets and no backups from the one before. Removing a folder that does not exist is
    // no error.
    void SetUp() override { fs::remove_all (productFolder()); }
};
} // namespace

TEST_F (Presets, UndoSwapsWithTheStateBeforeTheLastEdit)
{
    Instance a;
    EXPECT_EQ (a.presets.GetBankName(), "Default");
    a.presets.Undo();
    EXPECT_EQ (a.value (Param::GateThresh), -40.0f) << "an Undo before any edit changes nothing";

    // One earlier state is kept, not a history. After -20 and then -30 it holds -20, so the first
    // Undo gives -20 and not the initial -40, and the second swaps -30 back in.
    a.edit (Param::GateThresh, -20.0f);
    a.edit (Param::GateThresh, -30.0f);
    a.presets.Undo();
    EXPECT_EQ (a.value (Param::GateThresh), -20.0f);
    a.presets.Undo();
    EXPECT_EQ (a.value (Param::GateThresh), -30.0f) << "a second Undo is the redo";

    // A drag is one edit, however many values it sends.
    a.processor->addGestureParam (Param::HumFreq);
    a.processor->beginParamGestures();
    // Had each value counted as an edit, Undo would return to 65. It returns to 60, the value
    // before the gesture began, and leaves the gate threshold of the earlier edit alone.
    for (const float hz : { 61.0f, 65.0f, 70.0f })
        a.processor->setParamPlainEdited (Param::HumFreq, hz);
    a.processor->endParamGestures();
    a.presets.Undo();
    EXPECT_EQ (a.value (Param::HumFreq), 60.0f);
    EXPECT_EQ (a.value (Param::GateThresh), -30.0f);
}

TEST_F (Presets, BanksKeepTheirValuesAndTheirOwnUndo)
{
    Instance a;
    a.edit (Param::GateThresh, -20.0f);
    a.presets.SelectBankB();
    EXPECT_EQ (a.value (Param::GateThresh), -40.0f) << "bank B starts at the first factory preset";
    // Edited in bank B while A holds -20 for the threshold. Back in A the ratio must still be 50,
    // which shows that neither bank leaks into the other.
    a.edit (Param::GateRatio, 4.0f);
    a.presets.SelectBankA();
    EXPECT_EQ (a.value (Param::GateThresh), -20.0f);
    EXPECT_EQ (a.value (Param::GateRatio), 50.0f);
    a.presets.Undo();
    EXPECT_EQ (a.value (Param::GateThresh), -40.0f) << "A's undo is of A's own edit";

    a.presets.ToggleBank();
    EXPECT_FLOAT_EQ (a.value (Param::GateRatio), 4.0f);
    a.presets.SelectPreset (1); // "Tape Clean"
    a.edit (Param::GateRatio, 8.0f);
    // Copies the bank in use, B here, over the other one. A then has the preset's values, such as
    // the noise module switched on, together with the later edit of the ratio to 8.
    a.presets.CopyBank();
    a.presets.SelectBankA();
    EXPECT_EQ (a.presets.GetBankName(), "Tape Clean*") << "a copy takes the name too";
    EXPECT_EQ (a.value (Param::NoiseModule), 1.0f);
    EXPECT_FLOAT_EQ (a.value (Param::GateRatio), 8.0f) << "through the log scale and back";
    EXPECT_TRUE (a.presets.isModified());
}

TEST_F (Presets, TheNameShowsWhetherTheValuesMatchAPreset)
{
    Instance a;
    a.presets.RecheckSections();
    EXPECT_EQ (a.main.GetCurPresetName(), "Default");
    EXPECT_EQ (a.gate().GetCurPresetName(), "Fast Gate");

    // The edit goes to the processor and not through a preset manager, so RecheckSections compares
    // the values with the presets before the names are looked at.
    a.edit (Param::GateThresh, -41.0f);
    a.presets.RecheckSections();
    EXPECT_EQ (a.main.GetCurPresetName(), "Default*");
    EXPECT_EQ (a.gate().GetCurPresetName(), "Fast Gate*");
    EXPECT_TRUE (a.presets.isModified());
    EXPECT_EQ (a.hum().GetCurPresetName(), "") << "a section that matches no preset shows no name";

    // A match needs no exact equality: -41 marks the preset as changed, while -40.01 is close
    // enough to count as -40 and takes the star away again.
    a.edit (Param::GateThresh, -40.01f); // within 0.001 of the normalised value
    a.presets.RecheckSections();
    EXPECT_EQ (a.main.GetCurPresetName(), "Default");
    EXPECT_EQ (a.gate().GetCurPresetName(), "Fast Gate");

    // A section's preset changes only its own values; the whole plug-in then matches no preset.
    a.gate().SelectPreset (2); // "Medium Gate"
    EXPECT_EQ (a.value (Param::GateThresh), -18.0f);
    EXPECT_EQ (a.value (Param::HumFreq), 60.0f);
    a.presets.RecheckSections();
    EXPECT_EQ (a.main.GetCurPresetName(), "Default*");
    EXPECT_EQ (a.editor.applied.back(), false);

    // Values that match another preset make it current.
    a.gate().SelectPreset (0);
    // A preset of the main section holds a value for every host parameter, so its values are
    // indexed by host index directly. No preset is selected here: the index moves from 0 to 1
    // because of the values alone.
    for (int i = 0; i < Param::Count; ++i)
        a.edit (i, a.main.GetPresetValues (1)[i]);
    a.presets.RecheckSections();
    EXPECT_EQ (a.main.GetCurPresetName(), "Tape Clean");
    EXPECT_EQ (a.main.GetCurIndex(), 1);
}

TEST_F (Presets, RecallUndoAndBanksTellTheHostTheNewDelay)
{
    Instance a;
    ASSERT_EQ (a.processor->getLatencySamples(), 0);
    a.presets.SelectPreset (2); // "Vinyl Clean"
    // Vinyl Clean brings a delay of 1288 samples and the default none. Every way back to a state,
    // by Undo, by a second Undo or by a change of bank, must report the delay that belongs to it.
    EXPECT_EQ (a.processor->getLatencySamples(), 1288);
    a.presets.Undo();
    EXPECT_EQ (a.processor->getLatencySamples(), 0);
    a.presets.Undo();
    EXPECT_EQ (a.processor->getLatencySamples(), 1288);
    a.presets.SelectBankB();
    EXPECT_EQ (a.processor->getLatencySamples(), 0);
    a.presets.SelectBankA();
    EXPECT_EQ (a.processor->getLatencySamples(), 1288);

    // A section's preset changes the delay as well. Without the decrackler part of it goes, but
    // the other modules still need some, so the result lies strictly between 0 and 1288.
    a.click().SelectPreset (3); // "Clicks": the decrackler off
    EXPECT_LT (a.processor->getLatencySamples(), 1288);
    EXPECT_GT (a.processor->getLatencySamples(), 0);
}

TEST_F (Presets, ASaveReachesTheOtherEditorsButNotItsOwn)
{
    Instance a, b;
    a.edit (Param::GateThresh, -33.0f);
    // Double quotes enclose the name in the file's header, so those inside it become single ones.
    ASSERT_TRUE (a.presets.SaveBankAs ("Mine \"best\""));
    EXPECT_EQ (a.presets.GetUserPresetNames(), (std::vector<std::string> { "Mine 'best'" }));
    // The suite has three factory presets, 0 to 2, so the first user preset has index 3.
    EXPECT_EQ (a.main.GetCurIndex(), 3);
    EXPECT_FALSE (a.presets.isModified());

    // Someone else's file arrives before the notification: only the other editor reads it.
    putUserFile (contents (fs::u8path (userFile())) + presetText (numbered ("Theirs", "Purlane 6 Gate", 9, 1.0f)));
    // Instance b now reads the changed file and finds both presets. Instance a skips its own
    // notice, so its gate section still knows nothing of "Theirs"; had it reloaded, the count
    // would be 1.
    deliverMessages();
    EXPECT_EQ (a.gate().GetNumUserPresets(), 0) << "the saving editor does not reload its own file";
    EXPECT_EQ (b.presets.GetUserPresetNames(), (std::vector<std::string> { "Mine 'best'" }));
    EXPECT_EQ (b.gate().GetUserPresetNames(), (std::vector<std::string> { "Theirs" }));

    b.presets.SelectPreset (3);
    EXPECT_EQ (b.value (Param::GateThresh), -33.0f);
}

TEST_F (Presets, SavingOverAUserPresetAndEditingTheList)
{
    Instance a;
    ASSERT_TRUE (a.gate().SaveAsUserPreset ("One"));
    ASSERT_TRUE (a.gate().SaveAsUserPreset ("Two"));
    EXPECT_FALSE (a.gate().CanSaveCurPreset() && a.gate().IsModified());

    a.edit (Param::GateRelease, 123.0f);
    // The gate has four factory presets, which makes "One" index 4 and "Two" index 5. The release
    // edit marks "Two", the preset saved last, as changed.
    a.presets.RecheckSections();
    EXPECT_EQ (a.gate().GetCurPresetName(), "Two*");
    ASSERT_TRUE (a.gate().SaveCurPreset());
    EXPECT_EQ (a.gate().GetCurPresetName(), "Two");

    // A new instance has nothing but the file to go by, so this proves that the overwritten value
    // reached the disk. The index is relative to the section, hence the 148 taken off.
    Instance b;
    ASSERT_EQ (b.gate().GetNumUserPresets(), 2);
    EXPECT_EQ (b.gate().GetPresetValues (5)[Param::GateRelease - 148], 123.0f);

    // The manager window deletes the current preset: the index comes down to the last one.
    a.gate().RunPresetMgrWindow();
    ASSERT_EQ (a.editor.window.size(), 2u);
    // Drops "Two", the current preset at index 5. Once the list is handed back, index 5 no longer
    // exists and the current index becomes 4.
    a.editor.window.pop_back();
    a.editor.window[0].name = "Uno \"1\"";
    a.editor.windowOk (a.editor.window);
    EXPECT_EQ (a.gate().GetUserPresetNames(), (std::vector<std::string> { "Uno '1'" }));
    EXPECT_EQ (a.gate().GetCurIndex(), 4);
    EXPECT_NE (contents (fs::u8path (userFile())).find ("Uno '1'"), std::string::npos);
}

// A bank that shows a change of another preset cannot be saved over the user preset the other bank made current.
TEST_F (Presets, SaveOverwritesOnlyTheUserPresetThatIsShown)
{
    Instance a;
    a.presets.SelectBankB();
    a.edit (Param::HumFreq, 55.5f);
    a.presets.RecheckSections();
    EXPECT_EQ (a.main.GetCurPresetName(), "Default*");

    // Saving from bank A makes U1 the section's current preset, although bank B still holds a
    // changed "Default". In B a save must be refused, or its 55.5 would replace the 60 stored in
    // U1.
    a.presets.SelectBankA();
    ASSERT_TRUE (a.main.SaveAsUserPreset ("U1"));
    const int u1 = a.main.GetCurIndex();
    a.presets.SelectBankB();
    a.presets.RecheckSections();
    EXPECT_EQ (a.main.GetCurPresetName(), "Default*");
    EXPECT_FALSE (a.main.CanSaveCurPreset());
    EXPECT_FALSE (a.main.SaveCurPreset());
    EXPECT_EQ (a.main.GetPresetValues (u1)[Param::HumFreq], 60.0f);

    // Where the shown name is the user preset's own, its change is saved over it.
    a.presets.SelectBankA();
    a.edit (Param::HumFreq, 50.0f);
    a.presets.RecheckSections();
    EXPECT_EQ (a.main.GetCurPresetName(), "U1*");
    EXPECT_TRUE (a.main.SaveCurPreset());
    EXPECT_EQ (a.main.GetPresetValues (u1)[Param::HumFreq], 50.0f);
}

TEST_F (Presets, ImportsThroughEveryRowAndStoresInOurLayout)
{
    struct Row
    {
        const char* plug;
        int count;
        int section; // 0 main, then hum, click, noise, gate
        // It is 100 where the record is taken over whole, 101 where the first value is dropped (10
        // values become the gate's 9), and 0 for the Ambrel layouts, whose value 0 does not come
        // out as the 100 that was put in.
        float first; // the imported preset's value 0
    };
    const Row rows[] = {
        { "Purlane", 157, 0, 100 },   { "PL Gate", 10, 4, 101 },        { "PL Gate 6", 10, 4, 101 },
        { "PL Noise", 118, 3, 101 },  { "PL Noise 6", 118, 3, 101 },    { "PL Hum", 15, 1, 101 },
        { "PL Hum 6", 15, 1, 101 },   { "PL Click", 11, 2, 101 },       { "PL Click 6", 11, 2, 101 },
        { "Ambrel Noise", 66, 3, 0 }, { "Ambrel 2 Denoise", 65, 3, 0 }, { "Ambrel", 70, 3, 0 },
        { "Ambrel 2", 70, 3, 0 },
    };
    std::string file = "; from elsewhere\n";
    for (const Row& row : rows)
        file += presetText (numbered (row.plug, row.plug, row.count, 100.0f));
    file += presetText (numbered ("Stranger", "Other Plug 3", 4, 0.0f));
    file += presetText (numbered ("On too", "Ambrel", 70, 0.0f)); // its value 4 is 4: converted
    fs::create_directories (home);
    const std::string import = (home / "import.txt").u8string();
    std::ofstream (fs::u8path (import)) << file;

    Instance a;
    EXPECT_TRUE (a.presets.ImportPresetFile (import));
    // Counts the presets expected so far in each section. A section keeps the order of the file,
    // so "PL Gate" is sought at the gate's index 4 and "PL Gate 6" at 5.
    int expectedIn[5] = {};
    for (const Row& row : rows)
    {
        TsPresetMgr& section = *a.presets.GetSection (row.section);
        const PresetRecord* preset = section.GetPreset (section.GetNumFactoryPresets() + expectedIn[row.section]++);
        ASSERT_NE (preset, nullptr);
        EXPECT_EQ (preset->name, row.plug);
        EXPECT_EQ (preset->plug, section.GetPlugName());
        EXPECT_EQ (preset->numparam(), section.GetCount()) << row.plug;
        EXPECT_EQ (preset->values[0], row.first) << row.plug;
    }
    expectedIn[3]++; // "On too"
    for (int s = 0; s < 5; ++s)
        EXPECT_EQ (a.presets.GetSection (s)->GetNumUserPresets(), expectedIn[s]) << s;

    // What was imported is saved in our layout, under our plug names; the stranger is gone.
    const std::string saved = contents (fs::u8path (userFile()));
    EXPECT_EQ (saved.find ("Stranger"), std::string::npos);
    // The search includes the key, because the preset itself is still named "PL Gate"; what must
    // be gone is the old plug name.
    EXPECT_EQ (saved.find ("plug = PL Gate"), std::string::npos);
    EXPECT_NE (saved.find ("preset name = \"PL Gate 6\", plug = Purlane 6 Gate, version = 609, numparam = 9\n"
                           "101 102 103 104 105 106\n107 108 109\n"),
               std::string::npos);
}

TEST_F (Presets, ShortRecordsAreCompletedAndBrokenFilesKeptBeforeTheyAreReplaced)
{
    PresetRecord shortGate = numbered ("Short", "Purlane 6 Gate", 3, 1.0f);
    const std::string original = presetText (numbered ("First", "Purlane 6 Gate", 9, 1.0f)) + presetText (shortGate) +
                                 "preset name = \"Broken\n" +
                                 presetText (numbered ("Behind", "Purlane 6 Gate", 9, 1.0f));
    putUserFile (original);

    Instance a;
    // Reading stops at the header with the open quote. The two presets before it are kept, and
    // "Behind" is not loaded.
    ASSERT_EQ (a.gate().GetUserPresetNames(), (std::vector<std::string> { "First", "Short" }));
    const float* completed = a.gate().GetPresetValues (5);
    EXPECT_EQ (completed[2], 3.0f);
    EXPECT_EQ (completed[3], 0.1f) << "from the section's first factory preset";
    EXPECT_EQ (completed[8], 0.0f);

    // A save writes the file anew from the presets in memory, which lack "Behind". The damaged
    // file is therefore copied aside before it is replaced.
    ASSERT_TRUE (a.gate().SaveAsUserPreset ("New"));
    const fs::path backup = productFolder() / "Purlane 6 Presets (backup 1).txt";
    EXPECT_EQ (contents (backup), original) << "the presets behind the error are still on the disk";
    ASSERT_TRUE (a.gate().SaveAsUserPreset ("Newer"));
    EXPECT_FALSE (fs::exists (backup.parent_path() / "Purlane 6 Presets (backup 2).txt"))
        << "a file that was read whole is replaced without a copy";

    // An instance that opens the same damaged file later keeps its own copy, beside the first.
    putUserFile (original);
    Instance b;
    ASSERT_TRUE (b.gate().SaveAsUserPreset ("Again"));
    EXPECT_EQ (contents (backup), original);
    EXPECT_EQ (contents (backup.parent_path() / "Purlane 6 Presets (backup 2).txt"), original);
}

TEST_F (Presets, ACompletedRecordsNameIsRefittedToItsLongerHeader)
{
    // A whole-suite record of 9 values, its name as long as its header allows: completed to every value, the count
    // in its header has two more digits, so the name must lose two letters for the file to read back.
    const std::string name = PresetNameFit (std::string (200, 'n'), "Purlane 6", 609, 9);
    putUserFile (presetText (numbered (name.c_str(), "Purlane 6", 9, 1.0f)) +
                 presetText (numbered ("Behind", "Purlane 6 Gate", 9, 1.0f)));
    {
        Instance a;
        ASSERT_EQ (a.main.GetUserPresetNames().size(), 1u);
        // The completed record has a three-digit count in place of the 9. With its old name the
        // header would no longer fit one line of the reader, and "Behind" would be lost with it.
        EXPECT_EQ (a.main.GetUserPresetNames()[0], name.substr (0, name.size() - 2));
        // Saving a gate preset also writes the main section's record back, since all sections
        // share one file. Instance b then reads past the refitted header.
        ASSERT_TRUE (a.gate().SaveAsUserPreset ("New"));
    }
    Instance b;
    EXPECT_EQ (b.main.GetUserPresetNames(), (std::vector<std::string> { name.substr (0, name.size() - 2) }));
    EXPECT_EQ (b.gate().GetUserPresetNames(), (std::vector<std::string> { "Behind", "New" }));
}

TEST_F (Presets, AFailedSaveIsReportedAndTellsNoOne)
{
    // The product's folder is a file: nothing can be written into it.
    fs::create_directories (productFolder().parent_path());
    std::ofstream (productFolder()) << "in the way";
    Instance a, b;
    // Starts after both instances are built, so it catches what the save logs and not their own
    // start.
    LogCapture log (LogLevel::Debug);
    EXPECT_FALSE (a.presets.SaveBankAs ("Lost"));
    ASSERT_EQ (a.editor.failures.size(), 1u);
    EXPECT_NE (a.editor.failures[0].find (userFile()), std::string::npos) << a.editor.failures[0];
    EXPECT_NE (log.text().find ("error writing preset file " + userFile()), std::string::npos);

    // Gives a notification the time to arrive; without this the check for its absence would pass
    // even if one had been sent.
    deliverMessages();
    EXPECT_EQ (log.text().find ("changeListenerCallback"), std::string::npos) << "no instance was told";
    EXPECT_TRUE (b.editor.failures.empty());

    const std::string exported = (home / "no folder" / "x.txt").u8string();
    fs::remove_all (home / "no folder");
    std::ofstream (home / "no folder") << "a file";
    EXPECT_FALSE (a.presets.ExportPresetFile (exported));
    EXPECT_EQ (a.editor.failures.size(), 2u);
    fs::remove (home / "no folder");
    fs::remove (productFolder());
}

int main (int argc, char** argv)
{
    fs::create_directories (home);
    // Must come before anything asks for the presets file. The JUCE initialiser then has to live
    // through all tests, since deliverMessages needs the message manager.
    EnvironmentSet ("HOME", home.u8string());
    juce::ScopedJuceInitialiser_GUI juce;
    ::testing::InitGoogleTest (&argc, argv);
    const int result = RUN_ALL_TESTS();
    fs::remove_all (home);
    return result;
}
