// The strip along the top of every editor: bypass, undo, copy, the A/B banks, the whole plug-in's presets and the
// tools menu. Its timer also keeps every section's name and modified mark up to date. Every product uses the same
// layout table. Menus and dialogs are shown through the editor's ModalOwner and close with it. Message thread only.
#pragma once

#include "gui/look/TsImageStrip.h"
#include "gui/widgets/TsImageButton.h"
#include "gui/widgets/TsStaticText.h"

#include <juce_gui_basics/juce_gui_basics.h>

class TsEditor;
class TsImageFont;
class TsPluginPresetMgr;
class TsProcessor;

class TsPluginMenuBar : public juce::Component, public juce::Button::Listener, private juce::Timer
{
public:
    /// Menu ids of the preset menu beyond the presets themselves.
    enum MenuId
    {
        SaveAs = 1000,
        Save,
        Import,
        Export,
        UserPresetMgr
    };

    enum ToolsId
    {
        About = 1,
        OpenManual,
        Preferences
    };

    /// All three outlive the bar.
    TsPluginMenuBar (TsPluginPresetMgr&, TsEditor&, const TsImageFont&);
    ~TsPluginMenuBar() override;

    /// Shows the bypass button as on or off, without acting on it.
    void setBypassState (bool on);

    void resized() override;
    void buttonClicked (juce::Button*) override;

    TsImageButton& getButton (int item) { return *buttons[item]; }
    TsStaticText& getNameText() { return nameText; }

    /// The preset menu as it would be shown now.
    juce::PopupMenu buildPresetMenu() const;
    void presetMenuCallback (int result);
    void toolsMenuCallback (int result);

    /// Saves the active bank under the name as a new user preset; an empty name adds nothing.
    bool saveBankAs (const std::string& name);

    void doImport();
    void doExport();

    void doBypassButton();
    void doUndoButton();
    void doCopyButton();
    void doBankAButton();
    void doBankBButton();
    void doLeftArrowButton();
    void doRightArrowButton();
    void doPresetButton();
    void doToolsButton();
    void doAbout();
    void doOpenManual();
    void doPrefs (bool showLogging);

    /// The name text and sections follow the preset model; the timer calls it.
    void refresh();

private:
    void timerCallback() override { refresh(); }

    TsPluginPresetMgr& presetMgr;
    TsEditor& editor;
    TsProcessor& processor;
    juce::OwnedArray<TsImageStrip> strips; // by layout row; the name field's stays empty
    TsStaticText nameText;
    juce::OwnedArray<TsImageButton> buttons; // by layout row; null for the name field
};
