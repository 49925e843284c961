// PL Hum 6 in this process: its window of the table, its presets and their import, what it tells the host of its
// delay, its preferences, and its editor.
#include "dsp/DataChannel.h"
#include "gui/views/RestHumView.h"
#include "plugs/PL6/PlPresetImport.h"
#include "plugs/PLH6/PlhEditor.h"
#include "plugs/PLH6/PlhProcessor.h"
#include "plugs/PLH6/PlhProcessorConfig.h"
#include "tests/plugs/ProductFixture.h"

#include <cmath>

namespace
{
using HumProduct = ProductFixture<PlhProcessor, PlhEditor>;

constexpr int numParams = 15;

const char* const names[numParams] = {
    "PLHum Enable", "PLHum mon",    "Hum enable", "Hum freq",   "Hum #harm",
    "Hum width",    "Buzz enable",  "Buzz freq",  "Buzz width", "BW Lo Enable",
    "BW Lo Freq",   "BW Hi Enable", "BW Hi Freq", "PLHum gain", "PLHum mon gain",
};

// In all rows the "BW Lo" pair carries the high frequency, 8000, and the "BW Hi" pair the low one,
// 40 to 100. "Speech Band" switches both on, "Rumble" only the second.
const PresetRow<numParams> presets[] = {
    { "60 Hz Hum", { 1, 0, 1, 60, 5, 0.1f, 0, 60, 40, 0, 8000, 0, 40, 0, 0 } },
    { "50 Hz Hum", { 1, 0, 1, 50, 5, 0.1f, 0, 50, 40, 0, 8000, 0, 40, 0, 0 } },
    { "60 Hz Buzz", { 1, 0, 0, 60, 5, 0.1f, 1, 60, 40, 0, 8000, 0, 40, 0, 0 } },
    { "50 Hz Buzz", { 1, 0, 0, 50, 5, 0.1f, 1, 50, 40, 0, 8000, 0, 40, 0, 0 } },
    { "Rumble", { 1, 0, 0, 60, 5, 0.1f, 0, 60, 10, 0, 8000, 1, 80, 0, 0 } },
    { "Speech Band", { 1, 0, 0, 60, 5, 0.1f, 0, 60, 10, 1, 8000, 1, 100, 0, 0 } },
};

/// Power of the bin nearest `hz` in the hum analyser's newest spectrum, in dB; none when no new one came.
std::optional<double> humSpectrumAt (PlhEditor& editor, double hz, double rate)
{
    SpectDataInfo info;
    editor.humFace().readSpectrumInfo (info);
    // The sizes are checked before they are used for the buffers, so a missing spectrum ends here
    // and never leads to an empty channel list being read at data[0].
    if (info.fftSize <= 0 || info.channels <= 0)
        return std::nullopt;
    std::vector<std::vector<float>> data (static_cast<std::size_t> (info.channels),
                                          std::vector<float> (static_cast<std::size_t> (info.bins())));
    // These pointers lead into the vectors above, which must not change size until the spectrum
    // has been read.
    std::vector<float*> channels;
    for (auto& c : data)
        channels.push_back (c.data());
    if (!editor.humFace().readSpectrum (channels.data(), info.channels, info.bins()))
        return std::nullopt;
    // With a transform of 8192 points at 48 kHz, for example, 60 Hz would be 60 * 8192 / 48000 =
    // 10.24 and so bin 10. The rate has to be the one the audio was played at, or another bin is
    // read.
    const auto bin = static_cast<std::size_t> (std::lround (hz * info.fftSize / rate));
    // The data is power, hence 10 and not 20 times the logarithm. The small term keeps an empty
    // bin finite, at -300 dB, and only the first channel is looked at.
    return 10.0 * std::log10 (data[0][bin] + 1e-30);
}

float tone (int i, double hz, double rate)
{
    // The phase is worked out in double from the sample number, so it does not drift in long runs.
    // The amplitude of 0.5 is about -6 dB.
    return static_cast<float> (0.5 * std::sin (6.283185307179586 * hz * i / rate));
}
} // namespace

TEST_F (HumProduct, ShowsTheHumModulesRunOfTheTableAsItsParameters)
{
    EXPECT_EQ (processor->getName(), "PL Hum 6");
    EXPECT_EQ (processor->getAlternateDisplayNames(), juce::StringArray ({ "PLH6", "PLHm6" }));
    expectWindow (names, numParams, 3, 56);
    expectBypassInvertsTheModuleSwitch();
}

TEST_F (HumProduct, StartsAsSixtyHertzHumAndKeepsEveryPresetAsSpecified)
{
    expectFactoryPresets (presets);
    EXPECT_EQ (text (3), juce::String ("60.000"));
    expectRecordsOutsideTheWindowUntouched (3, numParams);
}

TEST_F (HumProduct, StateIsOneFloatToAParameterAndRestoresItself)
{
    // Index 11 is a switch and has to return to its first value, 1, although the factory preset
    // has it off.
    expectStateRestoresItself (numParams, { { 3, 0.37f, 0.9f }, { 11, 1.0f, 0.0f } });
    EXPECT_EQ (plain (11), 1.0f);
}

TEST_F (HumProduct, ImportsEarlierAndSuiteHumPresets)
{
    // The suite's hum section values of "60 Hz Hum" become the factory preset itself.
    const auto fromSection = importInto (
        theProductInfo, presetRecord ("Purlane 6 Hum", { 0, 1, 60, 5, 0.1f, 0, 60, 40, 0, 8000, 0, 40, 0, 0 }));
    ASSERT_TRUE (fromSection.has_value());
    EXPECT_EQ (fromSection->plug, "PL Hum 6");
    EXPECT_EQ (fromSection->version, 609);
    EXPECT_EQ (fromSection->name, "Imported");
    EXPECT_EQ (fromSection->values, factoryValues (0));

    const auto shortSection = importInto (theProductInfo, presetRecord ("Purlane 6 Hum", { 1, 2, 3 }));
    ASSERT_TRUE (shortSection.has_value());
    // The first 1 is the module's switch, added by the import; the second is the record's own
    // first value. All that the short record lacks becomes 0.
    EXPECT_EQ (shortSection->values, (std::vector<float> { 1, 1, 2, 3, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0 }));

    const std::vector<float> twenty = ramp (20);
    const auto earlier = importInto (theProductInfo, presetRecord ("PL Hum", twenty));
    ASSERT_TRUE (earlier.has_value());
    // Twenty values of the earlier product are cut to the first fifteen with none put in front, as
    // they already begin with the switch.
    EXPECT_EQ (earlier->values, std::vector<float> (twenty.begin(), twenty.begin() + 15));
    EXPECT_EQ (earlier->plug, "PL Hum 6");

    EXPECT_FALSE (importInto (theProductInfo, presetRecord ("Purlane 6 Noise", twenty)).has_value());
}

TEST_F (HumProduct, EveryPresetTravelsToTheSuitesHumSectionAndBack)
{
    expectEveryPresetTravelsToTheSuiteAndBack ("Purlane 6 Hum");
}

TEST_F (HumProduct, PreferencesHaveTheTransparentPlotRowInsteadOfTheSpectraFill)
{
    const PrefRows rows = processor->getPreferenceRows (true);
    EXPECT_EQ (labelsOf (rows), (std::vector<std::string> { "Interface scale:", "Knob drag mode:", "Meter update time:",
                                                            "Transparent dehum plot:", "Logging:" }));
    // The plot row stands before the logging row and is on from the start, so storing 0 below is a
    // real change.
    EXPECT_EQ (rows[3].value, 1);

    PrefRows off = rows;
    off[3].value = 0;
    processor->storePreferenceRows (off);
    EXPECT_FALSE (processor->getHumTransPlot());
    // Without the row that depends on the argument four are left, one more than in the click
    // product because of the plot row.
    EXPECT_EQ (processor->getPreferenceRows (false).size(), 4u);
}

TEST_F (HumProduct, EditorFollowsTheMonitorWithItsGainKnobAndTheModuleWithItsBypass)
{
    auto& e = open();
    EXPECT_EQ (e.getStoredWidth(), 798);
    EXPECT_EQ (e.getStoredHeight(), 268);
    // Knob 6 is the gain knob and button 1 is MONITOR; 13 and 14 are the two gains the knob can
    // belong to.
    expectGainKnobFollowsTheMonitor (e, 6, 1, 13, 14);
    expectBypassFollowsTheModule (e, e.humFace());
}

TEST_F (HumProduct, AutomationMovesTheKnobAndRedrawsTheCurveOnlyWhenItShapesIt)
{
    auto& e = openAtItsSize();
    // The timer call takes over changed parameters, and drawing the view into an image makes it
    // compute its curve. The test can then start from a view with nothing left to do.
    auto settle = [&]
    {
        e.timerCallback();
        (void)e.getHumView().createComponentSnapshot (e.getHumView().getLocalBounds());
    };
    settle();
    ASSERT_FALSE (e.getHumView().needsRecomputation());

    // This parameter comes first because it must leave the view alone; after the hum width below,
    // the view stays marked until it is drawn again.
    processor->getHostParam (8)->setValueNotifyingHost (0.25f); // "Buzz width"
    e.timerCallback();
    EXPECT_EQ (e.getKnob (3)->getValue(), norm (8));
    EXPECT_FALSE (e.getHumView().needsRecomputation());

    processor->getHostParam (5)->setValueNotifyingHost (0.25f); // "Hum width"
    e.timerCallback();
    EXPECT_EQ (e.getKnob (1)->getValue(), norm (5));
    EXPECT_TRUE (e.getHumView().needsRecomputation());
}

TEST_F (HumProduct, SelectButtonStepsTheHarmonicsAndWrapsAndShiftStepsBack)
{
    auto& e = open();
    const float start = plain (4);
    e.buttonClicked (e.getStepButton (0));
    EXPECT_EQ (plain (4), start + 1.0f);
    // The limit of 40 makes stepping that never comes back to its start fail the check below and
    // not run for ever.
    for (int i = 0; i < 40 && plain (4) != start; ++i)
        e.buttonClicked (e.getStepButton (0));
    EXPECT_EQ (plain (4), start) << "stepping wraps round to where it began";
}

TEST_F (HumProduct, EditorLoadsItsOwnFiveImagesAndDrawsWhole)
{
    // Image 0 serves the four on/off buttons and image 1 MONITOR, the second button. The 3 and the
    // 2 are the places of the vertical and the horizontal labels.
    const ExpectedImages expected {
        { { "Tessoric_STANDARD_enablebutton.png", 1, 4 },
          { "Tessoric_PL_MONITORbutton.png", 1, 4 },
          { "Tessoric_PL_DISPLAYlabels_HORIZONTAL.png", 1, 4 },
          { "Tessoric_PL_DISPLAYlabels_VERTICAL.png", 1, 14 },
          { "Tessoric_Standards_SelectButton.png", 1, 2 } },
        { 0, 1, 0, 0, 0 }, // HUM, MONITOR, BUZZ, LO CUT, HI CUT
        3,
        2,
    };
    expectOpensOnItsImageList (expected, "plh6-skin.png");
}

// A re-created effect starts with its analyser off; the open editor switches it on again, so that its spectrum
// survives the host changing the rate.
TEST_F (HumProduct, OpenEditorKeepsItsSpectrumWhenTheHostChangesTheRate)
{
    prepare (48000.0, 2);
    auto& e = open();
    const auto hum = [] (int i, int) { return tone (i, 60.0, 48000.0); };
    process (0.5, hum);
    // Only the arrival of a spectrum counts here, not its level: the tone is at 60 Hz, the bin
    // asked for at 1000 Hz.
    EXPECT_TRUE (humSpectrumAt (e, 1000.0, 48000.0).has_value());

    prepare (96000.0, 2);
    const auto hum96 = [] (int i, int) { return tone (i, 1000.0, 96000.0); };
    // No messages may be handled between the new rate and this reading, or the editor would
    // already have switched the analyser on.
    process (0.5, hum96);
    EXPECT_FALSE (humSpectrumAt (e, 1000.0, 96000.0).has_value()) << "a new effect's analyser starts off";

    pump(); // the processor's change message reaches the editor
    // The analyser was off during the last half second, so it needs fresh audio before it can give
    // a spectrum.
    process (0.5, hum96);
    const auto level = humSpectrumAt (e, 1000.0, 96000.0);
    ASSERT_TRUE (level.has_value()) << "the editor has switched the analyser on again";
    EXPECT_GT (*level, -20.0) << "a tone at -6 dB reads near 0 dB";
}

TEST_F (HumProduct, AxisMenuPutsTheSpectrumBeforeOrAfterTheFilters)
{
    prepare (48000.0, 2);
    auto& e = open();
    const auto hum = [] (int i, int) { return tone (i, 60.0, 48000.0); };
    process (1.0, hum);
    // The first reading is the measure for the second, so the test depends on the fall between
    // them and not on how the spectrum is scaled.
    const auto before = humSpectrumAt (e, 60.0, 48000.0);

    // Entry 2 puts the spectrum after the filters and entry 1 before them; a result of 0 leaves
    // the setting as it is.
    e.getVertAxis().menuResult (2);
    EXPECT_FALSE (processor->getHumSpectPre());
    // Another full second is played so that the next reading comes from the new place in the
    // chain.
    process (1.0, hum);
    const auto after = humSpectrumAt (e, 60.0, 48000.0);
    ASSERT_TRUE (before.has_value() && after.has_value());
    EXPECT_LT (*after, *before - 20.0) << "after the filters the 60 Hz hum is notched out";

    e.getVertAxis().menuResult (0); // dismissed
    EXPECT_FALSE (processor->getHumSpectPre());
    e.getVertAxis().menuResult (1);
    EXPECT_TRUE (processor->getHumSpectPre());
}

TEST_F (HumProduct, InstancesShareTheProductsBroadcasterAndFindTheManualInTheProductsFolder)
{
    expectInstancesShareTheBroadcasterAndTheManualIn<PlhPresetChangeMgr> ("PL Hum 6");
}

TEST_F (HumProduct, TwoEditorsKeepTheirOwnBanksAndShareTheUserPresets)
{
    const auto other = newInstance();
    auto& mine = open();
    {
        // The inner block ends this editor's life before that of its processor, which it refers
        // to.
        PlhEditor theirs (*other);
        // The hum frequency moves from 60 to 50 in this instance only, so a bank shared by mistake
        // would show up as 50 in the other one.
        processor->setParamPlainEdited (3, 50.0f); // "Hum freq"
        ASSERT_TRUE (mine.getPresetMgr().SaveBankAs ("Mains at 50"));
        // The other editor hears of the save through a message, so its list is read only after
        // messages have been handled.
        pump (100);

        const auto names = theirs.getPresetMgr().GetUserPresetNames();
        EXPECT_NE (std::find (names.begin(), names.end(), "Mains at 50"), names.end()) << "the other editor reloaded";
        EXPECT_EQ (other->getParamPlain (3), 60.0f) << "its own bank is untouched";
        EXPECT_EQ (theirs.getPresetMgr().GetBank().values[3], 60.0f);

        const auto file = getPresetsFile ("PL Hum 6");
        EXPECT_EQ (file.getFileName(), "PL Hum 6 Presets.txt");
        EXPECT_TRUE (file.loadFileAsString().contains ("PL Hum 6"));
    }
    // Messages still waiting are delivered now that the second editor is gone but its processor
    // still lives.
    pump();
}

TEST_F (HumProduct, KnobsNeverShowTheirValueWhileDragged)
{
    expectKnobsNeverShowTheirValueWhileDragged();
}

TEST_F (HumProduct, AxisMenuOpensInsideTheEditor)
{
    expectAxisMenusOpenInside();
}

TEST_F (HumProduct, TheHostHearsOfEveryNewDelayOnceAndOfNoOther)
{
    // Unlike the click and gate products, no result above 0 is asked for here.
    checkLatencyReports();
}
