// The suite editor as a user meets it: the controls follow the parameters, edits go where they should as one
// undoable step, the views follow the effect, and menus and dialogs never outlive the editor.
#include "SuiteEditorFixture.h"

#include "dsp/DataChannel.h"
#include "dsp/Param.h"
#include "framework/presets/PresetText.h"
#include "gui/ModuleEditors.h"
#include "gui/SecPresetText.h"
#include "gui/views/DenoiseView.h"
#include "gui/views/EventViews.h"
#include "gui/views/RestHumView.h"
#include "plugs/PL6/PlEditorLayout.h"
#include "tests/support/Components.h"
#include "tests/support/LatencyReports.h"

namespace L = PlLayout;

namespace
{
// Searches the layout's button table in order and returns the first row bound to `param`, or -1
// when no row is. The tests hand the result straight to `getButton`, so `param` has to be one that
// the table holds.
int buttonRow (int param)
{
    for (int j = 0; j < static_cast<int> (std::size (L::buttons)); ++j)
        if (L::buttons[j].param == param)
            return j;
    return -1;
}

// Walks the top level of `menu` only; items inside submenus aren't visited. An id that isn't found
// gives false too, so a false result means disabled or absent.
bool isEnabled (const juce::PopupMenu& menu, int id)
{
    for (juce::PopupMenu::MenuItemIterator it (menu); it.next();)
        if (it.getItem().itemID == id)
            return it.getItem().isEnabled;
    return false;
}

// Role and argument must both match, because buttons share a role: the Amount and Floor pages both
// have `Role::Page` and differ in `arg` alone. Returns -1 when no row has the pair.
int roleRow (Layout::Role role, int arg)
{
    for (int j = 0; j < static_cast<int> (std::size (L::buttons)); ++j)
        if (L::buttons[j].role == role && L::buttons[j].arg == arg)
            return j;
    return -1;
}

} // namespace

TEST_F (SuiteEditorTest, OpensWithoutSkinAtItsSizeWithEveryControlShowingItsParameter)
{
    PlEditor& ed = open();
    EXPECT_EQ (ed.getWidth(), 768);
    EXPECT_EQ (ed.getHeight(), 547);
    // The index j means the same row in three places: the layout table, the editor's knobs and its
    // entry fields.
    for (int j = 0; j < static_cast<int> (std::size (L::knobs)); ++j)
    {
        // The knob holds the normalised value, not the plain one.
        EXPECT_FLOAT_EQ (static_cast<float> (ed.getKnob (j)->getValue()), norm (L::knobs[j].param)) << j;
        EXPECT_EQ (ed.getEntry (j)->getText(),
                   processor->getHostParam (L::knobs[j].param)->getTextForValue (norm (L::knobs[j].param)));
        EXPECT_EQ (ed.getKnob (j)->getBounds(),
                   juce::Rectangle<int> (L::knobs[j].bounds.x, L::knobs[j].bounds.y, 44, 36));
        // The field starts 36 pixels below the knob's top, which is the knob's height, so the two
        // touch without overlapping.
        EXPECT_EQ (ed.getEntry (j)->getBounds(),
                   juce::Rectangle<int> (L::knobs[j].bounds.x, L::knobs[j].bounds.y + 36, 44, 14));
    }
    // An entry field resolves to a parameter just as a knob does, while button 0 gives -1.
    EXPECT_EQ (ed.getControlParameterIndex (*ed.getEntry (15)), Param::NoiseThresh);
    EXPECT_EQ (ed.getControlParameterIndex (*ed.getKnob (0)), Param::HumFreq);
    EXPECT_EQ (ed.getControlParameterIndex (*ed.getButton (0)), -1);
    // Taking a snapshot makes the editor paint itself, so this also exercises the drawing with no
    // images loaded.
    const juce::Image shot = ed.createComponentSnapshot (ed.getLocalBounds());
    EXPECT_EQ (shot.getWidth(), 768);
}

TEST_F (SuiteEditorTest, AutomationReachesKnobEntryViewAndBankWithinOnePoll)
{
    PlEditor& ed = open();
    // Asking for the curve brings the view up to date. Without that the flag might be set already,
    // and the check after the poll would prove nothing.
    ed.getHumView().transferCurve();
    ASSERT_FALSE (ed.getHumView().needsRecomputation());
    // Goes through the host's parameter object rather than `setParamNormEdited`, as automation
    // does, so the controls learn of it from the poll.
    processor->getHostParam (Param::HumFreq)->setValue (0.8f);
    ed.timerCallback();
    EXPECT_FLOAT_EQ (static_cast<float> (ed.getKnob (0)->getValue()), 0.8f);
    EXPECT_EQ (ed.getEntry (0)->getText(), processor->getHostParam (Param::HumFreq)->getTextForValue (0.8f));
    EXPECT_TRUE (ed.getHumView().needsRecomputation());
    // The bank stores plain values, so it is compared with the parameter's plain value and not
    // with 0.8.
    EXPECT_FLOAT_EQ (ed.getPresetMgr().GetBank().values[Param::HumFreq], plain (Param::HumFreq));
}

TEST_F (SuiteEditorTest, MonitorSwitchesRebindTheGainKnob)
{
    PlEditor& ed = open();
    EXPECT_EQ (ed.getKnob (L::gainKnob)->getParamIndex(), Param::Gain);
    // One monitor switch is on at a time. It is turned off again before the next one, so the
    // rebinding to `MonGain` must come from the switch under test.
    for (int mon : L::monitorParams)
    {
        processor->setParamNormEdited (mon, 1.0f);
        ed.timerCallback();
        EXPECT_EQ (ed.getKnob (L::gainKnob)->getParamIndex(), Param::MonGain) << mon;
        EXPECT_EQ (ed.getEntry (L::gainKnob)->getParamIndex(), Param::MonGain);
        processor->setParamNormEdited (mon, 0.0f);
        ed.timerCallback();
        EXPECT_EQ (ed.getKnob (L::gainKnob)->getParamIndex(), Param::Gain);
    }
}

// No editor's knobs show their value while dragged, whatever the preference says, before its dialog or after.
TEST_F (SuiteEditorTest, KnobsNeverShowTheirValueWhileDragged)
{
    PlEditor& ed = open();
    // Checked before and after the preferences are applied, with the preference on and then off.
    for (const bool show : { true, false })
    {
        EXPECT_FALSE (showsValueWhileDragged (*ed.getKnob (0)));
        processor->setBoolPref ("ShowValuePopups", show);
        ed.applyPreferences();
        EXPECT_FALSE (showsValueWhileDragged (*ed.getKnob (0)));
    }
}

TEST_F (SuiteEditorTest, LearnSwitchesTheNoiseModuleOnWithIt)
{
    PlEditor& ed = open();
    // The module starts off, so the 1 found at the end can only come from the click on Learn.
    processor->setParamNormEdited (Param::NoiseModule, 0.0f);
    ed.timerCallback();
    // `triggerClick` posts a message instead of calling the handler at once; the click takes
    // effect in `pump`.
    ed.getButton (buttonRow (Param::NoiseLearn))->triggerClick();
    pump();
    EXPECT_EQ (norm (Param::NoiseLearn), 1.0f);
    EXPECT_EQ (norm (Param::NoiseModule), 1.0f);
}

TEST_F (SuiteEditorTest, ResetOnTheAmountPageIsOneUndoStep)
{
    PlEditor& ed = open();
    // Moves the scale points away from 1, the value Reset gives them, so that the reset changes
    // every one of them.
    for (int i = 0; i < numScalePoints; ++i)
        processor->setParamPlainEdited (Param::AmtScale + i, 0.5f);
    ed.timerCallback();
    auto* amount = ed.getButton (roleRow (Layout::Role::Page, DenoiseView::Amount));
    // The synchronous notification runs the page change before this call returns, so no `pump` is
    // needed here.
    amount->setToggleState (true, juce::sendNotificationSync);
    EXPECT_EQ (ed.getDenoiseView().getPage(), DenoiseView::Amount);
    EXPECT_EQ (ed.getDenoiseView().getNumPoints(), 11);
    ed.getButton (roleRow (Layout::Role::Reset, 0))->triggerClick();
    pump();
    for (int i = 0; i < numScalePoints; ++i)
        EXPECT_FLOAT_EQ (plain (Param::AmtScale + i), 1.0f);
    // A single Undo must bring back 0.5 at every point. Had the reset recorded one step per point,
    // this would restore just one of them and leave the others at 1.
    ed.getPresetMgr().Undo();
    for (int i = 0; i < numScalePoints; ++i)
        EXPECT_FLOAT_EQ (plain (Param::AmtScale + i), 0.5f) << i;
}

TEST_F (SuiteEditorTest, ViewsSelectTheirGridAndLabelsFromThePreferences)
{
    // The preferences are set before the editor exists, so it has to read them itself; no change
    // made while it is open announces them.
    processor->setClickVertAxis (1);
    processor->setGateVertAxis (2);
    processor->setGateHorizAxis (2);
    processor->setDenoiseAxisRange (3);
    PlEditor& ed = open();
    // The frames a view must pick from the two label strips, and its grid. Hum and noise share
    // horizontal frame 3, the frequency labels, while click and gate take frames of their own.
    struct Case
    {
        int view, vertFrame, horizFrame, grid;
    };
    // Grids: 0 FREQ, 1 STEREOFREQ, 2 MONO, 3 STEREO; a stereo context shows the noise view in two lanes.
    for (const Case c : { Case { L::View::Hum, 1, 3, 0 },
                          { L::View::Click, 9, 0, 3 },
                          { L::View::Noise, 11, 3, 1 },
                          { L::View::Gate, 5, 2, 2 } })
    {
        ed.selectView (c.view);
        EXPECT_EQ (ed.getVertLabelFrame(), c.vertFrame) << c.view;
        EXPECT_EQ (ed.getHorizLabelFrame(), c.horizFrame) << c.view;
        EXPECT_EQ (ed.getGridIndex(), c.grid) << c.view;
        // Selecting a view also stores it in the processor and lights its Display button.
        EXPECT_EQ (processor->getViewTab(), c.view);
        EXPECT_TRUE (ed.getButton (roleRow (Layout::Role::Display, c.view))->getToggleState());
    }
    // 9 is no view's index; the gate view, the last one the loop selected, must be the one showing
    // afterwards.
    ed.selectView (9);
    EXPECT_EQ (ed.getCurrentView(), L::View::Gate);
    EXPECT_TRUE (ed.getGateView().isVisible());
    EXPECT_FALSE (ed.getDenoiseView().isVisible());

    ed.selectView (L::View::Noise);
    auto* floor = ed.getButton (roleRow (Layout::Role::Page, DenoiseView::Floor));
    floor->triggerClick();
    pump();
    EXPECT_EQ (ed.getDenoiseView().getPage(), DenoiseView::Floor);
    // A second click on the button of the page being shown switches back to the spectra page.
    floor->triggerClick();
    pump();
    EXPECT_EQ (ed.getDenoiseView().getPage(), DenoiseView::Spectra);
}

TEST_F (SuiteEditorTest, DisplayModeChoiceAndViewsFollowARecreatedEffect)
{
    // In mono, display mode 0 can be chosen and mode 3 can't; the stereo context below reverses
    // both.
    prepare (44100.0, 1);
    PlEditor& ed = open();
    auto* modes = ed.getChoice (L::dispModeChoice);
    EXPECT_TRUE (modes->isItemEnabled (0));
    EXPECT_FALSE (modes->isItemEnabled (3));
    EXPECT_EQ (processor->getDenoiseDispMode(), 0);

    prepare (192000.0, 2);
    process (0.5, [] (int i, int c) { return 0.1f * std::sin (0.05f * static_cast<float> (i + c)); });
    // The poll is where the editor notices the new channel count. Mode 0 is no longer offered, so
    // the stored mode moves to 3.
    ed.timerCallback();
    EXPECT_FALSE (modes->isItemEnabled (0));
    EXPECT_TRUE (modes->isItemEnabled (3));
    EXPECT_EQ (processor->getDenoiseDispMode(), 3);

    ed.getDenoiseView().timerCallback();
    ed.getHumView().timerCallback();
    // The expected sizes are asked of the effect itself, so the test doesn't depend on which FFT
    // size goes with 192 kHz.
    SpectDataInfo info;
    processor->dispatch (Request::DenoiseSpectInfo, 0, 0, &info, nullptr);
    const auto& buffers = ed.getDenoiseView().spectra();
    ASSERT_TRUE (buffers.isReady());
    EXPECT_EQ (buffers.channels(), info.channels);
    EXPECT_EQ (buffers.bins(), info.bins());
}

TEST_F (SuiteEditorTest, EnableAtZeroShowsBypassAndTheBypassButtonTogglesIt)
{
    PlEditor& ed = open();
    // The button shows the inverse of the parameter: Enable at 0 lights Bypass. The first click
    // therefore sets Enable to 1 and the second returns it to 0.
    processor->getHostParam (Param::Enable)->setValue (0.0f);
    ed.timerCallback();
    auto& bypass = ed.getMenuBar().getButton (Layout::MenuBarItem::Bypass);
    EXPECT_TRUE (bypass.getToggleState());
    bypass.triggerClick();
    pump();
    EXPECT_EQ (plain (Param::Enable), 1.0f);
    bypass.triggerClick();
    pump();
    EXPECT_EQ (plain (Param::Enable), 0.0f);
}

TEST_F (SuiteEditorTest, EverySectionShowsItsPresetItsChangeOrNoName)
{
    PlEditor& ed = open();
    const auto shown = [&] (int section) { return ed.getSectionText (section).getText().toStdString(); };
    // The section names are brought up to date by the polls, so every change in this test is
    // followed by `settle` before the text is read.
    settle (ed);

    // "Default" holds no section preset but the gate's: the others are a change of none and show no name.
    const char* const atStart[] = { "", "", "", "Fast Gate" };
    for (int s = 0; s < 4; ++s)
        EXPECT_EQ (shown (s), atStart[s]) << s;
    processor->setParamPlainEdited (Param::HumHarmonics, 10.0f);
    settle (ed);
    EXPECT_EQ (shown (0), "") << "a change of no preset has no name to mark";

    // From a preset of their own, a change shows the preset's name marked, whoever made it.
    for (int s : { 0, 2 })
        ed.getSectionText (s).presetMenuResult (1); // the first factory preset, as the menu chooses it
    // Applied one after the other without resetting, so an earlier section keeps its mark while
    // the next is changed. The gate needs no preset chosen first, as it has shown "Fast Gate"
    // since the start.
    struct Change
    {
        int section, param;
        float value;
        const char* name;
    };
    const Change changes[] = {
        { 0, Param::HumHarmonics, 10.0f, "60 Hz Hum*" },
        { 2, Param::FloorLeft + 4, -70.0f, "Clean*" }, // as a finished learning sets it
        { 3, Param::GateThresh, -30.0f, "Fast Gate*" },
    };
    for (const Change& c : changes)
    {
        // The floor value takes the path that isn't a user's edit, the others the edited one. Both
        // have to mark the name.
        if (c.param == Param::FloorLeft + 4)
            processor->setParamPlain (c.param, c.value);
        else
            processor->setParamPlainEdited (c.param, c.value);
        settle (ed);
        EXPECT_EQ (shown (c.section), c.name) << c.param;
    }

    // A section's own preset, then a change to it, then a whole-plug-in recall that leaves it matching nothing.
    ed.getSectionText (0).nextPreset(); // "50 Hz Hum"
    settle (ed);
    EXPECT_EQ (shown (0), "50 Hz Hum");
    processor->setParamPlainEdited (Param::HumHarmonics, 10.0f);
    settle (ed);
    EXPECT_EQ (shown (0), "50 Hz Hum*");
    // Bank B replaces the values of every section. The hum section's now match no preset, so its
    // name goes; the gate's match "Fast Gate" again, so the asterisk from the change to -30 goes
    // too.
    ed.getPresetMgr().SelectBankB();
    settle (ed);
    EXPECT_EQ (shown (0), "");
    EXPECT_EQ (shown (3), "Fast Gate");
}

// The gate's user preset G1 is current; a whole-plug-in preset whose gate values match no gate preset is chosen.
// The gate then shows no name and offers no Save, so nothing can write those values over G1.
TEST_F (SuiteEditorTest, AWholePlugInRecallLeavesTheSectionsUserPresetSafe)
{
    PlEditor& ed = open();
    SecPresetText& gate = ed.getSectionText (3);
    // Two different thresholds tell the presets apart later: -27 goes into the whole-plug-in
    // preset "W" and -33 into the gate's "G1".
    processor->setParamPlainEdited (Param::GateThresh, -27.0f);
    ASSERT_TRUE (ed.getMenuBar().saveBankAs ("W"));
    processor->setParamPlainEdited (Param::GateThresh, -33.0f);
    // `getSection` counts the whole plug-in as 0, so the gate is 4 here, although its text is
    // number 3 in `getSectionText`.
    ASSERT_TRUE (ed.getSection (4).SaveAsUserPreset ("G1")); // what the gate's Save As does with the name
    settle (ed);
    ASSERT_EQ (gate.getText(), "G1");

    // Menu ids run from 1 through the factory presets, and the user presets follow, so the first
    // user preset is `presetCount` + 1.
    ed.getMenuBar().presetMenuCallback (theProductInfo.presetCount + 1); // "W" in the menu's "User"
    settle (ed);
    // Makes sure the recall took place; otherwise the gate would still hold G1's own values and
    // the checks below would say nothing.
    ASSERT_EQ (plain (Param::GateThresh), -27.0f);
    EXPECT_EQ (gate.getText(), "");
    EXPECT_FALSE (isEnabled (gate.buildMenu(), SecPresetText::Save));
    // Passes the Save result directly, past the disabled menu item, so the handler itself has to
    // refuse it.
    gate.presetMenuResult (SecPresetText::Save); // chosen all the same
    pump();

    // Reads the presets back from disk, since a wrong Save would show there. The pointer closes
    // the file at the end of the test.
    std::unique_ptr<std::FILE, int (*) (std::FILE*)> file (
        std::fopen (getPresetsFile (theProductInfo.name).getFullPathName().toRawUTF8(), "r"), std::fclose);
    ASSERT_NE (file, nullptr);
    PresetList stored;
    std::string error;
    ASSERT_TRUE (PresetTextRead (file.get(), stored, error)) << error;
    // "W" and "G1", in the order they were saved.
    ASSERT_EQ (stored.size(), 2u);
    EXPECT_EQ (stored[1].name, "G1");
    EXPECT_EQ (stored[1].plug, "Purlane 6 Gate");
    // A section's preset stores its values from the section's first parameter on, hence the offset
    // from `GateMon`. A value of -27 here would mean that the recalled preset had been written
    // over G1.
    EXPECT_EQ (stored[1].values[Param::GateThresh - Param::GateMon], -33.0f);
}

// "Factory" and "User" stay enabled in the menu bar's and the sections' menus even when empty: a shown menu draws
// an empty "User" as it draws "Factory", and choosing it chooses nothing.
TEST_F (SuiteEditorTest, PresetMenusKeepTheirSubmenusEnabledWhenEmpty)
{
    PlEditor& ed = open();
    using Seen = std::vector<std::tuple<std::string, bool, int, int>>; // text, enabled, id, items
    // Collects just the items that open a submenu, in menu order, so the comparison covers their
    // order and number as well.
    const auto submenus = [] (const juce::PopupMenu& menu)
    {
        Seen seen;
        for (juce::PopupMenu::MenuItemIterator it (menu); it.next();)
            if (const auto& item = it.getItem(); item.subMenu != nullptr)
                seen.emplace_back (item.text.toStdString(), item.isEnabled, item.itemID, item.subMenu->getNumItems());
        return seen;
    };
    EXPECT_EQ (submenus (ed.getMenuBar().buildPresetMenu()),
               (Seen { { "Factory", true, 0, 3 }, { "User", true, 0, 0 } }));
    EXPECT_EQ (submenus (ed.getSectionText (3).buildMenu()),
               (Seen { { "Factory", true, 0, 4 }, { "User", true, 0, 0 } }));

    // The checks above need no window and have already run; only the drawing is skipped.
    if (!hasDisplay())
        GTEST_SKIP() << "drawing a menu needs a display";
    showOnScreen (ed);
    ed.getMenuBar().doPresetButton();
    juce::Component* menu = topMenu();
    ASSERT_NE (menu, nullptr);
    ASSERT_GE (menu->getNumChildComponents(), 2);
    const auto opacity = [] (juce::Component& item) // of the item's most opaque pixel: half for a greyed text
    {
        // The snapshot starts out transparent, so its alpha is that of the item's own drawing.
        const juce::Image drawn = item.createComponentSnapshot (item.getLocalBounds());
        float most = 0.0f;
        for (int y = 0; y < drawn.getHeight(); ++y)
            for (int x = 0; x < drawn.getWidth(); ++x)
                most = std::max (most, drawn.getPixelAt (x, y).getFloatAlpha());
        return most;
    };
    // The first two children are "Factory" and "User". Greyed text would peak near 0.5, well under
    // the limit of 0.9.
    EXPECT_GT (opacity (*menu->getChildComponent (0)), 0.9f);
    EXPECT_GT (opacity (*menu->getChildComponent (1)), 0.9f);
    // The menu is closed and its messages delivered while the editor is still there.
    juce::PopupMenu::dismissAllActiveMenus();
    pump();
}

TEST_F (SuiteEditorTest, TheHostHearsOfEveryNewDelayOnceAndOfNoOther)
{
    prepare (48000.0, 2);
    PlEditor& ed = open();
    // The helper is handed `pump` so that it can run the message loop itself between its steps.
    EXPECT_GT (latency_reports::checkLatencyReports (*processor, ed, [] { pump(); }), 0);
}

TEST_F (SuiteEditorTest, EntryFieldEditsAndCommitsThroughTheParameterText)
{
    PlEditor& ed = open();
    TsEditText& field = *ed.getEntry (0); // "Hum freq"
    // Empties the field first, so that the typed characters make up the whole text.
    field.setDisplayText ({});
    for (const char c : { '1', '2', '.' })
        field.keyPressed (juce::KeyPress (c, {}, static_cast<juce::juce_wchar> (c)));
    EXPECT_EQ (field.getText(), "12.");
    EXPECT_EQ (field.getCaret(), 3);
    field.keyPressed (juce::KeyPress (juce::KeyPress::backspaceKey));
    EXPECT_EQ (field.getText(), "12");
    // From the caret at 2, two presses select 0 to 2, the whole "12". The first 5 replaces the
    // selection and the second is appended, which gives "55".
    const juce::KeyPress shiftLeft (juce::KeyPress::leftKey, juce::ModifierKeys::shiftModifier, 0);
    field.keyPressed (shiftLeft);
    field.keyPressed (shiftLeft);
    EXPECT_EQ (field.getSelectionStart(), 0);
    EXPECT_EQ (field.getSelectionEnd(), 2);
    for (const char c : { '5', '5' })
        field.keyPressed (juce::KeyPress (c, {}, static_cast<juce::juce_wchar> (c)));
    EXPECT_EQ (field.getText(), "55");
    field.keyPressed (juce::KeyPress (juce::KeyPress::escapeKey)); // commits like Return
    EXPECT_NEAR (plain (Param::HumFreq), 55.0f, 0.01f);
    // After the commit the field shows the parameter's own formatting of the value instead of the
    // typed characters.
    EXPECT_EQ (field.getText(), processor->getHostParam (Param::HumFreq)->getTextForValue (norm (Param::HumFreq)));

    field.setDisplayText ("abc"); // unreadable: the field shows the value it gave
    field.commit();
    EXPECT_EQ (field.getText(), processor->getHostParam (Param::HumFreq)->getTextForValue (norm (Param::HumFreq)));
}

TEST_F (SuiteEditorTest, ShiftWheelMovesHumFreqByAHundredthAndHumWidthByATenth)
{
    PlEditor& ed = open();
    juce::MouseWheelDetails wheel {};
    wheel.deltaY = 0.5f;
    // Rows 0 and 1 are the hum frequency and the hum width.
    for (int row : { 0, 1 })
    {
        TsImageKnob& knob = *ed.getKnob (row);
        knob.setValue (0.5, juce::dontSendNotification);
        knob.mouseWheelMove (mouseAt (knob, { 5, 5 }), wheel);
        const double normal = knob.getValue() - 0.5;
        ASSERT_GT (normal, 0.0);
        // Back to the same starting point, without telling listeners, so both wheel moves are
        // measured from 0.5.
        knob.setValue (0.5, juce::dontSendNotification);
        knob.mouseWheelMove (mouseAt (knob, { 5, 5 }, juce::ModifierKeys::shiftModifier), wheel);
        const double fine = knob.getValue() - 0.5;
        // The tolerance scales with the normal step. If that were 0.05, row 0 would expect 0.0005
        // and row 1 0.005, both within 0.00005.
        EXPECT_NEAR (fine, normal / (row == 0 ? 100.0 : 10.0), normal * 1e-3) << row;
    }
}

TEST_F (SuiteEditorTest, MenusAndDialogsCloseWithTheEditorAndTouchNothingAfterwards)
{
    if (!hasDisplay())
        GTEST_SKIP() << "windows need a display";
    auto& desktop = juce::Desktop::getInstance();
    PlEditor& ed = open();
    pump();
    // Counted after a `pump`, so that windows belonging to the open editor are part of the
    // baseline.
    const int windowsBefore = desktop.getNumComponents();
    ed.getMenuBar().doAbout();
    ed.getMenuBar().presetMenuCallback (TsPluginMenuBar::SaveAs);
    ed.getMenuBar().doImport();
    ed.getMenuBar().doPresetButton();
    ed.getSectionText (0).mouseDown (mouseAt (ed.getSectionText (0), { 2, 2 }));
    pump();
    EXPECT_GE (desktop.getNumComponents(), windowsBefore + 4); // two dialogs, a file chooser and a menu
    // Destroys the editor while the dialogs, the chooser and the menu are still open.
    editor.reset();
    // The windows go asynchronously: a loaded machine may need longer than one pass of the message loop.
    for (int waited = 0; waited < 3000 && desktop.getNumComponents() > windowsBefore; waited += 50)
        pump (50);
    // Fewer than before is fine too, as the baseline was taken with the editor open.
    EXPECT_LE (desktop.getNumComponents(), windowsBefore);
    for (int i = 0; i < desktop.getNumComponents(); ++i)
    {
        auto* c = desktop.getComponent (i);
        EXPECT_EQ (dynamic_cast<juce::DialogWindow*> (c), nullptr) << c->getName();
    }
    // A modal component left behind would go on blocking input to other windows.
    EXPECT_EQ (juce::ModalComponentManager::getInstance()->getNumModalComponents(), 0);
}

TEST_F (SuiteEditorTest, SaveAsWithAnEmptyNameAddsNothing)
{
    PlEditor& ed = open();
    // Section 0 is the whole plug-in, the one `saveBankAs` adds its presets to.
    const int before = ed.getSection (0).GetNumUserPresets();
    EXPECT_FALSE (ed.getMenuBar().saveBankAs (""));
    EXPECT_EQ (ed.getSection (0).GetNumUserPresets(), before);
    EXPECT_TRUE (ed.getMenuBar().saveBankAs ("Tape hiss"));
    EXPECT_EQ (ed.getSection (0).GetNumUserPresets(), before + 1);
}

TEST_F (SuiteEditorTest, InterfaceScaleRescalesTheWholeProcess)
{
    PlEditor& ed = open();
    ed.setInterfaceScale (150);
    EXPECT_FLOAT_EQ (juce::Desktop::getInstance().getGlobalScaleFactor(), 1.5f);
    // The editor's width is in logical pixels, so it stays at 768 while the desktop's scale factor
    // does the enlarging.
    EXPECT_EQ (ed.getWidth(), 768);
    // The scale factor belongs to the whole process; left at 1.5 it would carry over into the
    // tests that run after this one.
    ed.setInterfaceScale (100);
    EXPECT_FLOAT_EQ (juce::Desktop::getInstance().getGlobalScaleFactor(), 1.0f);
}

TEST_F (SuiteEditorTest, ASpectrumOfAnotherFormatIsNeverCopied)
{
    prepare (44100.0, 1);
    // Remembers the mono format, playing the part of a view that sized its buffers before the
    // effect was re-created.
    SpectDataInfo before;
    processor->dispatch (Request::DenoiseSpectInfo, 0, 0, &before, nullptr);
    ASSERT_GT (before.fftSize, 0);
    prepare (192000.0, 2); // a re-created effect with larger spectra
    processor->setParamNormEdited (Param::NoiseModule, 1.0f);
    process (0.5, [] (int i, int) { return 0.1f * std::sin (0.01f * static_cast<float> (i)); });

    // One float more than the old format needs, all set to 7, so that a write anywhere in the
    // buffer or one past its bins shows up.
    std::vector<float> small (static_cast<std::size_t> (before.bins()) + 1, 7.0f);
    float* channels[] = { small.data() };
    // The caller names the format its buffers were made for: one channel and the old bin count.
    // The effect now has another, so the read must fail before it copies anything.
    EXPECT_FALSE (readSpectrumOfFormat (*processor, Request::DenoiseSpectInfo, Request::DenoiseInputSpect, channels, 1,
                                        before.bins()));
    for (float v : small)
        ASSERT_EQ (v, 7.0f);

    SpectDataInfo now;
    processor->dispatch (Request::DenoiseSpectInfo, 0, 0, &now, nullptr);
    // If the two formats were equal, the refusal above would have had a different cause.
    ASSERT_NE (now, before);
    // Buffers of exactly the current format, one per channel; the same request must now succeed,
    // which shows that the format alone decided the refusal.
    std::vector<std::vector<float>> right (static_cast<std::size_t> (now.channels),
                                           std::vector<float> (static_cast<std::size_t> (now.bins())));
    std::vector<float*> pointers;
    for (auto& r : right)
        pointers.push_back (r.data());
    EXPECT_TRUE (readSpectrumOfFormat (*processor, Request::DenoiseSpectInfo, Request::DenoiseInputSpect,
                                       pointers.data(), now.channels, now.bins()));
}
