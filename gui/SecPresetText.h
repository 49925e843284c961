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

    void mouseDown (const juce::MouseEvent&) override;

private:
    TsPresetMgr& section;
    ModalOwner& modals;
};
