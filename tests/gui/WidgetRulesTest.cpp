// The finer rules of the skinned widgets that need no processor: film-strip grids, the bitmap font's metrics,
// which knob frame a value shows, the button frame table, tab hit areas, label layout and peak texts.
#include "gui/look/TsImageStrip.h"
#include "gui/look/TsLookAndFeel.h"
#include "gui/meters/TsMeterBar.h"
#include "gui/widgets/TsImageButton.h"
#include "gui/widgets/TsImageTab.h"
#include "gui/widgets/TsStaticText.h"

#include <gtest/gtest.h>

namespace
{
struct Gui : ::testing::Test
{
    // Keeps JUCE's message manager alive for the length of a test, which components and timers
    // rely on.
    juce::ScopedJuceInitialiser_GUI gui;
};

juce::Image blank (int w, int h)
{
    // The last argument clears the image, so it starts fully transparent.
    return juce::Image (juce::Image::ARGB, w, h, true);
}

/// A font whose image is as wide as the width table and `height` high.
TsImageFont font (int height = 12)
{
    TsImageFont f;
    f.setImage (blank (600, height));
    return f;
}
} // namespace

TEST_F (Gui, StripGridDerivesTheMissingCountAndOrdersFramesByColumn)
{
    TsImageStrip strip;
    // A count of 0 is worked out from square cells: 100 / 2 columns gives 50 pixels, and 400 / 50
    // gives 8 rows.
    strip.setImage (blank (100, 400), 2, 0);
    EXPECT_EQ (strip.getColumns(), 2);
    EXPECT_EQ (strip.getRows(), 8);
    EXPECT_EQ (strip.getFrameCount(), 16);
    EXPECT_EQ (strip.getCellWidth(), 50);
    EXPECT_EQ (strip.getCellHeight(), 50);
    // Frames run down a column first: frame 9 is column 1, row 1. Out-of-range frames are clamped,
    // so 99 becomes 15, the last cell. In row order frame 9 is column 1, row 4.
    EXPECT_EQ (strip.cellOrigin (9), juce::Point<int> (50, 50));
    EXPECT_EQ (strip.cellOrigin (-3), juce::Point<int> (0, 0));
    EXPECT_EQ (strip.cellOrigin (99), juce::Point<int> (50, 350));
    strip.setRowOrder (true);
    EXPECT_EQ (strip.cellOrigin (9), juce::Point<int> (50, 200));

    // Four rows of 100 pixels make square cells 100 wide, which leaves one column.
    strip.setGrid (0, 4); // rows given: columns from the shape
    EXPECT_EQ (strip.getColumns(), 1);
    EXPECT_EQ (strip.getFrameCount(), 4);
}

TEST_F (Gui, MissingSkinFileGivesAOneFrameStripAndAnEditorThatStillDraws)
{
    // The frame count of 131 is given up when no image loads, so that frame lookups still have one
    // valid frame.
    TsImageStrip strip (juce::File ("/nonexistent/skin/Tessoric_STANDARDS_dial.png"), 131);
    EXPECT_TRUE (strip.getImage().isNull());
    EXPECT_EQ (strip.getFrameCount(), 1);
    juce::Image canvas = blank (20, 20);
    juce::Graphics g (canvas);
    strip.drawFrame (g, 5, { 0, 0, 20, 20 }); // draws nothing, and does not fail
}

TEST_F (Gui, KnobShowsTheFrameOfItsValue)
{
    struct Case
    {
        float proportion;
        int frame;
    };
    // The proportion is scaled by the last index, 130, and rounded: 0.999 gives 129.87 and so
    // frame 130. Below 0 it is clamped to frame 0.
    for (const Case c : { Case { 0.0f, 0 }, { 0.5f, 65 }, { 1.0f, 130 }, { 0.999f, 130 }, { -0.1f, 0 } })
        EXPECT_EQ (TsLookAndFeel::frameFor (c.proportion, 131), c.frame) << c.proportion;
}

TEST_F (Gui, FontMeasuresByItsWidthTableAndMapsOddBytes)
{
    const TsImageFont f = font();
    // The index is the character code less 32, so 'A' is 65 - 32 = 33. Codes below the space and
    // above 127 fall back to glyph 0, while 127 shares the last glyph, 94.
    EXPECT_EQ (TsImageFont::glyphIndex ('A'), 33);
    EXPECT_EQ (TsImageFont::glyphIndex ('~'), 94);
    EXPECT_EQ (TsImageFont::glyphIndex (static_cast<char> (200)), 0);
    EXPECT_EQ (TsImageFont::glyphIndex ('\t'), 0);
    EXPECT_EQ (TsImageFont::glyphIndex (static_cast<char> (127)), 94);
    EXPECT_EQ (f.textWidth ("-12.5"), 27);

    TsImageFont spaced = font();
    spaced.setSpacing (-1);
    // Spacing is added for every glyph, the last included: 27 - 5 = 22.
    EXPECT_EQ (spaced.textWidth ("-12.5"), 22);
}

TEST_F (Gui, ButtonFrameTableFollowsTheStripsFrameCount)
{
    // The button is given pointers to these strips, so they are declared before it and outlive it.
    TsImageStrip two, four;
    two.setImage (blank (10, 20), 1, 2);
    four.setImage (blank (10, 40), 1, 4);
    TsImageButton b;
    b.setImageStrip (&four);
    EXPECT_EQ (b.frameForState (TsImageButton::Normal), 0);
    EXPECT_EQ (b.frameForState (TsImageButton::Pressed), 1);
    EXPECT_EQ (b.frameForState (TsImageButton::On + TsImageButton::Normal), 2);
    EXPECT_EQ (b.frameForState (TsImageButton::On + TsImageButton::Pressed), 3);

    // With two frames, toggled on and pressed share frame 1. With four, the On states start at
    // frame 2.
    b.setImageStrip (&two);
    b.setToggleState (true, juce::dontSendNotification);
    EXPECT_EQ (b.frameForState (b.currentState (false, false)), 1); // toggled on
    b.setToggleState (false, juce::dontSendNotification);
    EXPECT_EQ (b.frameForState (b.currentState (false, true)), 1); // pressed
    EXPECT_EQ (b.frameForState (b.currentState (false, false)), 0);
    b.setEnabled (false);
    // Disabled wins even when both flags passed in are true.
    EXPECT_EQ (b.currentState (true, true), TsImageButton::Disabled);
}

TEST_F (Gui, TabMapsItsWidthEvenlyAndClampsTheChoice)
{
    struct Count : TsImageTab::Listener
    {
        void tabChanged (TsImageTab*) override { ++calls; }
        int calls = 0;
    } listener;
    TsImageTab tab;
    tab.setSize (100, 12);
    tab.addListener (&listener);
    // Adding the same listener again must have no effect: two notifying `setTab()` calls have to
    // give 2 calls, not 4.
    tab.addListener (&listener);
    // Four tabs share 100 pixels, 25 each, so 24 is still the first tab and 75 is the start of the
    // last.
    EXPECT_EQ (tab.tabAt ({ 0, 5 }), 0);
    EXPECT_EQ (tab.tabAt ({ 24, 5 }), 0);
    EXPECT_EQ (tab.tabAt ({ 75, 5 }), 3);
    EXPECT_EQ (tab.tabAt ({ 99, 5 }), 3);
    tab.setTab (4, true);
    EXPECT_EQ (tab.getTab(), 3);
    tab.setTab (-2, false);
    EXPECT_EQ (tab.getTab(), 0);
    tab.setTab (0, true); // unchanged, and still told
    EXPECT_EQ (listener.calls, 2);
}

TEST_F (Gui, LabelJustifiesAndCutsWithAnEllipsis)
{
    const TsImageFont f = font (10);
    TsStaticText label (f);
    label.setSize (40, 20);
    label.setJustification (TsStaticText::End);
    label.setText ("-1%"); // 6 + 6 + 8 = 20
    // The text ends at the right edge, 40 - 20 = 20, and is centred in height, (20 - 10) / 2 = 5.
    EXPECT_EQ (label.textOrigin (label.shownText()), juce::Point<int> (20, 5));

    label.setText ("ABCDEFGHIJ"); // 60 pixels
    EXPECT_EQ (label.shownText(), "ABCDEFGHIJ");
    label.setEllipsis (true);
    const juce::String shown = label.shownText();
    EXPECT_TRUE (shown.endsWith ("..."));
    // The width limit covers the three dots as well as the letters kept.
    EXPECT_LE (f.textWidth (shown), 40);
}

TEST_F (Gui, PeakTextShowsOnlyNewPeaksRoundedAsARoomWouldRead)
{
    const TsImageFont normal = font(), over = font();
    struct Case
    {
        float level;
        const char* text;
    };
    // Below 10 in size one decimal is kept, from 10 up none. The choice is made after rounding, so
    // -9.96 reads "-10" and -9.94 reads "-9.9"; -0.04 loses its sign.
    for (const Case c :
         { Case { -0.04f, "0" }, { -9.96f, "-10" }, { -9.94f, "-9.9" }, { 0.5f, "0.5" }, { -23.4f, "-23" } })
    {
        // Each case needs a new object, since a level below the peak already held would be
        // ignored.
        TsPeakText peak (normal, over);
        peak.updatePeak (c.level);
        EXPECT_EQ (peak.getText(), c.text) << c.level;
        // The addresses are compared, because the two fonts are otherwise alike. Only a level
        // above 0 uses the `over` font.
        EXPECT_EQ (&peak.getFont(), c.level > 0.0f ? &over : &normal);
    }
    TsPeakText peak (normal, over);
    EXPECT_EQ (peak.getText(), "-96");
    peak.updatePeak (-12.0f);
    peak.updatePeak (-20.0f); // lower: ignored
    peak.updatePeak (-12.0f); // equal: ignored
    EXPECT_EQ (peak.getPeak(), -12.0f);
    peak.resetPeak();
    EXPECT_EQ (peak.getText(), "-96");
}
