// The rules of the views and their axis menus, and the preferences and About dialogs, in a suite editor.
#include "SuiteEditorFixture.h"

#include "dsp/Param.h"
#include "framework/TsPaths.h"
#include "gui/views/DenoiseView.h"
#include "gui/views/EventViews.h"
#include "gui/views/RestHumView.h"
#include "plugs/PL6/PlEditorAxisCtl.h"
#include "plugs/PL6/PlEditorLayout.h"
#include "tests/support/Components.h"

namespace L = PlLayout;

namespace
{
// The arguments fill the struct in order: time, type, value. The default value lets the tests that
// check only times and types leave it out.
FxEvent event (float time, EventType type, float value = -20.0f)
{
    return { time, type, value };
}

/// Counts the repaints a component asks for.
struct RepaintCounter : juce::CachedComponentImage
{
    // JUCE draws a component that has a cached image through this method, so the view's own
    // drawing code does not run while the counter is attached.
    void paint (juce::Graphics&) override {}
    // The result of both invalidate calls is true because the count is raised before it is
    // compared. JUCE then passes the repaint on to the parent as usual; false would stop it there.
    bool invalidateAll() override { return ++count > 0; }
    bool invalidate (const juce::Rectangle<int>&) override { return ++count > 0; }
    void releaseResources() override {}
    int count = 0;
};

/// The ticked item of a menu, counted from 1; 0 for none.
int tickedItem (const juce::PopupMenu& menu)
{
    // The walk stops at the first ticked item and does not enter submenus, since the iterator is
    // not asked to recurse. The tests compare the result with a stored index plus one.
    for (juce::PopupMenu::MenuItemIterator it (menu); it.next();)
        if (it.getItem().isTicked)
            return it.getItem().itemID;
    return 0;
}
} // namespace

// Event times come from the audio clock and `setNow()` from the view's clock. The newest event of
// a batch is lined up with the view's present, and the ages follow from that offset.
TEST_F (SuiteEditorTest, EventViewsPlaceByAgeFlushOldEventsAndResetOnAClockJump)
{
    // Index 2 gives a time axis that starts at -4 s. That makes -3 s land at (-3 + 4) / 4 = 0.25
    // below.
    processor->setGateHorizAxis (2);
    PlEditor& ed = open();
    RestGateView& gate = ed.getGateView();
    gate.setNow (100.0);
    const FxEvent first[] = { event (7.0f, EventType::Level), event (10.0f, EventType::Level) };
    gate.absorb (0, first, 2);
    // The newest event, 10.0, is matched with 100.0, an offset of 90. The event at 7.0 therefore
    // sits at 97.0, which is an age of -3.
    EXPECT_NEAR (gate.ageOf (gate.getStore (0)[0], 0), -3.0, 1e-6);
    EXPECT_NEAR (gate.timeAxis().valueToNorm (-3.0f), 0.25f, 1e-6f); // a quarter of the width from the left

    gate.setNow (101.5); // 4.5 s after the first event
    // The first event is now at -4.5 s, past the left end of the axis, and is dropped. The second
    // is at -1.5 s and stays.
    gate.flush();
    EXPECT_EQ (gate.getEventCount(), 1);

    gate.setNow (102.0);
    const FxEvent restarted[] = { event (0.1f, EventType::Level) }; // the audio clock went back to 0
    // A time of 0.1 after a stored 10.0 cannot belong to the same run, so the old event is
    // discarded and only the new one is left.
    gate.absorb (0, restarted, 1);
    ASSERT_EQ (gate.getEventCount(), 1);
    EXPECT_EQ (gate.getStore (0)[0].time, 0.1f);

    RestClickView& click = ed.getClickView();
    click.setNow (5.0);
    const FxEvent withReset[] = { event (1.0f, EventType::Level), event (1.1f, EventType::Click),
                                  event (1.2f, EventType::Reset), event (1.3f, EventType::Level),
                                  event (1.4f, EventType::Onset) };
    // The Reset event drops the Level and Click before it and is not stored itself. Of the five
    // events, those at 1.3 and 1.4 remain, and only in channel 1, the channel given here.
    click.absorb (1, withReset, 5);
    ASSERT_EQ (click.getStore (1).size(), 2u);
    EXPECT_EQ (click.getStore (1)[0].time, 1.3f);
    EXPECT_TRUE (click.getStore (0).empty());
}

// A view repaints at every poll while it holds events, and once when its store empties or the threshold it draws
// moves: neither a stopped host's last trace nor an old threshold line stays on the screen.
TEST_F (SuiteEditorTest, EventViewsRepaintWhileTheyHoldEventsAndOnceWhenTheyEmptyOrTheThresholdMoves)
{
    // The view has to be really showing for this test, which takes a window on a display.
    if (!hasDisplay())
        GTEST_SKIP() << "windows need a display";
    PlEditor& ed = open();
    showOnScreen (ed);
    ed.selectView (L::View::Gate);
    RestGateView& gate = ed.getGateView();
    ASSERT_TRUE (gate.isShowing());
    auto* repaints = new RepaintCounter;
    gate.setCachedComponentImage (repaints); // the view owns it
    // A first tick lets the view settle on its current threshold. The counter is then cleared, so
    // the counts below are running totals from this point: 0, 1, 3, 4.
    gate.tick (100.0);
    repaints->count = 0;

    gate.tick (100.05);
    EXPECT_EQ (repaints->count, 0) << "nothing moved";
    processor->setParamPlainEdited (Param::GateThresh, -20.0f);
    gate.tick (100.1);
    EXPECT_EQ (repaints->count, 1) << "the threshold line moved";

    // The view's clock is set before the event is absorbed, so that 7.0 is matched with 100.15 and
    // the event is still young at the next two ticks.
    gate.setNow (100.15);
    const FxEvent level[] = { event (7.0f, EventType::Level) };
    gate.absorb (0, level, 1);
    gate.tick (100.2);
    gate.tick (100.3);
    EXPECT_EQ (repaints->count, 3) << "the trace scrolls at every poll";
    // The event is 5.85 s old here. The tick that removes it repaints once to wipe the trace; the
    // tick after it finds an empty store and asks for nothing.
    gate.tick (106.0); // the event has aged out
    gate.tick (106.1);
    EXPECT_EQ (gate.getEventCount(), 0);
    EXPECT_EQ (repaints->count, 4) << "the emptied view is drawn once more";
}

TEST_F (SuiteEditorTest, EventViewLevelAxesFollowTheirPreferences)
{
    processor->setClickVertAxis (1);
    processor->setGateVertAxis (0);
    PlEditor& ed = open();
    // A level of -40 falls on the middle of the click axis at index 1, while index 0 makes the
    // gate axis start at -24.
    EXPECT_NEAR (ed.getClickView().levelAxis (0).valueToNorm (-40.0f), 0.5f, 1e-6f);
    EXPECT_EQ (ed.getGateView().levelAxis (0).getMin(), -24.0f);
    processor->setGateVertAxis (2);
    // The preference changes while the editor is open, so the view is told to read it again; its
    // axis then starts at -96.
    ed.getGateView().updateVertAxis();
    EXPECT_EQ (ed.getGateView().levelAxis (0).getMin(), -96.0f);
}

// A hit has to name the parameter from both the page and the lane: on the Floor page the lower
// lane is channel 1 and leads to `FloorRight`. The expected point, 15, belongs to the middle of
// the lane's width.
TEST_F (SuiteEditorTest, DenoiseCurveEditingHitsTheRightChannelAndStaysInRange)
{
    processor->setDenoiseAxisRange (2);
    PlEditor& ed = open(); // stereo: two lanes
    DenoiseView& view = ed.getDenoiseView();
    EXPECT_NEAR (view.levelAxis (DenoiseView::Upper).valueToNorm (-60.0f), 0.5f, 1e-6f);
    view.setPage (DenoiseView::Floor);
    const auto lower = view.getLane (DenoiseView::Lower);
    const auto hit = view.hitTest ({ lower.getX() + lower.getWidth() / 2, lower.getCentreY() });
    ASSERT_TRUE (hit.hit);
    EXPECT_EQ (hit.channel, 1);
    EXPECT_EQ (hit.first, Param::FloorRight);
    EXPECT_EQ (hit.point, 15);
    // Five pixels above the lower lane is the gap, which must belong to neither channel.
    EXPECT_FALSE (view.hitTest ({ lower.getX(), lower.getY() - 5 }).hit); // between the lanes

    auto source = juce::Desktop::getInstance().getMainMouseSource();
    const auto now = juce::Time::getCurrentTime();
    // Builds a left-at-rest mouse event in the view's own coordinates. The handlers are called
    // directly with it, so the drag needs neither a window nor a real pointer.
    auto at = [&] (juce::Point<float> p)
    { return juce::MouseEvent (source, p, {}, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, &view, &view, now, p, now, 1, false); };
    const juce::Point<float> start (static_cast<float> (lower.getX() + 2), static_cast<float> (lower.getCentreY()));
    view.mouseDown (at (start));
    // The start is two pixels from the lane's left edge, which picks the first point. Dragging
    // above the lane must stop at the parameter's maximum, and must not spill into the upper lane,
    // whose `FloorLeft` stays at -160.
    view.mouseDrag (at ({ start.x, static_cast<float> (lower.getY() - 60) })); // far above the lane
    view.mouseUp (at ({ start.x, static_cast<float> (lower.getY() - 60) }));
    EXPECT_FLOAT_EQ (plain (Param::FloorRight), processor->getHostParam (Param::FloorRight)->getMaximum());
    EXPECT_FLOAT_EQ (plain (Param::FloorLeft), -160.0f);
    // One Undo has to take back the whole gesture from press to release; if each drag step were
    // its own edit, a longer drag would need many.
    ed.getPresetMgr().Undo(); // the drag was one edit
    EXPECT_FLOAT_EQ (plain (Param::FloorRight), -160.0f);
}

TEST_F (SuiteEditorTest, HumTransferCurveNotchesEveryHarmonicAndIsFlatWithTheModuleOff)
{
    // The module switch and the enable switch are both on, and both band limits are off, so that
    // nothing but the notches shapes the curve. Three harmonics of 60 Hz means dips at 60, 120 and
    // 180 Hz.
    processor->setParamPlainEdited (Param::HumModule, 1.0f);
    processor->setParamPlainEdited (Param::HumEnable, 1.0f);
    processor->setParamPlainEdited (Param::HumFreq, 60.0f);
    processor->setParamPlainEdited (Param::HumHarmonics, 3.0f);
    processor->setParamPlainEdited (Param::BwLoEnable, 0.0f);
    processor->setParamPlainEdited (Param::BwHiEnable, 0.0f);
    PlEditor& ed = open();
    RestHumView& hum = ed.getHumView();
    const auto curve = hum.transferCurve();
    const int n = static_cast<int> (curve.size());
    // `FreqRespGetIndex()` turns a frequency into a position on the curve's grid of n points from
    // 20 Hz to 20 kHz, so the check does not depend on the curve's length.
    for (float f : { 60.0f, 120.0f, 180.0f })
        EXPECT_LE (curve[static_cast<std::size_t> (FreqRespGetIndex (f, 20.0, 20000.0, n))], -24.0f) << f;
    EXPECT_NEAR (curve[static_cast<std::size_t> (FreqRespGetIndex (1000.0, 20.0, 20000.0, n))], 0.0f, 0.1f);
    // 90 Hz lies between two notches and may still feel their skirts, hence a tolerance of 3 where
    // 1000 Hz gets 0.1.
    EXPECT_NEAR (curve[static_cast<std::size_t> (FreqRespGetIndex (90.0, 20.0, 20000.0, n))], 0.0f, 3.0f);

    processor->setParamPlainEdited (Param::HumModule, 0.0f);
    // The timer callback is called by hand so that the view takes in the switched-off module at
    // once. The curve must then be exactly 0 at every point, not merely close to it.
    ed.timerCallback();
    for (float g : hum.transferCurve())
        ASSERT_EQ (g, 0.0f);
}

TEST_F (SuiteEditorTest, BandLimitHandleGrabsNearItsCentreAndDragsWithinTheRange)
{
    processor->setParamPlainEdited (Param::BwHiEnable, 1.0f);
    PlEditor& ed = open();
    RestHumView& hum = ed.getHumView();
    const auto area = hum.getDisplayArea();
    const auto h = hum.handle (0);
    ASSERT_TRUE (h.visible);
    auto source = juce::Desktop::getInstance().getMainMouseSource();
    const auto now = juce::Time::getCurrentTime();
    auto at = [&] (float x, float y)
    {
        const juce::Point<float> p (x, y);
        return juce::MouseEvent (source, p, {}, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, &hum, &hum, now, p, now, 1, false);
    };
    // The handle's position is relative to the display area, while mouse events are relative to
    // the view, so the area's origin is added.
    const float cx = static_cast<float> (area.getX() + h.x), cy = static_cast<float> (area.getY() + h.y);
    const float before = norm (Param::BwHiFreq);
    // Six pixels from the centre is a miss, so the long drag that follows must leave the frequency
    // untouched. Two pixels, further down, is a grab.
    hum.mouseDown (at (cx + 6.0f, cy));
    hum.mouseDrag (at (cx + 100.0f, cy));
    hum.mouseUp (at (cx + 100.0f, cy));
    EXPECT_EQ (norm (Param::BwHiFreq), before);

    hum.mouseDown (at (cx + 2.0f, cy));
    // The pointer leaves the view on the left and then on the right within a single press. The
    // frequency has to stop at each end of its range, and the handle must stay grabbed in between.
    hum.mouseDrag (at (-50.0f, cy));
    EXPECT_EQ (plain (Param::BwHiFreq), processor->getHostParam (Param::BwHiFreq)->getMinimum());
    hum.mouseDrag (at (2000.0f, cy));
    hum.mouseUp (at (2000.0f, cy));
    EXPECT_EQ (plain (Param::BwHiFreq), processor->getHostParam (Param::BwHiFreq)->getMaximum());
}

// Menu items count from 1 and stored ranges from 0: a ticked item 2 stands for index 1, and
// choosing item 4 stores 3. The controls are never shown; the menus are built and answered
// directly.
TEST_F (SuiteEditorTest, AxisMenusTickTheStoredRangeAndStoreTheChoice)
{
    PlEditor& ed = open();
    TsPlsVertAxisCtl vert (ed);
    TsPlsHorizAxisCtl horiz (ed);

    ed.selectView (L::View::Noise);
    EXPECT_EQ (tickedItem (*vert.buildMenu()), 2); // "80 dB"
    vert.menuResult (L::View::Noise, 4);           // "160 dB"
    EXPECT_EQ (processor->getDenoiseAxisRange(), 3);
    EXPECT_EQ (ed.getVertLabelFrame(), 11); // stereo display
    EXPECT_EQ (ed.getDenoiseView().levelAxis (0).getMin(), -160.0f);

    ed.selectView (L::View::Hum);
    // The hum view offers no choice of horizontal range, which is reported as a null menu rather
    // than an empty one.
    EXPECT_EQ (horiz.buildMenu(), nullptr);
    vert.menuResult (L::View::Hum, 2); // "Spectrum Post"
    EXPECT_FALSE (processor->getHumSpectPre());
    EXPECT_EQ (tickedItem (*vert.buildMenu()), 2);

    ed.selectView (L::View::Gate);
    horiz.menuResult (L::View::Gate, 3); // "4 sec"
    EXPECT_EQ (processor->getGateHorizAxis(), 2);
    EXPECT_EQ (ed.getHorizLabelFrame(), 2);
    EXPECT_EQ (ed.getGateView().timeAxis().getMin(), -4.0f);
}

TEST_F (SuiteEditorTest, AxisMenusOpenInsideTheEditorWindow)
{
    if (!hasDisplay())
        GTEST_SKIP() << "menus need a display";
    PlEditor& ed = open();
    TsPlsVertAxisCtl vert (ed);
    ed.addAndMakeVisible (vert);
    vert.setBounds (L::vertAxisBounds.x, L::vertAxisBounds.y, L::vertAxisBounds.w, L::vertAxisBounds.h);
    ed.selectView (L::View::Noise);

    // The children are counted before the press, because an added child is the only sign that the
    // menu opened inside the editor.
    const int children = ed.getNumChildComponents();
    const auto now = juce::Time::getCurrentTime();
    const juce::Point<float> p { 5.0f, 100.0f };
    vert.mouseDown (juce::MouseEvent (juce::Desktop::getInstance().getMainMouseSource(), p, {}, 0.0f, 0.0f, 0.0f, 0.0f,
                                      0.0f, &vert, &vert, now, p, now, 1, false));
    pump();
    EXPECT_EQ (ed.getNumChildComponents(), children + 1) << "the menu is a child of the editor, not a desktop window";
    // The menu is closed and the message queue run before `vert` and the editor go out of scope.
    juce::PopupMenu::dismissAllActiveMenus();
    pump();
}

TEST_F (SuiteEditorTest, PreferencesOkStoresAndAppliesCancelStoresNothing)
{
    if (!hasDisplay())
        GTEST_SKIP() << "windows need a display";
    PlEditor& ed = open();
    ed.getMenuBar().doPrefs (false);
    pump();
    juce::Component* dialog = topDialog();
    ASSERT_NE (dialog, nullptr);
    EXPECT_EQ (dialog->getName(), "Preferences");
    auto choices = findAll<juce::ChoicePropertyComponent> (*dialog);
    ASSERT_EQ (choices.size(), 3u); // scale, drag mode, meter period; no logging row without Alt
    EXPECT_EQ (findAll<juce::BooleanPropertyComponent> (*dialog).size(), 2u);
    // The change is sent synchronously, so the property row has taken it before OK is pressed.
    findAll<juce::ComboBox> (*choices[0]).front()->setSelectedItemIndex (1, juce::sendNotificationSync); // 125%
    // `triggerClick()` only posts a message, so the click takes effect during the pump that
    // follows.
    static_cast<juce::Button*> (findById (*dialog, "okButton"))->triggerClick();
    pump (100);
    EXPECT_EQ (processor->getIntPref ("InterfaceScale", 0), 125);
    EXPECT_FLOAT_EQ (juce::Desktop::getInstance().getGlobalScaleFactor(), 1.25f);
    EXPECT_EQ (topDialog(), nullptr);

    bool stored = false;
    processor->showPreferences (ed, true, [&] { stored = true; });
    pump();
    dialog = topDialog();
    ASSERT_NE (dialog, nullptr);
    choices = findAll<juce::ChoicePropertyComponent> (*dialog);
    ASSERT_EQ (choices.size(), 4u); // with logging
    // This picks a scale other than the stored 125, so a Cancel that stored anything would show in
    // the preference or in the `stored` flag.
    findAll<juce::ComboBox> (*choices[0]).front()->setSelectedItemIndex (0, juce::sendNotificationSync);
    static_cast<juce::Button*> (findById (*dialog, "cancelButton"))->triggerClick();
    pump (100);
    EXPECT_FALSE (stored);
    EXPECT_EQ (processor->getIntPref ("InterfaceScale", 0), 125);
    // The scale factor belongs to the JUCE desktop and outlives this editor, so it is put back to
    // 100 for the tests that run later in the same process.
    ed.setInterfaceScale (100);
}

TEST_F (SuiteEditorTest, AboutShowsTheProductLineAndClosesOnReturn)
{
    if (!hasDisplay())
        GTEST_SKIP() << "windows need a display";
    PlEditor& ed = open();
    ed.getMenuBar().doAbout();
    pump();
    juce::Component* dialog = topDialog();
    ASSERT_NE (dialog, nullptr);
    auto* product = dynamic_cast<juce::Label*> (findById (*dialog, "product"));
    ASSERT_NE (product, nullptr);
    EXPECT_EQ (product->getText(), getProductString (*processor));
    EXPECT_TRUE (product->getText().startsWith ("Purlane 6 v6.09 "));
    // The button's place is pinned to the pixel, so any change to the dialog's layout has to be
    // made here too.
    EXPECT_EQ (findById (*dialog, "okButton")->getBounds(), juce::Rectangle<int> (137, 232, 79, 24));
    // The key goes straight to the dialog, so the result does not depend on which window has the
    // keyboard focus.
    dialog->keyPressed (juce::KeyPress (juce::KeyPress::returnKey));
    pump (100);
    EXPECT_EQ (topDialog(), nullptr);
}
