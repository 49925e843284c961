#include "gui/PresetMenu.h"

#include "framework/presets/TsPresetMgr.h"

namespace
{
/// The menu's own submenu call greys a submenu without items; these stay as enabled as their menu.
void addEnabledSubMenu (juce::PopupMenu& menu, const juce::String& name, juce::PopupMenu subMenu)
{
    juce::PopupMenu::Item item (name);
    item.itemID = 0; // not an item to choose: a click on an empty one leaves the menu open
    item.isEnabled = true;
    item.subMenu = std::make_unique<juce::PopupMenu> (std::move (subMenu));
    menu.addItem (std::move (item));
}

/// `names` with ids from `firstId` + 1, as many as fit below `limit`.
juce::PopupMenu namesMenu (const std::vector<std::string>& names, int firstId, int ticked, int limit)
{
    juce::PopupMenu menu;
    for (int i = 0; i < static_cast<int> (names.size()) && firstId + i + 1 < limit; ++i)
        menu.addItem (firstId + i + 1, juce::String::fromUTF8 (names[static_cast<std::size_t> (i)].c_str()), true,
                      firstId + i == ticked);
    return menu;
}
} // namespace

juce::PopupMenu presetListMenu (const TsPresetMgr& section, int firstCommandId)
{
    const int ticked = section.IsModified() ? -1 : section.GetCurIndex();
    juce::PopupMenu menu;
    addEnabledSubMenu (menu, "Factory", namesMenu (section.GetFactoryPresetNames(), 0, ticked, firstCommandId));
    addEnabledSubMenu (
        menu, "User", namesMenu (section.GetUserPresetNames(), section.GetNumFactoryPresets(), ticked, firstCommandId));
    return menu;
}
