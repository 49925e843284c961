// The name of a module section's current preset. A click opens the section's preset menu. Message thread only.
#pragma once

#include "gui/widgets/TsStaticText.h"

class ModalOwner;
class TsPresetMgr;

class SecPresetText : public TsStaticText
{
public:
    SecPresetText (TsPresetMgr& section, const TsImageFont&, ModalOwner&);

    void nextPreset();
    void prevPreset();

    /// Shows the section's current name; the editor's poll calls it.
    void updateText();

    /// Menu ids beyond the presets themselves.
    enum MenuId
    {
        SaveAs = 1000,
        Save,
        UserPresetMgr
    };

    /// The section's preset menu as it would be shown now.
    juce::PopupMenu buildMenu() const;

    /// What the menu's choice does; 0 (dismissed) does nothing.
    void presetMenuResult (int result);

    void mouseDown (const juce::MouseEvent&) override;

private:
    TsPresetMgr& section;
    ModalOwner& modals;
};
