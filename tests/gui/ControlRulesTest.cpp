// The controls' finer rules in a suite editor: the threshold slider's drag, choice stepping over disabled
// entries, the lit span of a meter, the entry fields' tab order, and noise learning from the LEARN button to the
// learned floor.
#include "SuiteEditorFixture.h"

#include "dsp/Param.h"
#include "gui/meters/TsMeterVal.h"
#include "plugs/PL6/PlEditorLayout.h"
#include "tests/support/Components.h"

#include <random>

namespace L = PlLayout;

TEST_F (SuiteEditorTest, ThresholdSliderDragsOneToOneOrATenthAsFastWithoutJumping)
{
    PlEditor& ed = open();
    TsMeterSlider& slider = ed.getThresholdSlider();
    TsImageStrip thumb;
    thumb.setImage (juce::Image (juce::Image::ARGB, 14, 10, true), 1, 1);
    slider.setThumbStrip (&thumb);
    slider.setSize (14, 210); // a travel of 200 pixels
    slider.setValue (0.5f);
    const float before = norm (Param::GateThresh);
    const auto centre = slider.thumbBounds().getCentre().toFloat();

    slider.mouseDown (mouseAt (slider, centre));
    slider.mouseDrag (mouseAt (slider, centre.translated (0, -20)));
    EXPECT_NEAR (slider.getValue(), 0.6f, 1e-5f);
    EXPECT_NEAR (norm (Param::GateThresh), 0.6f, 1e-5f);
    // Shift from here on: the next 20 pixels count a tenth, from where the thumb is
    slider.mouseDrag (mouseAt (slider, centre.translated (0, -20), juce::ModifierKeys::shiftModifier));
    EXPECT_NEAR (slider.getValue(), 0.6f, 1e-5f);
    slider.mouseDrag (mouseAt (slider, centre.translated (0, -40), juce::ModifierKeys::shiftModifier));
    EXPECT_NEAR (slider.getValue(), 0.61f, 1e-5f);
    slider.mouseUp (mouseAt (slider, centre.translated (0, -40)));
    ed.getPresetMgr().Undo(); // the whole drag is one edit
    EXPECT_NEAR (norm (Param::GateThresh), before, 1e-5f);
}

TEST_F (SuiteEditorTest, ChoiceStepsSkipDisabledEntriesAndWrap)
{
    PlEditor& ed = open();
    TsStaticTextPopupCtl& modes = *ed.getChoice (L::dispModeChoice); // stereo: "Mono" disabled
    modes.setSelectedItem (1);
    modes.setItemEnabled (2, false);
    modes.stepChoice (true);
    EXPECT_EQ (modes.getSelectedItem(), 3);
    modes.stepChoice (true); // past the end, over the disabled "Mono"
    EXPECT_EQ (modes.getSelectedItem(), 1);
    modes.stepChoice (false);
    EXPECT_EQ (modes.getSelectedItem(), 3);
    EXPECT_EQ (modes.getText(), "Stereo");

    TsStaticTextPopupCtl& harmonics = *ed.getChoice (0); // "Hum #harm", bound to its parameter
    const float start = plain (Param::HumHarmonics);
    harmonics.stepChoice (true);
    EXPECT_EQ (plain (Param::HumHarmonics), start + 1.0f);
    EXPECT_EQ (harmonics.getText(), processor->getParamText (Param::HumHarmonics));
    const auto texts = harmonics.menuTexts();
    EXPECT_EQ (texts.size(), harmonics.getNumChoices());
}

// However long its list, a choice's menu opens with the current choice in view.
TEST_F (SuiteEditorTest, ChoiceMenuOpensWithItsCurrentChoiceInView)
{
    if (!hasDisplay())
        GTEST_SKIP() << "menus need a display";
    PlEditor& ed = open();
    showOnScreen (ed);
    TsStaticTextPopupCtl& choice = *ed.getChoice (L::dispModeChoice);
    juce::StringArray items;
    for (int i = 0; i < 2000; ++i)
        items.add ("Choice " + juce::String (i));
    choice.setItems (items);
    choice.setSelectedItem (1999);

    choice.mouseDown (mouseAt (choice, { 2.0f, 2.0f }));
    juce::Component* menu = topMenu();
    ASSERT_NE (menu, nullptr);
    ASSERT_EQ (menu->getNumChildComponents(), 2000);
    const auto first = menu->getChildComponent (0)->getBounds(), last = menu->getChildComponent (1999)->getBounds();
    ASSERT_GT (last.getBottom() - first.getY(), menu->getHeight()) << "the list is longer than the screen";
    EXPECT_TRUE (menu->getLocalBounds().contains (last));
    juce::PopupMenu::dismissAllActiveMenus();
    pump();
}

TEST_F (SuiteEditorTest, OutputMeterLightsHalfTheBarAtMinus12Db)
{
    PlEditor& ed = open();
    TsMeterBar& bar = ed.getMeterBar (0);
    struct Case
    {
        float level;
        int lit;
    };
    for (const Case c : { Case { -12.0f, 55 }, { -96.0f, 0 }, { -120.0f, 0 }, { 0.0f, 109 }, { 3.0f, 109 } })
    {
        ed.getLevelValue (0).set (c.level, true);
        EXPECT_EQ (bar.litSpan(), juce::Range<int> (0, c.lit)) << c.level; // 109 pixels high
    }
}

TEST_F (SuiteEditorTest, TabVisitsTheEntryFieldsInRowOrder)
{
    PlEditor& ed = open();
    auto traverser = ed.createKeyboardFocusTraverser();
    EXPECT_EQ (traverser->getDefaultComponent (&ed), nullptr);
    ed.focusEditTexts(); // as a click on a field does
    for (int j = 0; j + 1 < static_cast<int> (std::size (L::knobs)); ++j)
        EXPECT_EQ (traverser->getNextComponent (ed.getEntry (j)), ed.getEntry (j + 1)) << j;
}

TEST_F (SuiteEditorTest, LearnFillsTheFloorFromTheSignalAndSwitchesItselfOff)
{
    prepare (48000.0, 2);
    PlEditor& ed = open();
    processor->setParamPlainEdited (Param::NoiseLearnTime, 0.0f); // the shortest learn
    ed.timerCallback();
    ed.getButton (18)->triggerClick(); // LEARN
    pump();
    ASSERT_EQ (norm (Param::NoiseLearn), 1.0f);

    std::minstd_rand random (3);
    std::normal_distribution<float> hiss (0.0f, 0.01f); // about -40 dB
    for (int tick = 0; tick < 200 && norm (Param::NoiseLearn) != 0.0f; ++tick)
    {
        process (0.05, [&] (int, int) { return hiss (random); });
        ed.timerCallback();
    }
    EXPECT_EQ (norm (Param::NoiseLearn), 0.0f);
    ed.timerCallback();
    EXPECT_FALSE (ed.getButton (18)->getToggleState());
    for (int i = 0; i < numFloorValues; i += 10)
    {
        EXPECT_GT (plain (Param::FloorLeft + i), -120.0f) << i;
        EXPECT_LT (plain (Param::FloorLeft + i), -20.0f) << i;
    }
}
