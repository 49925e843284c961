// PL Noise 6 in this process: its window of the table, its presets and their import, what it tells the host of its
// delay, its preferences, and its editor with noise learning and the curve pages.
#include "gui/views/DenoiseView.h"
#include "plugs/PL6/PlPresetImport.h"
#include "plugs/PLN6/PlnEditor.h"
#include "plugs/PLN6/PlnProcessor.h"
#include "plugs/PLN6/PlnProcessorConfig.h"
#include "tests/plugs/ProductFixture.h"

#include <cmath>
#include <random>

namespace
{
using NoiseProduct = ProductFixture<PlnProcessor, PlnEditor>;

// 12 settings, 31 left floors, 31 right floors and four scale curves of 11 points: 12 + 62 + 44 =
// 118.
constexpr int numParams = 118;
// Each run starts where the one before it ends: 12 + 31 = 43 and 43 + 31 = 74. The scale curves
// then start at 74, 85, 96 and 107.
constexpr int firstFloor = 12, firstRightFloor = 43, firstScale = 74;

// Host indices 0 to 11, in host order; a position here is also the index into Expected::settings.
const char* const settingNames[12] = {
    "PLNoise enable", "PLNoise mon", "Noise thresh",     "Noise amount",      "Noise attack", "Noise release",
    "Noise knee",     "Noise learn", "Noise learn time", "Noise auto attack", "PLNoise gain", "PLNoise mon gain",
};

// The factory presets' first twelve values as the product is specified, in host order.
struct Expected
{
    const char* name;
    float settings[12];
    // Picks the shape that scaleValue gives for host indices 74 to 117; the floors are checked
    // apart from this table.
    bool vinylCurves;
};

// Rows are compared with the descriptor by position, and the floor checks below count on rows 4
// and 5 being the two "Floor" presets. The values are compared exactly, so 9.03333f has to be the
// same float as in the product.
const Expected presets[] = {
    { "Clean", { 1, 0, 9, 24, 30, 100, 0, 1, 2, 1, 0, 0 }, false },
    { "Light Clean", { 1, 0, 9, 9, 30, 100, 0, 1, 2, 1, 0, 0 }, false },
    { "Vinyl", { 1, 0, 9, 9, 30, 100, 0, 1, 3, 1, 0, 0 }, true },
    { "Tape", { 1, 0, 9, 24, 30, 100, 1, 1, 2, 1, 0, 0 }, false },
    { "LP33 Floor", { 1, 0, 9, 9, 30, 100, 0, 0, 3, 1, 0, 0 }, true },
    { "Cassette Floor", { 1, 0, 9.03333f, 24, 30, 100, 0, 0, 3, 1, 0, 0 }, false },
};

/// The scale curves' value at host index i (74 .. 117).
float scaleValue (bool vinyl, int i)
{
    if (!vinyl)
        return 1.0f;
    // The vinyl shape eases the lowest points only: threshold points 1 to 4 are 0 and point 5 is
    // 0.5, amount points 1 to 4 are 0.5. So index 78 gives 0.5 and 79 gives 1, while 88 gives 0.5
    // and 89 gives 1.
    if (i >= 74 && i <= 77)
        return 0.0f;
    if (i == 78 || (i >= 85 && i <= 88))
        return 0.5f;
    return 1.0f;
}

// Counts up from -100 in steps of 1, so that a value imported from one place too far shows as a
// difference of 1. Whole numbers of this size are exact in a float, which lets the tests compare
// with EXPECT_EQ.
std::vector<float> ambrelSource (int count)
{
    std::vector<float> s (static_cast<std::size_t> (count));
    for (int i = 0; i < count; ++i)
        s[static_cast<std::size_t> (i)] = -100.0f + static_cast<float> (i); // every floor value its own
    return s;
}
} // namespace

TEST_F (NoiseProduct, ShowsTheNoiseModulesRunOfTheTableAsItsParameters)
{
    EXPECT_EQ (processor->getName(), "PL Noise 6");
    EXPECT_EQ (processor->getAlternateDisplayNames(), juce::StringArray ({ "PLN6", "PLNs6" }));
    // The window starts at record 29 of the suite's table, so host index 0 is record 29 and host
    // index 117 is record 146; 55 is the product code expected in the context.
    expectWindow (settingNames, numParams, 29, 55);
    // The ends of the floor runs and the starts of the scale runs; a run one too long or too short
    // would shift a name here.
    const std::pair<int, const char*> runs[] = {
        { 12, "Floor L 1" },   { 42, "Floor L 31" },   { 43, "Floor R 1" },  { 73, "Floor R 31" },
        { 74, "ThrScale 1" },  { 84, "ThrScale 11" },  { 85, "AmtScale 1" }, { 96, "AttScale 1" },
        { 107, "RelScale 1" }, { 117, "RelScale 11" },
    };
    for (const auto& [i, name] : runs)
        EXPECT_EQ (processor->getParamName (i), name) << i;
    expectBypassInvertsTheModuleSwitch();
}

TEST_F (NoiseProduct, StartsCleanAndKeepsEveryPresetAsSpecified)
{
    // Fatal on purpose: the loops below read numParams values from each preset and would run past
    // the end of a shorter table.
    ASSERT_EQ (theProductInfo.valueCount, numParams);
    // A fatal failure inside a helper leaves only the helper. The wrapper ends the test as well,
    // before a table with too few presets is indexed.
    ASSERT_NO_FATAL_FAILURE (expectPresetNames (presets));
    for (int p = 0; p < 6; ++p)
    {
        const auto& e = presets[p];
        const float* v = theProductInfo.presets[p].values;
        for (int i = 0; i < 12; ++i)
            EXPECT_EQ (v[i], e.settings[i]) << e.name << " " << settingNames[i];
        for (int i = firstScale; i < numParams; ++i)
            EXPECT_EQ (v[i], scaleValue (e.vinylCurves, i)) << e.name << " " << i;
        // Only the first four presets have every floor at -160; the last two carry learned floors,
        // which are sampled below.
        for (int i = firstFloor; i < firstScale && p < 4; ++i)
            EXPECT_EQ (v[i], -160.0f) << e.name << " " << i;
    }

    // The learned floors, where the table has them: bands 1, 6, 10, 31 of each channel.
    struct Floor
    {
        // Bands count from 1, hence the -1 in the lookup: band 31 is host index 12 - 1 + 31 = 42
        // on the left and 73 on the right.
        int preset, band;
        float left, right;
    };
    const Floor floors[] = {
        { 4, 1, -53.8461f, -53.8461f },  { 4, 6, -56.9231f, -55.3846f },  { 4, 10, -60.0f, -56.9231f },
        { 4, 31, -101.036f, -101.411f }, { 5, 1, -54.7052f, -54.4805f },  { 5, 6, -55.5997f, -54.6485f },
        { 5, 10, -60.8818f, -59.0171f }, { 5, 31, -78.2901f, -79.7671f },
    };
    for (const auto& f : floors)
    {
        EXPECT_EQ (theProductInfo.presets[f.preset].values[firstFloor - 1 + f.band], f.left) << f.band;
        EXPECT_EQ (theProductInfo.presets[f.preset].values[firstRightFloor - 1 + f.band], f.right) << f.band;
    }

    // Needs the parameters as the processor started them, so it has to come before any edit in
    // this test.
    expectTheFirstPresetAsDefaults();
    expectRecordsOutsideTheWindowUntouched (29, numParams);

    juce::MemoryBlock state;
    processor->getStateInformation (state);
    EXPECT_EQ (state.getSize(), numParams * sizeof (float));
}

TEST_F (NoiseProduct, ImportsEarlierSuiteAndAmbrelPresets)
{
    // The suite's noise section values of "Clean" become the factory preset.
    const std::vector<float> clean = factoryValues (0);
    // A section record has no master switch, so value 0 is dropped here and 117 values go in. The
    // import puts a 1 in front, which is also what "Clean" has there.
    const auto fromSection = importInto (
        theProductInfo, presetRecord ("Purlane 6 Noise", std::vector<float> (clean.begin() + 1, clean.end())));
    ASSERT_TRUE (fromSection.has_value());
    EXPECT_EQ (fromSection->plug, "PL Noise 6");
    // The source record says 500; the imported one carries the product's own version.
    EXPECT_EQ (fromSection->version, 609);
    EXPECT_EQ (fromSection->values, clean);

    // A short record is filled up with zeros, not with the defaults: 4, 5 and 6 land on host
    // indices 1 to 3 behind the switch, and the other 114 values stay 0.
    const auto shortSection = importInto (theProductInfo, presetRecord ("Purlane 6 Noise", { 4, 5, 6 }));
    ASSERT_TRUE (shortSection.has_value());
    std::vector<float> expected (numParams);
    expected[0] = 1, expected[1] = 4, expected[2] = 5, expected[3] = 6;
    EXPECT_EQ (shortSection->values, expected);

    // A "PL Noise" record already starts with the switch, so nothing shifts; of its 130 values the
    // first 118 are kept.
    const auto longEarlier = importInto (theProductInfo, presetRecord ("PL Noise", ambrelSource (130)));
    ASSERT_TRUE (longEarlier.has_value());
    EXPECT_EQ (longEarlier->values, std::vector<float> (ambrelSource (118)));

    // The earlier product line: amount, learn and learn time, then the 62 floors, from value f on.
    const std::pair<const char*, int> ambrels[] = {
        { "Ambrel Noise", 1 }, { "Ambrel 2 Denoise", 0 }, { "Ambrel", 5 }, { "Ambrel 2", 5 }
    };
    for (const auto& [plug, f] : ambrels)
    {
        // 70 values are just enough for the largest offset: with f = 5 the floors start at 8 and
        // the last one is 5 + 3 + 61 = 69.
        auto source = ambrelSource (70);
        // For the two plugs with f below 5 this slot is a floor: it arrives as v[12] with f = 1
        // and as v[13] with f = 0. The checks read the same source, so they hold there too.
        source[4] = 1; // an "Ambrel" record with its module on
        const auto got = importInto (theProductInfo, presetRecord (plug, source));
        ASSERT_TRUE (got.has_value()) << plug;
        const auto& v = got->values;
        const std::size_t at = static_cast<std::size_t> (f);
        EXPECT_EQ (v[0], 1.0f) << plug;
        // The settings that the old record does not supply get fixed values, and these are not
        // those of "Clean": attack is 20 instead of 30, knee 1 instead of 0, auto attack 0 instead
        // of 1.
        EXPECT_EQ (v[1], 0.0f);
        EXPECT_EQ (v[2], 9.0f);
        EXPECT_EQ (v[3], source[at]) << plug;
        EXPECT_EQ (v[4], 20.0f);
        EXPECT_EQ (v[5], 100.0f);
        EXPECT_EQ (v[6], 1.0f);
        EXPECT_EQ (v[7], source[at + 1]);
        EXPECT_EQ (v[8], source[at + 2]);
        EXPECT_EQ (v[9], 0.0f);
        for (int i = 0; i < 62; ++i)
            EXPECT_EQ (v[static_cast<std::size_t> (firstFloor + i)], source[at + 3 + static_cast<std::size_t> (i)]);
        for (int i = firstScale; i < numParams; ++i)
            EXPECT_EQ (v[static_cast<std::size_t> (i)], 1.0f);
    }

    // An "Ambrel" or "Ambrel 2" record whose module was off is left out; the others do not look at value 4.
    auto off = ambrelSource (70);
    off[4] = 0;
    EXPECT_FALSE (importInto (theProductInfo, presetRecord ("Ambrel 2", off)).has_value());
    EXPECT_FALSE (importInto (theProductInfo, presetRecord ("Ambrel", off)).has_value());
    EXPECT_TRUE (importInto (theProductInfo, presetRecord ("Ambrel Noise", off)).has_value());
}

TEST_F (NoiseProduct, EveryPresetTravelsToTheSuitesNoiseSectionAndBack)
{
    // The trip drops the master switch and the import sets it to 1, so a preset comes back whole
    // only because each factory preset has the module on.
    expectEveryPresetTravelsToTheSuiteAndBack ("Purlane 6 Noise");
}

TEST_F (NoiseProduct, PreferencesHaveTheSpectraFillRowInsteadOfTheTransparentPlot)
{
    const PrefRows rows = processor->getPreferenceRows (true);
    EXPECT_EQ (labelsOf (rows), (std::vector<std::string> { "Interface scale:", "Knob drag mode:", "Meter update time:",
                                                            "Fill denoise spectra:", "Logging:" }));
    PrefRows off = rows;
    // Row 3 is "Fill denoise spectra:" by the order checked above; a row added before it moves
    // this index.
    off[3].value = 0;
    processor->storePreferenceRows (off);
    EXPECT_FALSE (processor->getDenoiseFillSpect());
}

TEST_F (NoiseProduct, EditorFollowsTheMonitorWithItsGainKnob)
{
    auto& e = open();
    EXPECT_EQ (e.getStoredWidth(), 687);
    EXPECT_EQ (e.getStoredHeight(), 311);
    // Knob 4 and button 0; host index 10 is the gain and 11 the monitor's gain.
    expectGainKnobFollowsTheMonitor (e, 4, 0, 10, 11);

    processor->getHostParam (4)->setValueNotifyingHost (0.8f); // "Noise attack" moves knob 2
    // The editor takes up host changes in its timer poll, so the test calls the poll itself
    // instead of waiting for it.
    e.timerCallback();
    EXPECT_EQ (e.getKnob (2)->getValue(), norm (4));
}

TEST_F (NoiseProduct, LearnSwitchesTheModuleOnAndTheLearnedFloorArrivesWithLearnOff)
{
    prepare (48000.0, 2);
    processor->setParamPlainEdited (0, 0.0f);
    // "Clean" starts with learn on, so it is switched off first to make the click below a change
    // from off to on.
    processor->setParamPlainEdited (7, 0.0f);
    auto& e = open();
    e.timerCallback();
    EXPECT_TRUE (e.getMenuBar().getButton (Layout::MenuBarItem::Bypass).getToggleState());
    EXPECT_FALSE (e.denoiseFace().isModuleActive());

    auto* learn = e.getButton (2);
    // The state is set silently and the handler called by hand, so the click is handled once,
    // before the next check.
    learn->setToggleState (true, juce::dontSendNotification);
    e.buttonClicked (learn);
    EXPECT_EQ (plain (0), 1.0f) << "learning switches the module on";
    EXPECT_EQ (plain (7), 1.0f);

    // White noise at -40 dB for longer than the learn time of 2 s.
    std::mt19937 random (7);
    // A peak of 0.01 is 20 * log10 (0.01) = -40 dB. The fixed seed above makes every run use the
    // same noise.
    std::uniform_real_distribution<float> white (-0.01f, 0.01f);
    process (3.0, [&] (int, int) { return white (random); });
    e.timerCallback();
    EXPECT_EQ (plain (7), 0.0f) << "learning ends";
    // The parameter is already off after the first poll; the button is checked after one more.
    e.timerCallback();
    EXPECT_FALSE (e.getButton (2)->getToggleState());
    for (int i = firstFloor; i < firstScale; ++i)
    {
        // Both channels start at -160 in every band, so a band that learning did not reach fails
        // the lower bound.
        EXPECT_GT (plain (i), -100.0f) << i;
        EXPECT_LT (plain (i), -20.0f) << i;
    }
}

TEST_F (NoiseProduct, PageButtonsShowOneCurveAtATimeAndResetIsOneUndoStep)
{
    auto& e = open();
    // Flips the button and then calls the handler, so clicking a lit page button turns its page
    // off again.
    auto click = [&] (int row)
    {
        auto* b = e.getButton (row);
        b->setToggleState (!b->getToggleState(), juce::dontSendNotification);
        e.buttonClicked (b);
    };
    click (3); // FLOOR
    EXPECT_EQ (e.getDenoiseView().getPage(), DenoiseView::Floor);
    EXPECT_EQ (e.getDenoiseView().getNumPoints(), 31);
    click (4); // AMOUNT while FLOOR is on
    EXPECT_FALSE (e.getButton (3)->getToggleState());
    EXPECT_EQ (e.getDenoiseView().getPage(), DenoiseView::Amount);
    EXPECT_EQ (e.getDenoiseView().getNumPoints(), 11);
    EXPECT_EQ (e.getVertLabelFrame(), 13) << "a curve page in stereo display";
    // Turning the lit page off leads back to the spectra, not to the FLOOR page shown before.
    click (4);
    EXPECT_EQ (e.getDenoiseView().getPage(), DenoiseView::Spectra);

    // RESET on the THRES page: the threshold curve only, as one edit that one undo takes back.
    for (int i = firstScale; i < firstScale + 11; ++i)
        processor->setParamPlainEdited (i, 0.25f);
    // The first amount point, right behind the threshold curve, is set to neither 1 nor 0.25, so a
    // reset that runs too far is noticed.
    processor->setParamPlainEdited (85, 0.5f);
    click (5); // THRES
    e.buttonClicked (e.getButton (8));
    for (int i = firstScale; i < firstScale + 11; ++i)
        EXPECT_EQ (plain (i), 1.0f) << i;
    EXPECT_EQ (plain (85), 0.5f) << "the amount curve is not the page's";
    // The eleven points were reset together; were each its own edit, one Undo would bring back a
    // single point and the loop below would fail.
    e.getPresetMgr().Undo();
    for (int i = firstScale; i < firstScale + 11; ++i)
        EXPECT_FLOAT_EQ (plain (i), 0.25f) << i;

    // On the spectra page RESET clears all 62 floors.
    click (5);
    // Moves one left floor away from -160, where "Clean" has all of them, so that RESET has
    // something to clear.
    processor->setParamPlainEdited (firstFloor + 4, -70.0f);
    e.buttonClicked (e.getButton (8));
    for (int i = firstFloor; i < firstScale; ++i)
        EXPECT_EQ (plain (i), -160.0f) << i;
}

TEST_F (NoiseProduct, EditorLoadsTheSuitesTwentyImagesAndDrawsWhole)
{
    // In order: the image rows, the image each button shows by button index (button 2, LEARN,
    // shows image 11), then the images of the vertical and the horizontal label strips.
    const ExpectedImages expected {
        { std::begin (Layout::imageList), std::end (Layout::imageList) },
        { 12, 2, 11, 5, 3, 8, 4, 6, 7 }, // MONITOR, AUTO, LEARN, FLOOR, AMOUNT, THRES, ATTACK, RELEASE, RESET
        16,
        15,
    };
    expectOpensOnItsImageList (expected, "pln6-skin.png");
}

TEST_F (NoiseProduct, DisplayModeFollowsTheChannelsAndTheAxisMenuTheLevelRange)
{
    prepare (48000.0, 1);
    // Stored before the editor opens, because it is the opening that has to replace a mode which
    // does not fit the channels.
    processor->setDenoiseDispMode (3);
    {
        auto& e = open();
        auto* modes = e.getChoice (2);
        EXPECT_EQ (processor->getDenoiseDispMode(), 0) << "a mono signal shows as Mono";
        EXPECT_TRUE (modes->isItemEnabled (0));
        EXPECT_FALSE (modes->isItemEnabled (3));
        EXPECT_FALSE (e.showsStereoGrid());
        EXPECT_EQ (e.getVertLabelFrame(), 4) << "80 dB in one plot";
    }
    // The first editor goes before the channel count changes; the block above keeps its references
    // from outliving it.
    editor.reset();

    prepare (48000.0, 2);
    processor->setDenoiseDispMode (0);
    auto& e = open();
    auto* modes = e.getChoice (2);
    EXPECT_EQ (processor->getDenoiseDispMode(), 3) << "a stereo signal never shows as Mono";
    EXPECT_TRUE (e.showsStereoGrid());
    EXPECT_FALSE (modes->isItemEnabled (0));
    // Item 0 is disabled for stereo, so stepping has to pass over it.
    for (int i = 0; i < 4; ++i)
    {
        modes->stepChoice (true);
        EXPECT_NE (modes->getSelectedItem(), 0);
    }

    modes->setSelectedItem (3);
    e.changeListenerCallback (modes);
    // Menu results count from 1 and the stored range from 0, so result 3 is range 2.
    e.getVertAxis().menuResult (3); // "120 dB"
    EXPECT_EQ (processor->getDenoiseAxisRange(), 2);
    EXPECT_EQ (e.getDenoiseView().levelAxis (DenoiseView::Whole).getMin(), -120.0f);
    EXPECT_EQ (e.getVertLabelFrame(), 10);
    // The range stays at 120 dB while the mode changes, so the label frame moves from 10 to 6
    // through the mode alone.
    modes->setSelectedItem (1);
    e.changeListenerCallback (modes);
    EXPECT_FALSE (e.showsStereoGrid());
    EXPECT_EQ (e.getVertLabelFrame(), 6);
    // Result 0 is a menu dismissed without a choice and must leave the range as it was.
    e.getVertAxis().menuResult (0);
    EXPECT_EQ (processor->getDenoiseAxisRange(), 2);
}

TEST_F (NoiseProduct, InstancesShareTheProductsBroadcasterAndFindTheManualInTheProductsFolder)
{
    expectInstancesShareTheBroadcasterAndTheManualIn<PlnPresetChangeMgr> ("PL Noise 6");
}

TEST_F (NoiseProduct, KnobsNeverShowTheirValueWhileDragged)
{
    expectKnobsNeverShowTheirValueWhileDragged();
}

TEST_F (NoiseProduct, AxisMenuOpensInsideTheEditor)
{
    expectAxisMenusOpenInside();
}

TEST_F (NoiseProduct, TheHostHearsOfEveryNewDelayOnceAndOfNoOther)
{
    // The count is of the steps that changed the delay; at 0 the run would have had no new delay
    // to report and would prove nothing.
    EXPECT_GT (checkLatencyReports(), 0);
}
