// The Save As dialog and the preset manager window, worked as a user works them: buttons, the list, Return and
// Escape. Needs a display.
#include "gui/ModalOwner.h"
#include "gui/dialogs/Dialogs.h"
#include "tests/support/Components.h"

#include <gtest/gtest.h>

#include <optional>

namespace
{
// Runs the message loop for 40 ms. A triggered click and whatever it sets off arrive as messages,
// and the tests hold the message thread themselves, so nothing of this happens until a step pumps.
void pump()
{
    juce::MessageManager::getInstance()->runDispatchLoopUntil (40);
}

// A window that is hidden counts as absent, so nullptr serves the tests as proof that a dialog has
// closed.
juce::Component* window (const juce::String& title)
{
    auto& desktop = juce::Desktop::getInstance();
    for (int i = desktop.getNumComponents(); --i >= 0;)
        if (desktop.getComponent (i)->getName() == title && desktop.getComponent (i)->isVisible())
            return desktop.getComponent (i);
    return nullptr;
}

// Passes a missing window on as a missing child, so that the caller's one null check covers both.
juce::Component* child (juce::Component* parent, const juce::String& id)
{
    return parent != nullptr ? findById (*parent, id) : nullptr;
}

// ASSERT_NE leaves only this helper, not the test that called it: the failure is recorded and the
// test goes on with its next step.
void click (const juce::String& title, const juce::String& id)
{
    auto* button = dynamic_cast<juce::Button*> (child (window (title), id));
    ASSERT_NE (button, nullptr) << id;
    // triggerClick only posts the click, so the button's action runs inside the pump that follows.
    button->triggerClick();
    pump();
}

// Hands the key straight to the component, so the result does not depend on which window the
// desktop has given the focus. A key the component ignores is not passed on to its parents, as it
// would be for real typing.
void press (const juce::String& title, const juce::String& id, const juce::KeyPress& key)
{
    juce::Component* target = child (window (title), id);
    ASSERT_NE (target, nullptr) << id;
    target->keyPressed (key);
    pump();
}

juce::ListBox& list()
{
    auto* box = dynamic_cast<juce::ListBox*> (child (window ("Preset Manager"), "PresetListEditor"));
    EXPECT_NE (box, nullptr);
    return *box;
}

// The reference is good only while that dialog is open, so the tests fetch the field anew for each
// use.
juce::TextEditor& nameField (const juce::String& title)
{
    auto* field = dynamic_cast<juce::TextEditor*> (child (window (title), "presetName"));
    EXPECT_NE (field, nullptr);
    return *field;
}

// Three records that differ in name alone, so that the order of names is enough to tell what the
// manager did.
PresetList abc()
{
    PresetList presets;
    for (const char* name : { "A", "B", "C" })
        presets.push_back (PresetRecordCreate (name, "Purlane 6 Gate", 609, 9));
    return presets;
}

std::vector<std::string> names (const PresetList& presets)
{
    std::vector<std::string> all;
    for (const PresetRecord& preset : presets)
        all.push_back (preset.name);
    return all;
}

struct PresetDialogs : ::testing::Test
{
    // Runs even when an ASSERT has ended the test early, so no window is left for the next test to
    // find by its title. The pump lets pending messages run while the owner still exists.
    ~PresetDialogs() override
    {
        modals.closeAll();
        pump();
    }

    ModalOwner modals;
};
} // namespace

TEST_F (PresetDialogs, SaveAsHandsBackTheNameOnOkOrReturnOnly)
{
    // Empty means that the callback has not run, which an empty string could not tell from an
    // empty name.
    std::optional<std::string> got;
    runSaveAsDialog (modals, "", [&] (const std::string& name) { got = name; });
    pump();
    ASSERT_NE (window ("Save As"), nullptr);
    nameField ("Save As").setText (juce::String::fromUTF8 ("Hiss \xc3\xa9"), false);
    click ("Save As", "OK");
    EXPECT_EQ (got, "Hiss \xc3\xa9");
    EXPECT_EQ (window ("Save As"), nullptr) << "the dialog is gone";

    // Cleared before the next dialog, or the name from the OK step would still be there if Return
    // did nothing.
    got.reset();
    runSaveAsDialog (modals, "", [&] (const std::string& name) { got = name; });
    pump();
    nameField ("Save As").setText ("Typed", false);
    press ("Save As", "presetName", juce::KeyPress (juce::KeyPress::returnKey));
    EXPECT_EQ (got, "Typed");

    got.reset();
    runSaveAsDialog (modals, "", [&] (const std::string& name) { got = name; });
    pump();
    nameField ("Save As").setText ("Dropped", false);
    click ("Save As", "cancelButton");
    EXPECT_FALSE (got.has_value());

    // Escape reaches the name field, which has the focus, and cancels as the close button does.
    runSaveAsDialog (modals, "", [&] (const std::string& name) { got = name; });
    pump();
    // No reset is needed before this round, since the cancelled one has just been shown to leave
    // it empty.
    nameField ("Save As").setText ("Escaped", false);
    press ("Save As", "presetName", juce::KeyPress (juce::KeyPress::escapeKey));
    EXPECT_EQ (window ("Save As"), nullptr);
    EXPECT_FALSE (got.has_value());
}

TEST_F (PresetDialogs, TheManagerMovesDeletesAndRenames)
{
    // The list goes from A B C to B A C by the move up, then Bee A C by the rename, then Bee A by
    // the delete. Each step picks its row by the order the step before has left.
    std::optional<PresetList> got;
    runPresetMgrWindow (modals, abc(), [&] (PresetList presets) { got = std::move (presets); });
    pump();
    ASSERT_NE (window ("Preset Manager"), nullptr);

    list().selectRow (1);
    click ("Preset Manager", "upButton");
    EXPECT_EQ (list().getSelectedRow(), 0) << "B moved up and is still selected";
    list().selectRow (2);
    click ("Preset Manager", "downButton"); // C is last: nothing

    list().selectRow (0);
    click ("Preset Manager", "renameButton");
    ASSERT_NE (window ("Rename"), nullptr);
    EXPECT_EQ (nameField ("Rename").getText(), "B");
    EXPECT_EQ (nameField ("Rename").getHighlightedText(), "B") << "the name is selected, ready to be typed over";
    nameField ("Rename").setText ("Bee", false);
    press ("Rename", "presetName", juce::KeyPress (juce::KeyPress::returnKey));
    EXPECT_EQ (window ("Rename"), nullptr);

    // Row 1 is A by now. Its name in the final list shows that Escape dropped the typed text.
    list().selectRow (1);
    click ("Preset Manager", "renameButton");
    nameField ("Rename").setText ("not kept", false);
    press ("Rename", "presetName", juce::KeyPress (juce::KeyPress::escapeKey));
    EXPECT_EQ (window ("Rename"), nullptr);

    list().selectRow (2);
    click ("Preset Manager", "deleteButton");
    EXPECT_EQ (list().getSelectedRow(), 1) << "the new last row is selected";

    click ("Preset Manager", "okButton");
    ASSERT_TRUE (got.has_value());
    EXPECT_EQ (names (*got), (std::vector<std::string> { "Bee", "A" }));
    EXPECT_EQ (window ("Preset Manager"), nullptr);
}

TEST_F (PresetDialogs, CancelledManagerChangesNothing)
{
    // A row is deleted before the cancel, so there is a real change that must not be handed back.
    bool called = false;
    runPresetMgrWindow (modals, abc(), [&] (PresetList) { called = true; });
    pump();
    list().selectRow (0);
    click ("Preset Manager", "deleteButton");
    click ("Preset Manager", "cancelButton");
    EXPECT_FALSE (called);

    runPresetMgrWindow (modals, abc(), [&] (PresetList) { called = true; });
    pump();
    modals.closeAll(); // the editor closes with the window open
    pump();
    EXPECT_FALSE (called);
    EXPECT_EQ (window ("Preset Manager"), nullptr);
}

int main (int argc, char** argv)
{
    // Must come before the first window and outlive RUN_ALL_TESTS, as it sets up JUCE's message
    // manager and shuts it down at the end of main.
    juce::ScopedJuceInitialiser_GUI juce;
    ::testing::InitGoogleTest (&argc, argv);
    return RUN_ALL_TESTS();
}
