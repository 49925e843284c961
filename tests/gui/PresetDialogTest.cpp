// A user preset saved in one instance, found in a second one, renamed and deleted there through the preset
// manager window; the first instance follows each change.
#include "SuiteEditorFixture.h"
#include "tests/support/Components.h"

namespace
{
void click (juce::Component& dialog, const char* id)
{
    auto* button = dynamic_cast<juce::Button*> (findById (dialog, id));
    ASSERT_NE (button, nullptr) << id;
    button->triggerClick();
}
} // namespace

TEST_F (SuiteEditorTest, SavedPresetIsRenamedAndDeletedFromASecondInstance)
{
    if (!hasDisplay())
        GTEST_SKIP() << "windows need a display";
    PlEditor& first = open();
    std::unique_ptr<PlProcessor> otherProcessor (static_cast<PlProcessor*> (createPluginFilter()));
    auto second = std::make_unique<PlEditor> (*otherProcessor);

    // Save As in the first: an empty name is refused, a real one reaches the second instance
    first.getMenuBar().presetMenuCallback (TsPluginMenuBar::SaveAs);
    pump();
    juce::Component* saveAs = topDialog ("Save As");
    ASSERT_NE (saveAs, nullptr);
    click (*saveAs, "OK");
    pump();
    EXPECT_EQ (first.getSection (0).GetNumUserPresets(), 0);
    first.getMenuBar().presetMenuCallback (TsPluginMenuBar::SaveAs);
    pump();
    saveAs = topDialog ("Save As");
    ASSERT_NE (saveAs, nullptr);
    static_cast<juce::TextEditor*> (findById (*saveAs, "presetName"))->setText ("Tape hiss");
    click (*saveAs, "OK");
    pump (100);
    ASSERT_EQ (second->getSection (0).GetUserPresetNames(), std::vector<std::string> { "Tape hiss" });

    // Rename it in the second instance's preset manager
    second->getMenuBar().presetMenuCallback (TsPluginMenuBar::UserPresetMgr);
    pump();
    juce::Component* manager = topDialog ("Preset Manager");
    ASSERT_NE (manager, nullptr);
    auto* list = dynamic_cast<juce::ListBox*> (findById (*manager, "PresetListEditor"));
    ASSERT_NE (list, nullptr);
    list->selectRow (0);
    click (*manager, "renameButton");
    pump();
    juce::Component* rename = topDialog ("Rename");
    ASSERT_NE (rename, nullptr);
    static_cast<juce::TextEditor*> (findById (*rename, "presetName"))->setText ("Tape hiss, light");
    click (*rename, "OK");
    pump();
    click (*manager, "okButton");
    pump (100);
    EXPECT_EQ (second->getSection (0).GetUserPresetNames(), std::vector<std::string> { "Tape hiss, light" });
    EXPECT_EQ (first.getSection (0).GetUserPresetNames(), std::vector<std::string> { "Tape hiss, light" });

    // Delete it; Cancel after a delete keeps the list as it was
    second->getMenuBar().presetMenuCallback (TsPluginMenuBar::UserPresetMgr);
    pump();
    manager = topDialog ("Preset Manager");
    ASSERT_NE (manager, nullptr);
    list = dynamic_cast<juce::ListBox*> (findById (*manager, "PresetListEditor"));
    list->selectRow (0);
    click (*manager, "deleteButton");
    click (*manager, "cancelButton");
    pump (100);
    EXPECT_EQ (second->getSection (0).GetNumUserPresets(), 1);
    second->getMenuBar().presetMenuCallback (TsPluginMenuBar::UserPresetMgr);
    pump();
    manager = topDialog ("Preset Manager");
    ASSERT_NE (manager, nullptr);
    dynamic_cast<juce::ListBox*> (findById (*manager, "PresetListEditor"))->selectRow (0);
    click (*manager, "deleteButton");
    click (*manager, "okButton");
    pump (100);
    EXPECT_EQ (second->getSection (0).GetNumUserPresets(), 0);
    EXPECT_EQ (first.getSection (0).GetNumUserPresets(), 0);

    second.reset();
    pump();
    otherProcessor.reset();
}
