// The part that every preset menu starts with, in the menu bar and in the section texts: a section's factory and
// user presets in the "Factory" and "User" submenus. Message thread only.
#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

class TsPresetMgr;

/// The two submenus: the factory presets with ids 1 .. F, the user presets after them, below `firstCommandId`
/// (the menu's own items); the current preset is ticked unless the values were changed from it. Both submenus
/// stay enabled when they are empty: an empty one opens nothing.
juce::PopupMenu presetListMenu (const TsPresetMgr&, int firstCommandId);
