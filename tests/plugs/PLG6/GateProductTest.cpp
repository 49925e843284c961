// PL Gate 6 in this process: its window of the table, its presets and their import, what it tells the host of its
// delay, its preferences, and its editor with the threshold slider, the gate meters and the axis menus. With
// PURLANE_SNAPSHOT_DIR set, the editor with a live signal is written out as PNG.
#include "gui/views/EventViews.h"
#include "plugs/PL6/PlPresetImport.h"
#include "plugs/PLG6/PlgEditor.h"
#include "plugs/PLG6/PlgProcessor.h"
#include "tests/plugs/ProductFixture.h"
#include "tests/support/CommittedSkin.h"

#include <cmath>

namespace
{
using GateProduct = ProductFixture<PlgProcessor, PlgEditor>;

constexpr int numParams = 10;

const char* const names[numParams] = {
    "PLGate enable", "PLGate mon", "Gate thresh", "Gate ratio",  "Gate att",
    "Gate rel",      "Gate look",  "Gate knee",   "PLGate gain", "PLGate mon gain",
};

// Plain values in the order of the names above. The first two rows differ only in the release, 30
// against 300.
const PresetRow<numParams> presets[] = {
    { "Fast Gate", { 1, 0, -40, 50, 0.1f, 30, 2, 0, 0, 0 } },
    { "Slow Rel Gate", { 1, 0, -40, 50, 0.1f, 300, 2, 0, 0, 0 } },
    { "Medium Gate", { 1, 0, -18, 4, 2, 80, 3, 1, 0, 0 } },
    { "Mild Gate", { 1, 0, -24, 2, 5, 75, 3, 1, 0, 0 } },
};

constexpr int thresh = 2, knee = 7, gain = 8, monGain = 9;

/// A tone that is loud for a fifth of a second, then quiet for as long.
float bursts (int i, int)
{
    // 9600 samples are 0.2 s at 48 kHz. The loud part peaks at about -6 dB and the quiet one at
    // about -54 dB, on either side of the first preset's threshold of -40, so the gate both opens
    // and closes.
    const float level = (i / 9600) % 2 == 0 ? 0.5f : 0.002f;
    return level * std::sin (6.2831853f * 330.0f * static_cast<float> (i) / 48000.0f);
}

// The bars take their time from this variable through fakeClock, so a test can let a reading grow
// old without waiting.
double fakeNow = 0.0;
double fakeClock()
{
    return fakeNow;
}
} // namespace

TEST_F (GateProduct, ShowsTheGateModulesRunOfTheTableAsItsParameters)
{
    EXPECT_EQ (processor->getName(), "PL Gate 6");
    EXPECT_EQ (processor->getAlternateDisplayNames(), juce::StringArray ({ "PLG6", "PLGt6" }));
    expectWindow (names, numParams, 147, 58);
    expectBypassInvertsTheModuleSwitch();
}

TEST_F (GateProduct, StartsAsFastGateAndKeepsEveryPresetAsSpecified)
{
    expectFactoryPresets (presets);
    EXPECT_EQ (text (6), juce::String ("2 ms"));
    expectRecordsOutsideTheWindowUntouched (147, numParams);
}

TEST_F (GateProduct, StateIsOneFloatToAParameterAndRestoresItself)
{
    expectStateRestoresItself (numParams, { { thresh, 0.61f, 0.1f }, { knee, 1.0f, 0.0f } });
    // The normalised 1 that comes back is the plain value 2, the highest of the three knee
    // settings 0, 1 and 2.
    EXPECT_EQ (plain (knee), 2.0f);
}

TEST_F (GateProduct, ImportsEarlierAndSuiteGatePresets)
{
    // The section lacks the module's switch. With a 1 put in front, the nine values become the ten
    // of the third preset, from 1, 0, -18, 4 on.
    const auto fromSection =
        importInto (theProductInfo, presetRecord ("Purlane 6 Gate", { 0, -18, 4, 2, 80, 3, 1, 0, 0 }));
    ASSERT_TRUE (fromSection.has_value());
    EXPECT_EQ (fromSection->plug, "PL Gate 6");
    EXPECT_EQ (fromSection->version, 609);
    EXPECT_EQ (fromSection->values, factoryValues (2)) << "\"Medium Gate\"";

    const std::vector<float> twelve = ramp (12);
    // The earlier product's record starts with the switch itself, so its values keep their places:
    // twelve are cut to the first ten, and four are filled up with six zeros.
    const auto earlier = importInto (theProductInfo, presetRecord ("PL Gate", twelve));
    ASSERT_TRUE (earlier.has_value());
    EXPECT_EQ (earlier->values, std::vector<float> (twelve.begin(), twelve.begin() + 10));
    const auto four = importInto (theProductInfo, presetRecord ("PL Gate", { 1, 2, 3, 4 }));
    ASSERT_TRUE (four.has_value());
    EXPECT_EQ (four->values, (std::vector<float> { 1, 2, 3, 4, 0, 0, 0, 0, 0, 0 }));

    EXPECT_FALSE (importInto (theProductInfo, presetRecord ("Purlane 6 Click", twelve)).has_value());
}

TEST_F (GateProduct, EveryPresetTravelsToTheSuitesGateSectionAndBack)
{
    expectEveryPresetTravelsToTheSuiteAndBack ("Purlane 6 Gate");
}

TEST_F (GateProduct, PreferencesHaveNoRowOfTheProduct)
{
    EXPECT_EQ (labelsOf (processor->getPreferenceRows (true)),
               (std::vector<std::string> { "Interface scale:", "Knob drag mode:", "Meter update time:", "Logging:" }));
}

TEST_F (GateProduct, EditorFollowsTheMonitorWithItsGainKnobAndTheModuleWithItsBypass)
{
    auto& e = open();
    EXPECT_EQ (e.getStoredWidth(), 768);
    EXPECT_EQ (e.getStoredHeight(), 268);
    // MONITOR is button 0 here, as this editor has no enable button in front of it; knob 4 belongs
    // to index 8 or 9.
    expectGainKnobFollowsTheMonitor (e, 4, 0, gain, monGain);
    EXPECT_EQ (e.gateFace().getFirstParamIndex(), 0);
    expectBypassFollowsTheModule (e, e.gateFace());
}

TEST_F (GateProduct, ThresholdSliderAndKnobMoveTogether)
{
    const CommittedSkin skin; // the thumb has the size of its image
    auto& e = openAtItsSize();
    auto& slider = e.getGateMeters().getSlider();
    EXPECT_EQ (slider.getParamIndex(), thresh);
    EXPECT_FLOAT_EQ (slider.getValue(), norm (thresh));

    // Dragged to the top: the threshold is at its highest, and the knob shows it at once.
    const auto start = slider.thumbBounds().getCentre().toFloat();
    slider.mouseDown (mouseAt (slider, start));
    // 500 pixels are more than the editor's stored height of 268, so the drag ends far above the
    // slider and the value has to stop at exactly 1.
    slider.mouseDrag (mouseAt (slider, start.translated (0.0f, -500.0f)));
    slider.mouseUp (mouseAt (slider, start.translated (0.0f, -500.0f)));
    EXPECT_EQ (norm (thresh), 1.0f);
    EXPECT_EQ (e.getKnob (0)->getValue(), 1.0);

    // Now the other direction: the synchronous notification carries the knob's value to the
    // parameter, and the slider has to show it with no timer call in between.
    e.getKnob (0)->setValue (0.25, juce::sendNotificationSync);
    EXPECT_FLOAT_EQ (norm (thresh), 0.25f);
    EXPECT_FLOAT_EQ (slider.getValue(), 0.25f);
}

TEST_F (GateProduct, EditorLoadsItsOwnFiveImagesAndDrawsWhole)
{
    // The single button uses image 0. The 2 and the 1 are the places of the vertical and the
    // horizontal labels in the list, and image 4 is the slider's thumb.
    const ExpectedImages expected {
        { { "Tessoric_PL_MONITORbutton.png", 1, 4 },
          { "Tessoric_PL_DISPLAYlabels_HORIZONTAL.png", 1, 4 },
          { "Tessoric_PL_DISPLAYlabels_VERTICAL.png", 1, 14 },
          { "Tessoric_Standards_SelectButton.png", 1, 2 },
          { "Tessoric_STANDARD_meterslider_L.png", 1, 1 } },
        { 0 }, // MONITOR
        2,
        1,
    };
    auto& e = expectOpensOnItsImageList (expected, "plg6-skin.png");
    auto& slider = e.getGateMeters().getSlider();
    // Comparing addresses shows that the slider draws from the editor's own image and not from a
    // copy.
    EXPECT_EQ (slider.getThumbStrip(), &e.getImage (4));
    EXPECT_GT (pixelsDrawn (slider), 0);
}

TEST_F (GateProduct, KneeStepsToTheNextValueAndWrapsAndShiftStepsBack)
{
    auto& e = open();
    ASSERT_EQ (e.getChoice (1)->getParamIndex(), knee);
    ASSERT_EQ (plain (knee), 0.0f);
    // From 0 the three clicks give 1, 2 and 0 again; the step back then goes from 0 straight to 2,
    // so stepping wraps at both ends.
    e.buttonClicked (e.getStepButton (1));
    EXPECT_EQ (plain (knee), 1.0f);
    e.buttonClicked (e.getStepButton (1));
    e.buttonClicked (e.getStepButton (1));
    EXPECT_EQ (plain (knee), 0.0f) << "stepping wraps at the end";
    e.getChoice (1)->stepChoice (false);
    EXPECT_EQ (plain (knee), 2.0f);
}

TEST_F (GateProduct, AxisMenusSetTheViewsRangeAndTheLabels)
{
    auto& e = openAtItsSize();
    EXPECT_EQ (e.getVertLabelFrame(), 0);
    EXPECT_EQ (e.getHorizLabelFrame(), 0);

    // Entry 3 is stored as 2 and shown as frame 5, while entry 2 further down gives frame 3. The
    // frames do not simply follow the stored choice here.
    e.getVertAxis().menuResult (3); // "96 dB"
    EXPECT_EQ (processor->getGateVertAxis(), 2);
    EXPECT_EQ (e.getVertLabelFrame(), 5);
    EXPECT_FLOAT_EQ (e.getGateView().levelAxis (0).getMin(), -96.0f);
    // A result of 0 must change neither the stored range nor the label.
    e.getVertAxis().menuResult (0); // dismissed
    EXPECT_EQ (processor->getGateVertAxis(), 2);
    EXPECT_EQ (e.getVertLabelFrame(), 5);
    e.getVertAxis().menuResult (2); // "48 dB"
    EXPECT_EQ (e.getVertLabelFrame(), 3);

    e.getHorizAxis().menuResult (3); // "4 sec"
    EXPECT_EQ (processor->getGateHorizAxis(), 2);
    EXPECT_EQ (e.getHorizLabelFrame(), 2);
    EXPECT_FLOAT_EQ (e.getGateView().timeAxis().getMin(), -4.0f);
}

TEST_F (GateProduct, KnobsNeverShowTheirValueWhileDragged)
{
    expectKnobsNeverShowTheirValueWhileDragged();
}

TEST_F (GateProduct, AxisMenusOpenInsideTheEditor)
{
    expectAxisMenusOpenInside();
}

TEST_F (GateProduct, GateBarsShowTheGateAndFallBackWithoutData)
{
    prepare (48000.0, 2);
    const CommittedSkin skin;
    auto& e = openAtItsSize();
    auto& meters = e.getGateMeters();
    // Both bars get the false clock before any audio is played, so their readings are all taken at
    // its time and do not age while the test runs.
    meters.getLevel().clock = meters.getReduction().clock = fakeClock;
    fakeNow = 100.0;
    playLive (e, e.getGateView(), bursts);
    EXPECT_GT (e.getGateView().getEventCount(), 0);
    // Even the quiet part of the tone, at about -54 dB, lies well above -72, so a bar that reads
    // lower has had no data.
    EXPECT_GT (meters.getLevel().get(), -72.0f);
    saveSnapshot (e, "plg6-editor.png");

    fakeNow += 0.25; // no valid reading for longer than 200 ms
    // With 250 ms gone by, the bars must not hold their last readings: the level drops to -96 and
    // the reduction to 0.
    EXPECT_EQ (meters.getLevel().get(), -96.0f);
    EXPECT_EQ (meters.getReduction().get(), 0.0f);
}

TEST_F (GateProduct, TakesMonoOrStereoWithEqualInAndOut)
{
    const std::string log = expectMonoOrStereoWithEqualInAndOut();
    EXPECT_NE (log.find ("PlgProcessor isBusesLayoutSupported: numIn 2 (Stereo) numOut 2 (Stereo), returning 1"),
               std::string::npos)
        << log;
    // A refused layout leaves no line in the log here, unlike in the click product, so finding a 0
    // would be wrong.
    EXPECT_EQ (log.find ("returning 0"), std::string::npos) << "a refused layout is not logged";
}

TEST_F (GateProduct, TheHostHearsOfEveryNewDelayOnceAndOfNoOther)
{
    // The result has to be above 0, so a run in which nothing was counted does not pass.
    EXPECT_GT (checkLatencyReports(), 0);
}
