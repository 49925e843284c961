// A dialog opened from a dialog, as a new user meets it: the gate section's preset menu saves "G1", its preset
// manager opens, and Rename opens from there with a click. Under each window manager the display itself must show
// Rename above the manager with the keyboard focus, keep it so through a click on the manager without restacking
// the two, and let the typing through to the name field.
#include "../SuiteEditorFixture.h"
#include "PrivateDisplay.h"

#include "gui/SecPresetText.h"
#include "tests/support/CommittedSkin.h"
#include "tests/support/Components.h"

#include <chrono>
#include <utility>

namespace
{
struct Openbox
{
    static constexpr const char* name = "openbox";
    static inline const std::vector<std::string> command { "openbox", "--sm-disable" };
};

/// Under it the two windows once raised each other hundreds of times a second.
struct Metacity
{
    static constexpr const char* name = "metacity";
    static inline const std::vector<std::string> command { "metacity", "--sm-disable", "--no-composite" };
};

/// It keeps its settings behind a message bus.
struct Xfwm4
{
    static constexpr const char* name = "xfwm4";
    static inline const std::vector<std::string> command { "dbus-run-session", "xfwm4", "--compositor=off",
                                                           "--sm-client-disable" };
};

struct Icewm
{
    static constexpr const char* name = "icewm";
    static inline const std::vector<std::string> command { "icewm" };
};

struct WindowManagerName
{
    template <typename T>
    static std::string GetName (int)
    {
        return T::name;
    }
};

Window nativeWindow (juce::Component& c)
{
    auto* peer = c.getPeer();
    return peer != nullptr ? static_cast<Window> (reinterpret_cast<juce::pointer_sized_uint> (peer->getNativeHandle()))
                           : 0;
}
} // namespace

/// The display comes first, so that the framework finds it when the fixture starts it.
template <typename WindowManager>
class NestedDialogTest : private PrivateDisplay, public SuiteEditorTest
{
protected:
    NestedDialogTest() : PrivateDisplay (WindowManager::command) {}

    PrivateDisplay& screen() { return *this; }

    /// Pumps the message loop until `done` holds, for three seconds at most however slow the loop is.
    bool pumpUntil (const std::function<bool()>& done)
    {
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds (3);
        while (!done() && std::chrono::steady_clock::now() < end)
            pump (10);
        return done();
    }

    /// Runs xdotool on this display while the message loop goes on.
    bool xdotool (juce::StringArray args)
    {
        args.insert (0, "xdotool");
        juce::ChildProcess p;
        if (!p.start (args))
            return false;
        pumpUntil ([&p] { return !p.isRunning(); });
        pump (100);
        return !p.isRunning() && p.getExitCode() == 0;
    }

    bool clickAt (juce::Point<int> p)
    {
        return xdotool ({ "mousemove", juce::String (p.x), juce::String (p.y), "click", "1" });
    }

    /// The dialog of this title once the server shows it and the window manager has placed it; null if it does
    /// not come.
    juce::Component* shownDialog (const juce::String& title)
    {
        juce::Component* found = nullptr;
        const bool shown = pumpUntil (
            [&]
            {
                found = topDialog (title);
                return found != nullptr && nativeWindow (*found) != 0 && screen().isShown (nativeWindow (*found));
            });
        pump (200);
        return shown ? found : nullptr;
    }

    /// Whether `dialog` is above `below` and holds the keyboard, once the window manager has had time to settle.
    bool onTopWithTheKeyboard (juce::Component& dialog, juce::Component& below)
    {
        auto holds = [&]
        {
            return screen().isAbove (nativeWindow (dialog), nativeWindow (below)) &&
                   screen().holdsFocus (nativeWindow (dialog));
        };
        pumpUntil (holds);
        pump (300);
        return holds();
    }
};

using WindowManagers = ::testing::Types<Openbox, Metacity, Xfwm4, Icewm>;
TYPED_TEST_SUITE (NestedDialogTest, WindowManagers, WindowManagerName);

TYPED_TEST (NestedDialogTest, RenameFromThePresetManagerComesUpAboveItWithTheKeyboard)
{
    ASSERT_TRUE (this->screen().ready()) << "needs Xvfb and " << TypeParam::name;
    const CommittedSkin skin;
    PlEditor& ed = this->open();
    ed.setTopLeftPosition (40, 40);
    this->showOnScreen (ed);
    this->pump (300);
    SecPresetText& gate = ed.getSectionText (3);
    TsPresetMgr& section = ed.getSection (4); // 0 is the whole plug-in's

    // Save As, with no other dialog open
    gate.presetMenuResult (SecPresetText::SaveAs);
    juce::Component* saveAs = this->shownDialog ("Save As");
    ASSERT_NE (saveAs, nullptr);
    EXPECT_TRUE (this->onTopWithTheKeyboard (*saveAs, ed));
    ASSERT_TRUE (this->xdotool ({ "type", "G1" }));
    ASSERT_TRUE (this->xdotool ({ "key", "Return" }));
    ASSERT_TRUE (this->pumpUntil ([&] { return section.GetNumUserPresets() == 1; }));

    // The manager, and Rename from it
    gate.presetMenuResult (SecPresetText::UserPresetMgr);
    juce::Component* manager = this->shownDialog ("Preset Manager");
    ASSERT_NE (manager, nullptr);
    dynamic_cast<juce::ListBox*> (findById (*manager, "PresetListEditor"))->selectRow (0);
    ASSERT_TRUE (this->clickAt (findById (*manager, "renameButton")->getScreenBounds().getCentre()));
    juce::Component* rename = this->shownDialog ("Rename");
    ASSERT_NE (rename, nullptr);
    EXPECT_TRUE (this->onTopWithTheKeyboard (*rename, *manager));
    const int settled = this->screen().countRestacks (1.0, [this] (int msec) { this->pump (msec); });
    ASSERT_LE (settled, 1) << "stacking changes in a second with both open";

    // A click on the manager's title bar, outside Rename, while the stacking changes are counted
    const auto onManager = manager->getScreenBounds().getTopLeft() + juce::Point<int> (20, 10);
    bool clicked = false, clickWorked = false;
    const int withClick = this->screen().countRestacks (1.0,
                                                        [&] (int msec)
                                                        {
                                                            if (!std::exchange (clicked, true))
                                                                clickWorked = this->clickAt (onManager);
                                                            this->pump (msec);
                                                        });
    EXPECT_TRUE (clickWorked);
    ASSERT_LE (withClick, 1) << "stacking changes in the second of a click on the manager";
    EXPECT_TRUE (this->onTopWithTheKeyboard (*rename, *manager));

    // The typing reaches the name field, in which the old name is selected; OK in the manager keeps the new one
    ASSERT_TRUE (this->xdotool ({ "type", "G1 light" }));
    ASSERT_TRUE (this->xdotool ({ "key", "Return" }));
    ASSERT_TRUE (this->pumpUntil ([] { return topDialog ("Rename") == nullptr; }));
    dynamic_cast<juce::Button*> (findById (*manager, "okButton"))->triggerClick();
    this->pump (200);
    EXPECT_EQ (section.GetUserPresetNames(), std::vector<std::string> { "G1 light" });
}
