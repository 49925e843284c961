// PL Click 6 in this process: its window of the table, its presets and their import, its latency rule and what it
// tells the host of it, its preferences, and its editor. With PURLANE_SNAPSHOT_DIR set, the editor with a live
// signal is written out as PNG.
#include "gui/views/EventViews.h"
#include "plugs/PL6/PlPresetImport.h"
#include "plugs/PLC6/PlcEditor.h"
#include "plugs/PLC6/PlcProcessor.h"
#include "tests/plugs/ProductFixture.h"
#include "tests/support/CommittedSkin.h"

#include <cmath>

namespace
{
using ClickProduct = ProductFixture<PlcProcessor, PlcEditor>;

constexpr int numParams = 11;

// The position of a name is the parameter's index in the tests below and the place of its value in
// a preset row.
const char* const names[numParams] = {
    "PLClick Enable", "PLClick mon",  "Click enable", "Click thresh", "Click time",       "Crack enable",
    "Crack thresh",   "Onset bypass", "Onset thresh", "PLClick gain", "PLClick mon gain",
};

// Plain values in the order of the names: "Clicks" has index 5 at 0 and so no crack stage, and
// "Crackle" has index 2 at 0 and so no click stage.
const PresetRow<numParams> presets[] = {
    { "Vinyl Clean", { 1, 0, 1, 6, 1, 1, 24, 0, 9, 0, 0 } },
    { "Vinyl Light Clean", { 1, 0, 1, 8, 1, 1, 30, 1, 9, 0, 0 } },
    { "Vinyl Hard Clean", { 1, 0, 1, 6, 1, 1, 20, 0, 6, 0, 0 } },
    { "Clicks", { 1, 0, 1, 6, 1, 0, 24, 0, 9, 0, 0 } },
    { "Crackle", { 1, 0, 0, 6, 1, 1, 24, 0, 9, 0, 0 } },
};

constexpr int enable = 0, clickOn = 2, crackOn = 5, onsetBypass = 7, gain = 9, monGain = 10;

/// Hiss with a click every fifth of a second, and a tone under it.
float crackly (int i, int c)
{
    // The generator lives on between calls, so the hiss depends on how many samples were asked for
    // before, while the tone and the clicks depend only on i and c.
    static juce::Random random (5);
    const float t = static_cast<float> (i) / 48000.0f;
    float v = 0.2f * std::sin (6.2831853f * 440.0f * t) + 0.02f * (random.nextFloat() - 0.5f);
    // 9600 samples are 0.2 s at 48 kHz. The clicks fall at 300, 9900 and so on in channel 0 and 41
    // samples later in channel 1, so the two channels never click on the same sample.
    if (i % 9600 == 300 + 41 * c)
        v += 0.7f;
    return v;
}

} // namespace

TEST_F (ClickProduct, ShowsTheClickModulesRunOfTheTableAsItsParameters)
{
    EXPECT_EQ (processor->getName(), "PL Click 6");
    EXPECT_EQ (processor->getAlternateDisplayNames(), juce::StringArray ({ "PLC6", "PLClk6" }));
    expectWindow (names, numParams, 18, 57);
    expectBypassInvertsTheModuleSwitch();

    // Neither the bypass nor the module's switch changes the latency.
    prepare (48000.0, 2);
    const int latency = processor->getLatencySamples();
    EXPECT_EQ (latency, 648) << "declick and decrackle at 48 kHz";
    // The module is put off by both routes, first through the host's bypass and then through its
    // own switch, and the latency has to stay at 648 after both.
    processor->getBypassParameter()->setValueNotifyingHost (1.0f);
    processor->setParamNormEdited (enable, 0.0f);
    EXPECT_EQ (processor->getLatencySamples(), latency);
}

TEST_F (ClickProduct, StartsAsVinylCleanAndKeepsEveryPresetAsSpecified)
{
    expectFactoryPresets (presets);
    expectRecordsOutsideTheWindowUntouched (18, numParams);
}

TEST_F (ClickProduct, StateIsOneFloatToAParameterAndAShortOneIsIgnored)
{
    // An entry is an index and two normalised values. The check below finds crackOn at 0, the
    // first of its two, so the first is the one the state has to bring back.
    expectStateRestoresItself (numParams, { { 3, 0.37f, 0.9f }, { crackOn, 0.0f, 1.0f } });
    EXPECT_EQ (plain (crackOn), 0.0f);
}

TEST_F (ClickProduct, ImportsEarlierAndSuiteClickPresets)
{
    // A suite section has no value for the module's switch, so the import puts a 1 in front: these
    // ten values become the eleven 1, 0, 1, 6, 1, 1, 24, 0, 9, 0, 0 of the first preset.
    const auto fromSection =
        importInto (theProductInfo, presetRecord ("Purlane 6 Click", { 0, 1, 6, 1, 1, 24, 0, 9, 0, 0 }));
    ASSERT_TRUE (fromSection.has_value());
    EXPECT_EQ (fromSection->plug, "PL Click 6");
    EXPECT_EQ (fromSection->version, 609);
    EXPECT_EQ (fromSection->name, "Imported");
    EXPECT_EQ (fromSection->values, factoryValues (0)) << "\"Vinyl Clean\"";

    const auto shortSection = importInto (theProductInfo, presetRecord ("Purlane 6 Click", { 2, 3, 4 }));
    ASSERT_TRUE (shortSection.has_value());
    // After the added 1 come the three given values, and the seven that are lacking become 0, not
    // the factory's values.
    EXPECT_EQ (shortSection->values, (std::vector<float> { 1, 2, 3, 4, 0, 0, 0, 0, 0, 0, 0 }));

    const std::vector<float> twenty = ramp (20);
    const auto earlier = importInto (theProductInfo, presetRecord ("PL Click", twenty));
    ASSERT_TRUE (earlier.has_value());
    // A record of the earlier product already begins with the module's switch, so nothing is put
    // in front: the first eleven values stay in place and the other nine are dropped.
    EXPECT_EQ (earlier->values, std::vector<float> (twenty.begin(), twenty.begin() + 11));
    const std::vector<float> eleven (twenty.begin(), twenty.begin() + 11);
    // A record of exactly the right length keeps all its values, yet still takes on the present
    // product name and version.
    const auto same = importInto (theProductInfo, presetRecord ("PL Click", eleven));
    ASSERT_TRUE (same.has_value());
    EXPECT_EQ (same->values, eleven);
    EXPECT_EQ (same->plug, "PL Click 6");
    EXPECT_EQ (same->version, 609);

    // A section of another module gives no preset at all, even though it has enough values to fill
    // one.
    EXPECT_FALSE (importInto (theProductInfo, presetRecord ("Purlane 6 Gate", twenty)).has_value());
}

TEST_F (ClickProduct, EveryPresetTravelsToTheSuitesClickSectionAndBack)
{
    expectEveryPresetTravelsToTheSuiteAndBack ("Purlane 6 Click");
}

TEST_F (ClickProduct, PreferencesHaveNoRowOfTheProduct)
{
    PrefRows rows = processor->getPreferenceRows (true);
    EXPECT_EQ (labelsOf (rows),
               (std::vector<std::string> { "Interface scale:", "Knob drag mode:", "Meter update time:", "Logging:" }));
    // The argument decides about one row: four come with true, three with false.
    EXPECT_EQ (processor->getPreferenceRows (false).size(), 3u);

    rows[1].value = 0;
    processor->storePreferenceRows (rows);
    // The fallback of 2 differs from the stored 0, so reading 0 shows that the changed row was
    // really stored.
    EXPECT_EQ (processor->getIntPref ("KnobDragMode", 2), 0);
    const auto prefs = getPrefsFile (theProductInfo.name).loadFileAsString();
    for (const char* foreign : { "DenoiseFillSpect", "HumTransPlot", "ClickHorizAxis" })
        EXPECT_FALSE (prefs.contains (foreign)) << foreign;
}

// While its module is off the product still reports the declick and decrackle latency; the audio keeps to it.
TEST_F (ClickProduct, AudioArrivesWhenTheReportedLatencySaysAlsoWithTheModuleOff)
{
    prepare (48000.0, 2);
    struct Case
    {
        float module, click, crackle;
    };
    // With the module on, only the full chain is measured. With it off, all four settings of the
    // two detectors are tried, since they still decide the delay that is reported.
    for (const Case k : { Case { 1, 1, 1 }, Case { 0, 1, 1 }, Case { 0, 0, 1 }, Case { 0, 1, 0 }, Case { 0, 0, 0 } })
    {
        processor->setParamNormEdited (enable, k.module);
        processor->setParamNormEdited (clickOn, k.click);
        processor->setParamNormEdited (crackOn, k.crackle);
        process (0.5, [] (int, int) { return 0.0f; }); // the switches' crossfades and the delay's fade are over

        // Smooth noise, which neither detector takes for a click or crackle.
        constexpr int length = 16384, maxLag = 2000;
        // 16384 samples are 32 whole blocks of 512, and the longest lag tried, 2000, lies well
        // above the 648 samples of both stages together.
        std::vector<float> in (length), out;
        juce::Random random (3);
        float y = 0.0f;
        // Each sample keeps 0.995 of the last one and adds at most 0.025 either way. That avoids
        // sudden jumps, and the noise still matches itself best at one lag only, so the search
        // below has a clear peak.
        for (auto& v : in)
            v = y = 0.995f * y + 0.05f * (random.nextFloat() - 0.5f);
        juce::AudioBuffer<float> block (2, 512);
        juce::MidiBuffer midi;
        for (int start = 0; start < length; start += 512)
        {
            // Both channels get the same signal, which is why reading back channel 1 alone is
            // enough.
            for (int c = 0; c < 2; ++c)
                block.copyFrom (c, 0, in.data() + start, 512);
            processor->processBlock (block, midi);
            out.insert (out.end(), block.getReadPointer (1), block.getReadPointer (1) + 512);
        }

        // The lag at which output and input correlate best is the delay the audio really has,
        // found without asking the processor.
        int best = -1;
        double bestSum = -1e300;
        for (int lag = 0; lag <= maxLag; ++lag)
        {
            double sum = 0.0;
            // Starting at maxLag keeps i - lag from going below zero and gives all lags the same
            // 14384 samples, so their sums can be compared.
            for (int i = maxLag; i < length; ++i)
                sum += static_cast<double> (out[static_cast<std::size_t> (i)]) * in[static_cast<std::size_t> (i - lag)];
            if (sum > bestSum)
                bestSum = sum, best = lag;
        }
        const int latency = processor->getLatencySamples();
        // The correlation allows for small changes made by the detectors, so this holds with the
        // module on as well; the exact comparison further down is only for the module off.
        EXPECT_EQ (best, latency) << "module " << k.module << " click " << k.click << " crackle " << k.crackle;
        if (k.module == 0)
        {
            int differing = 0;
            // Samples have to be equal to the last bit, so even a gain of almost 1 or a leftover
            // crossfade would be counted.
            for (int i = maxLag; i < length; ++i)
                differing += out[static_cast<std::size_t> (i)] != in[static_cast<std::size_t> (i - latency)] ? 1 : 0;
            EXPECT_EQ (differing, 0) << "with the module off the audio passes unchanged";
        }
    }
}

TEST_F (ClickProduct, CrackleSwitchChangesTheLatencyByItsTermAlsoWithTheModuleOff)
{
    prepare (48000.0, 2);
    processor->setParamNormEdited (enable, 0.0f);
    // The factory setting has both detectors on. From here the switches go through all four
    // settings: both, declick alone, neither, decrackle alone.
    const int both = processor->getLatencySamples();
    processor->setParamNormEdited (crackOn, 0.0f);
    const int declickOnly = processor->getLatencySamples();
    processor->setParamNormEdited (clickOn, 0.0f);
    EXPECT_EQ (processor->getLatencySamples(), 0);
    processor->setParamNormEdited (crackOn, 1.0f);
    const int decrackleOnly = processor->getLatencySamples();
    EXPECT_GT (declickOnly, 0);
    EXPECT_GT (decrackleOnly, 0);
    // The two terms simply add up, and with both switches off nothing is left, not even a fixed
    // remainder for the module.
    EXPECT_EQ (both, declickOnly + decrackleOnly);
}

TEST_F (ClickProduct, EditorFollowsTheMonitorWithItsGainKnobAndTheModuleWithItsBypass)
{
    auto& e = open();
    EXPECT_EQ (e.getStoredWidth(), 722);
    EXPECT_EQ (e.getStoredHeight(), 268);
    // Knob 4 is the gain knob and button 1 is MONITOR; the knob belongs to index 9 or index 10,
    // depending on that button.
    expectGainKnobFollowsTheMonitor (e, 4, 1, gain, monGain);
    expectBypassFollowsTheModule (e, e.clickFace());

    processor->getHostParam (6)->setValueNotifyingHost (0.8f); // "Crack thresh" moves knob 2
    // The timer's work is called by hand, so the knob follows the parameter without waiting for
    // the message loop.
    e.timerCallback();
    EXPECT_EQ (e.getKnob (2)->getValue(), norm (6));
}

TEST_F (ClickProduct, OnsetSwitchIsOneUndoableEdit)
{
    auto& e = open();
    ASSERT_EQ (plain (onsetBypass), 0.0f);
    // The synchronous notification runs the button's handler before the next line, so the
    // parameter and the preset manager can be checked at once.
    e.getButton (3)->setToggleState (true, juce::sendNotificationSync);
    EXPECT_EQ (plain (onsetBypass), 1.0f);
    EXPECT_EQ (e.getPresetMgr().GetBank().values[onsetBypass], 1.0f);
    // The edit leaves the new value in the bank and the old one in the undo record; that pair is
    // what lets a single Undo bring back 0.
    EXPECT_EQ (e.getPresetMgr().GetUndo().values[onsetBypass], 0.0f);
    e.getPresetMgr().Undo();
    EXPECT_EQ (plain (onsetBypass), 0.0f);
    // Whether or not the button has followed the Undo by now, switching it off has to leave the
    // parameter at 0.
    e.getButton (3)->setToggleState (false, juce::sendNotificationSync);
    EXPECT_EQ (plain (onsetBypass), 0.0f);
}

TEST_F (ClickProduct, AxisMenusSetTheViewsSpanAndTheLabels)
{
    auto& e = openAtItsSize();
    EXPECT_EQ (e.getHorizLabelFrame(), 0);
    EXPECT_EQ (e.getVertLabelFrame(), 8);

    // Menu results count from 1, since 0 means dismissed, so the third entry is stored as 2. The
    // same number picks the label frame, and the view then starts 4 seconds back.
    e.getHorizAxis().menuResult (3); // "4 sec"
    EXPECT_EQ (processor->getClickHorizAxis(), 2);
    EXPECT_EQ (e.getHorizLabelFrame(), 2);
    EXPECT_FLOAT_EQ (e.getClickView().timeAxis().getMin(), -4.0f);
    e.getHorizAxis().menuResult (0); // dismissed
    EXPECT_EQ (processor->getClickHorizAxis(), 2);

    // Entry 2 is stored as 1 and shown as frame 9. The click labels begin at frame 8 of the
    // vertical strip, so the frame is 8 plus the stored choice.
    e.getVertAxis().menuResult (2); // "80 dB"
    EXPECT_EQ (processor->getClickVertAxis(), 1);
    EXPECT_EQ (e.getVertLabelFrame(), 9);
    EXPECT_FLOAT_EQ (e.getClickView().levelAxis (0).getMin(), -80.0f);

    // The menu is built anew after the choice, so the tick has to come from the stored setting:
    // "80 dB" has it and "40 dB" does not.
    const auto menu = e.getVertAxis().buildMenu();
    juce::PopupMenu::MenuItemIterator items (menu);
    std::vector<std::pair<juce::String, bool>> seen;
    while (items.next())
        seen.emplace_back (items.getItem().text, items.getItem().isTicked);
    EXPECT_EQ (seen, (std::vector<std::pair<juce::String, bool>> { { "40 dB", false }, { "80 dB", true } }));
}

TEST_F (ClickProduct, KnobsNeverShowTheirValueWhileDragged)
{
    expectKnobsNeverShowTheirValueWhileDragged();
}

TEST_F (ClickProduct, AxisMenusOpenInsideTheEditor)
{
    expectAxisMenusOpenInside();
}

TEST_F (ClickProduct, EditorShowsLiveClicksAndLevels)
{
    prepare (48000.0, 2);
    const CommittedSkin skin;
    auto& e = openAtItsSize();
    playLive (e, e.getClickView(), crackly);
    EXPECT_GT (e.getClickView().getEventCount(), 0);
    // The tone's amplitude of 0.2 is about -14 dB, so a meter that is really fed reads above -20
    // dB.
    EXPECT_GT (e.getLevelValue (0).get(), -20.0f);
    EXPECT_TRUE (e.getPeakText (0).isVisible());
    saveSnapshot (e, "plc6-editor.png");
}

TEST_F (ClickProduct, EditorLoadsItsOwnFiveImagesAndDrawsWhole)
{
    // The buttons' numbers are positions in the list of images: CLICK and CRACKLE share image 0,
    // MONITOR has image 2 and the onset BYPASS image 1. The last two numbers fit the same way, 4
    // being the vertical labels and 3 the horizontal ones.
    const ExpectedImages expected {
        { { "Tessoric_STANDARD_enablebutton.png", 1, 4 },
          { "Tessoric_Bypass_button.png", 1, 4 },
          { "Tessoric_PL_MONITORbutton.png", 1, 4 },
          { "Tessoric_PL_DISPLAYlabels_HORIZONTAL.png", 1, 4 },
          { "Tessoric_PL_DISPLAYlabels_VERTICAL.png", 1, 14 } },
        { 0, 2, 0, 1 }, // CLICK, MONITOR, CRACKLE, onset BYPASS
        4,
        3,
    };
    expectOpensOnItsImageList (expected, "plc6-skin.png");
}

TEST_F (ClickProduct, SavedPresetGoesToTheProductsOwnFileAndReachesItsOtherInstances)
{
    auto& e = open();
    auto second = newInstance();
    // The second editor is open before the save, so it can learn of the new preset only through
    // the change message.
    auto otherEditor = std::make_unique<PlcEditor> (*second);
    ASSERT_EQ (otherEditor->getSection (0).GetNumUserPresets(), 0);

    processor->setParamNormEdited (6, 0.75f);
    ASSERT_TRUE (e.getPresetMgr().SaveBankAs ("Crackly LP"));
    const auto file = getPresetsFile ("PL Click 6");
    EXPECT_EQ (file.getFileName(), "PL Click 6 Presets.txt");
    EXPECT_EQ (file.getParentDirectory().getFileName(), "PL Click 6");
    const auto text = file.loadFileAsString();
    EXPECT_TRUE (text.contains ("Crackly LP")) << text;
    EXPECT_TRUE (text.contains ("PL Click 6")) << text;
    // The suite's own presets file must not come into being when this product saves.
    EXPECT_FALSE (getPresetsFile ("Purlane 6").exists());

    pump(); // the change message reaches the other instance, which reads the file again
    EXPECT_EQ (otherEditor->getSection (0).GetNumUserPresets(), 1);
    // An editor refers to its processor, so it has to go first.
    otherEditor.reset();
    second.reset();
}

TEST_F (ClickProduct, WithTheModuleOffFromTheStartTheFirstBlocksAreAlreadyOnTime)
{
    // The module is off before prepare, so there is no switch-over during the audio that could
    // explain a wrong start.
    processor->getBypassParameter()->setValueNotifyingHost (1.0f);
    prepare (48000.0, 1);
    const int latency = processor->getLatencySamples();
    ASSERT_EQ (latency, 648);

    std::vector<float> in, out;
    juce::AudioBuffer<float> block (1, 512);
    juce::MidiBuffer midi;
    for (int b = 0; b < 4; ++b)
    {
        for (int i = 0; i < 512; ++i)
        {
            in.push_back (0.3f * std::sin (0.01f * static_cast<float> (b * 512 + i)));
            block.setSample (0, i, in.back());
        }
        processor->processBlock (block, midi);
        out.insert (out.end(), block.getReadPointer (0), block.getReadPointer (0) + 512);
    }
    int differing = 0;
    // The first 648 outputs have to be exact silence and the rest the input moved by 648, so
    // output 700 equals input 52. The four blocks make 2048 samples, which leaves 1400 of signal
    // to compare.
    for (std::size_t i = 0; i < out.size(); ++i)
        differing += out[i] != (i < 648 ? 0.0f : in[i - 648]) ? 1 : 0;
    EXPECT_EQ (differing, 0);
}

TEST_F (ClickProduct, TakesMonoOrStereoWithEqualInAndOut)
{
    const std::string log = expectMonoOrStereoWithEqualInAndOut();
    EXPECT_NE (log.find ("PlcProcessor isBusesLayoutSupported: numIn 2 (Stereo) numOut 2 (Stereo), returning 1"),
               std::string::npos)
        << log;
    // A refused layout is logged too, with a final 0: mono in with stereo out is unequal and so
    // not supported.
    EXPECT_NE (log.find ("PlcProcessor isBusesLayoutSupported: numIn 1 (Mono) numOut 2 (Stereo), returning 0"),
               std::string::npos)
        << log;
}

TEST_F (ClickProduct, TheHostHearsOfEveryNewDelayOnceAndOfNoOther)
{
    // Requiring more than 0 keeps the test from passing when the check had nothing to count.
    EXPECT_GT (checkLatencyReports(), 0);
}
