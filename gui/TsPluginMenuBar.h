// The strip along the top of every editor: bypass, undo, copy, the A/B banks, the whole plug-in's presets and the
// tools menu. Its timer also keeps every section's name and modified mark up to date. Message thread only.
#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

class TsEditor;
class TsImageFont;
class TsPluginPresetMgr;

class TsPluginMenuBar : public juce::Component
{
public:
    /// All three outlive the bar. Menus and dialogs are shown through the editor's getModalOwner().
    TsPluginMenuBar (TsPluginPresetMgr&, TsEditor&, const TsImageFont&);
    ~TsPluginMenuBar() override;

    /// Shows the bypass button as on or off, without acting on it.
    void setBypassState (bool on);
};
