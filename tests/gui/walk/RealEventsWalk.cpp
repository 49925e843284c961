// A short walk through the suite editor with real mouse and key events from the window system (xdotool), as a
// new user would take it on the committed skin: drag a knob and undo it, type a value, switch views, drag a
// band-limit handle, the gate threshold and a point of the noise floor, bypass, step the presets, open About from
// the Tools menu, A/B.
#include "../SuiteEditorFixture.h"

#include "dsp/Param.h"
#include "gui/views/DenoiseView.h"
#include "plugs/PL6/PlEditorLayout.h"
#include "tests/support/CommittedSkin.h"
#include "tests/support/Components.h"

namespace L = PlLayout;

namespace
{
bool xdotool (const juce::String& args)
{
    juce::ChildProcess p;
    return p.start ("xdotool " + args) && p.waitForProcessToFinish (5000) && p.getExitCode() == 0;
}

bool canWalk()
{
    return hasDisplay() && xdotool ("version");
}
} // namespace

TEST_F (SuiteEditorTest, WalkWithRealMouseAndKeys)
{
    if (!canWalk())
        GTEST_SKIP() << "needs a display and xdotool";
    prepare (48000.0, 2);
    const CommittedSkin skin;
    PlEditor& ed = open();
    ed.setTopLeftPosition (40, 40);
    ed.addToDesktop (0);
    ed.setVisible (true);
    ed.toFront (true);
    pump (500);
    const auto origin = ed.getScreenPosition();
    auto at = [&] (int x, int y) { return juce::String (origin.x + x) + " " + juce::String (origin.y + y); };
    auto mouse = [&] (const juce::String& args)
    {
        ASSERT_TRUE (xdotool (args));
        pump (150);
    };

    // Drag "Hum width" up by 50 pixels: a fifth of the range. Undo takes it back.
    const auto& width = L::knobs[1].bounds;
    const float before = norm (Param::HumWidth);
    mouse ("mousemove " + at (width.x + 22, width.y + 18) + " mousedown 1");
    for (int dy = 10; dy <= 50; dy += 10)
        mouse ("mousemove " + at (width.x + 22, width.y + 18 - dy));
    mouse ("mouseup 1");
    EXPECT_NEAR (norm (Param::HumWidth), std::min (1.0f, before + 0.2f), 0.02f);
    const auto& undo = Layout::menuBar[Layout::MenuBarItem::Undo].bounds;
    mouse ("mousemove " + at (undo.x + undo.w / 2, undo.y + undo.h / 2) + " click 1");
    EXPECT_NEAR (norm (Param::HumWidth), before, 1e-4f);

    // Type a value into the "Hum freq" field
    const auto& freq = L::knobs[0].bounds;
    mouse ("mousemove " + at (freq.x + 22, freq.y + 36 + 7) + " click --repeat 2 --delay 80 1");
    mouse ("type 55");
    mouse ("key Return");
    EXPECT_NEAR (plain (Param::HumFreq), 55.0f, 0.01f);

    // The view tab: the second quarter is the click view
    mouse ("mousemove " + at (L::viewTabBounds.x + L::viewTabBounds.w * 3 / 8, L::viewTabBounds.y + 6) + " click 1");
    EXPECT_EQ (ed.getCurrentView(), L::View::Click);

    // Drag the high-pass handle of the hum view 40 pixels to the left
    ed.selectView (L::View::Hum);
    mouse ("mousemove " + at (L::buttons[4].bounds.x + 20, L::buttons[4].bounds.y + 16) + " click 1"); // HI CUT on
    ASSERT_EQ (plain (Param::BwHiEnable), 1.0f);
    const float hiBefore = norm (Param::BwHiFreq);
    const int hx = L::viewBounds.x + L::plotArea.x + juce::roundToInt (L::plotArea.w * hiBefore);
    const int hy = L::viewBounds.y + L::plotArea.y + L::plotArea.h / 2;
    mouse ("mousemove " + at (hx, hy) + " mousedown 1");
    for (int dx = 10; dx <= 40; dx += 10)
        mouse ("mousemove " + at (hx - dx, hy));
    mouse ("mouseup 1");
    EXPECT_NEAR (norm (Param::BwHiFreq), hiBefore - 40.0f / L::plotArea.w, 0.01f);

    // Drag the gate threshold's thumb 20 pixels up
    TsMeterSlider& thresh = ed.getThresholdSlider();
    const auto thumb = thresh.thumbBounds().getCentre() + thresh.getPosition();
    const float threshBefore = norm (Param::GateThresh);
    const int travel = thresh.getHeight() - thresh.thumbBounds().getHeight();
    mouse ("mousemove " + at (thumb.x, thumb.y) + " mousedown 1");
    for (int dy = 5; dy <= 20; dy += 5)
        mouse ("mousemove " + at (thumb.x, thumb.y - dy));
    mouse ("mouseup 1");
    EXPECT_NEAR (norm (Param::GateThresh), threshBefore + 20.0f / static_cast<float> (travel), 0.01f);

    // The noise view's FLOOR page: drag the first point of the left floor up from the bottom
    mouse ("mousemove " + at (L::buttons[16].bounds.x + 20, L::buttons[16].bounds.y + 16) + " click 1"); // DISPLAY
    EXPECT_EQ (ed.getCurrentView(), L::View::Noise);
    mouse ("mousemove " + at (L::buttons[19].bounds.x + 20, L::buttons[19].bounds.y + 16) + " click 1"); // FLOOR
    EXPECT_EQ (ed.getDenoiseView().getPage(), 1);
    const auto lane = ed.getDenoiseView().getLane (1) + ed.getDenoiseView().getPosition(); // stereo: upper lane
    mouse ("mousemove " + at (lane.getX() + 1, lane.getBottom() - 2) + " mousedown 1");
    for (int dy = 10; dy <= 40; dy += 10)
        mouse ("mousemove " + at (lane.getX() + 1, lane.getBottom() - 2 - dy));
    mouse ("mouseup 1");
    EXPECT_GT (plain (Param::FloorLeft), -80.0f);
    EXPECT_LT (plain (Param::FloorLeft), -20.0f);
    EXPECT_EQ (plain (Param::FloorRight), -160.0f);

    // Bypass on, the next whole-plug-in preset, bank B
    const auto centre = [&] (int item)
    {
        const auto& r = Layout::menuBar[item].bounds;
        return at (r.x + r.w / 2, r.y + r.h / 2);
    };
    mouse ("mousemove " + centre (Layout::MenuBarItem::Bypass) + " click 1");
    EXPECT_EQ (plain (Param::Enable), 0.0f);
    mouse ("mousemove " + centre (Layout::MenuBarItem::Bypass) + " click 1");
    EXPECT_EQ (plain (Param::Enable), 1.0f);
    mouse ("mousemove " + centre (Layout::MenuBarItem::Next) + " click 1");
    EXPECT_EQ (ed.getSection (0).GetCurIndex(), 1);
    // Tools, then its first item: the About box, which Return closes
    const auto& tools = Layout::menuBar[Layout::MenuBarItem::Tools].bounds;
    mouse ("mousemove " + centre (Layout::MenuBarItem::Tools) + " click 1");
    pump (500);
    mouse ("mousemove " + at (tools.x + 49, tools.y + tools.h + 8) + " click 1");
    pump (500);
    auto& desktop = juce::Desktop::getInstance();
    juce::Component* about = nullptr;
    for (int i = 0; i < desktop.getNumComponents(); ++i)
        if (desktop.getComponent (i)->getName() == "About")
            about = desktop.getComponent (i);
    ASSERT_NE (about, nullptr);
    mouse ("key Return");
    pump (300);
    for (int i = 0; i < desktop.getNumComponents(); ++i)
        EXPECT_NE (desktop.getComponent (i)->getName(), "About");

    mouse ("mousemove " + centre (Layout::MenuBarItem::BankB) + " click 1");
    EXPECT_EQ (ed.getPresetMgr().GetActiveBank(), TsPluginPresetMgr::bankB);
    EXPECT_TRUE (ed.getMenuBar().getButton (Layout::MenuBarItem::BankB).getToggleState());
    EXPECT_FALSE (ed.getMenuBar().getButton (Layout::MenuBarItem::BankA).getToggleState());
}
