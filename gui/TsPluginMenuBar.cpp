/*
 * Builds the strip of buttons and the preset name from one layout table and turns clicks into
 * calls on the preset manager, the editor or the processor. Buttons, image strips and layout rows
 * share the same item index, so a click is routed by the button's position in its array. Bypass,
 * undo, copy, bank and arrow clicks act at once, while the preset and tools buttons open a menu
 * whose result arrives in a callback. Those callbacks hold safe pointers, since the bar or editor
 * may be gone by the time they run.
 */
#include "gui/TsPluginMenuBar.h"

#include "framework/TsProcessor.h"
#include "framework/TsProductInfo.h"
#include "framework/presets/TsPluginPresetMgr.h"
#include "gui/PresetMenu.h"
#include "gui/TsEditor.h"
#include "gui/dialogs/Dialogs.h"
#include "gui/layout/PanelLayout.h"
#include "platform/Files.h"
#include "platform/TsLog.h"

namespace
{
constexpr const char* tag = "TsPluginMenuBar";
namespace Item = Layout::MenuBarItem;
} // namespace

// The manager and the editor are used for the bar's whole life and must outlive it. TsPanelEditor
// declares its preset model before its menu bar, so the bar is destroyed first.
TsPluginMenuBar::TsPluginMenuBar (TsPluginPresetMgr& mgr, TsEditor& e, const TsImageFont& font)
    : presetMgr (mgr), editor (e), processor (e.getProcessor()), nameText (font)
{
    for (const auto& row : Layout::menuBar)
    {
        // A row without a file still gets a strip, left unloaded, so that strips[i] keeps matching
        // item i.
        auto* strip = strips.add (new TsImageStrip());
        if (row.file != nullptr)
            strip->load (skinFile (row.file), 1, row.frames);
    }
    nameText.setJustification (TsStaticText::Centre);
    nameText.centreVertically();
    // Clicks on the name pass through to whatever lies beneath it.
    nameText.setInterceptsMouseClicks (false, false);

    // The name is a text, not a button, but takes a null slot so that the later items keep their
    // index. Loops over the buttons must therefore skip Item::Name.
    for (int i = 0; i < Item::Count; ++i)
        buttons.add (i == Item::Name ? nullptr : i == Item::Preset ? new TsPresetMenuButton() : new TsImageButton());
    for (int i = 0; i < Item::Count; ++i)
    {
        if (i == Item::Name)
        {
            addAndMakeVisible (nameText);
            continue;
        }
        auto* b = buttons[i];
        addAndMakeVisible (b);
        b->addListener (this);
        b->setImageStrip (strips[i]);
        // JUCE flips the toggle before it calls the listeners, so the handlers below see the new
        // state and must put back what should not stay down.
        b->setClickingTogglesState (true);
        // These two open menus, so they act on the press rather than the release.
        if (i == Item::Preset || i == Item::Tools)
            b->setTriggeredOnMouseDown (true);
    }
    // Lights the button only; no bank is selected in the manager here.
    buttons[Item::BankA]->setToggleState (true, juce::dontSendNotification);
    startTimer (100);
}

TsPluginMenuBar::~TsPluginMenuBar()
{
    // Ends the callbacks before the members they may use are destroyed.
    stopTimer();
}

void TsPluginMenuBar::resized()
{
    for (int i = 0; i < Item::Count; ++i)
    {
        const auto& r = Layout::menuBar[i].bounds;
        if (i == Item::Name)
            nameText.setBounds (r.x, r.y, r.w, r.h);
        else
            buttons[i]->setBounds (r.x, r.y, r.w, r.h);
    }
}

// Shows a bypass state set elsewhere. Without a notification buttonClicked does not run, so the
// state is not sent back to the manager.
void TsPluginMenuBar::setBypassState (bool on)
{
    buttons[Item::Bypass]->setToggleState (on, juce::dontSendNotification);
}

// Rechecks the sections first, so the name is read from their current state. The label is set, and
// the change logged, only when the text differs, which keeps repeated calls cheap.
void TsPluginMenuBar::refresh()
{
    presetMgr.RecheckSections();
    const juce::String name = juce::String::fromUTF8 (presetMgr.GetBankName().c_str());
    if (name != nameText.getText())
    {
        TS_LOG_INFO (tag, "preset name changing from %s to %s", nameText.getText().toRawUTF8(), name.toRawUTF8());
        nameText.setText (name);
    }
}

void TsPluginMenuBar::buttonClicked (juce::Button* b)
{
    // The cast holds because the bar registers itself only with its own TsImageButtons. An unknown
    // button would give -1 and end in the default case.
    const int i = buttons.indexOf (static_cast<TsImageButton*> (b));
    switch (i)
    {
        case Item::Bypass: doBypassButton(); break;
        case Item::Undo: doUndoButton(); break;
        case Item::Copy: doCopyButton(); break;
        case Item::BankA: doBankAButton(); break;
        case Item::BankB: doBankBButton(); break;
        case Item::Previous: doLeftArrowButton(); break;
        case Item::Next: doRightArrowButton(); break;
        case Item::Preset: doPresetButton(); break;
        case Item::Tools: doToolsButton(); break;
        default: break;
    }
}

void TsPluginMenuBar::doBypassButton()
{
    TS_LOG_INFO (tag, "doBypassButton");
    // The click has already flipped the toggle, so its state is the bypass value wanted.
    presetMgr.SetBypass (buttons[Item::Bypass]->getToggleState());
}

void TsPluginMenuBar::doUndoButton()
{
    TS_LOG_INFO (tag, "doUndoButton");
    presetMgr.Undo();
    // Undo, copy and the arrows are momentary: the click left the toggle on, so it is cleared once
    // the action is done.
    buttons[Item::Undo]->setToggleState (false, juce::dontSendNotification);
}

void TsPluginMenuBar::doCopyButton()
{
    TS_LOG_INFO (tag, "doCopyButton");
    presetMgr.CopyBank();
    buttons[Item::Copy]->setToggleState (false, juce::dontSendNotification);
}

void TsPluginMenuBar::doBankAButton()
{
    TS_LOG_INFO (tag, "doBankAButton");
    presetMgr.SelectBankA();
    // A click on the bank already lit has just toggled it off, so it is set on again explicitly.
    // Together with clearing the other button this keeps exactly one of the pair lit.
    buttons[Item::BankA]->setToggleState (true, juce::dontSendNotification);
    buttons[Item::BankB]->setToggleState (false, juce::dontSendNotification);
}

void TsPluginMenuBar::doBankBButton()
{
    TS_LOG_INFO (tag, "doBankBButton");
    presetMgr.SelectBankB();
    buttons[Item::BankB]->setToggleState (true, juce::dontSendNotification);
    buttons[Item::BankA]->setToggleState (false, juce::dontSendNotification);
}

void TsPluginMenuBar::doLeftArrowButton()
{
    TS_LOG_INFO (tag, "doLeftArrowButton");
    presetMgr.PrevPreset();
    buttons[Item::Previous]->setToggleState (false, juce::dontSendNotification);
}

void TsPluginMenuBar::doRightArrowButton()
{
    TS_LOG_INFO (tag, "doRightArrowButton");
    presetMgr.NextPreset();
    buttons[Item::Next]->setToggleState (false, juce::dontSendNotification);
}

// Preset entries and commands share one range of ids: presetMenuCallback takes 1 up to SaveAs - 1
// as presets, so the command ids must start at SaveAs. Save is enabled only when the current
// preset can be saved and has been modified.
juce::PopupMenu TsPluginMenuBar::buildPresetMenu() const
{
    const TsPresetMgr& main = *presetMgr.GetSection (0);
    juce::PopupMenu menu = presetListMenu (main, SaveAs);
    menu.addItem (SaveAs, "Save As...");
    menu.addItem (Save, "Save", main.CanSaveCurPreset() && main.IsModified());
    menu.addItem (Import, "Import...");
    menu.addItem (Export, "Export...");
    menu.addItem (UserPresetMgr, "User Preset Manager", main.GetNumUserPresets() > 0);
    return menu;
}

void TsPluginMenuBar::doPresetButton()
{
    TS_LOG_INFO (tag, "doPresetButton");
    // Becomes null if the bar is deleted while the menu is open.
    juce::Component::SafePointer<TsPluginMenuBar> self (this);
    editor.getModalOwner().showMenu (buildPresetMenu(), *buttons[Item::Preset],
                                     [self] (int result)
                                     {
                                         if (self != nullptr)
                                             self->presetMenuCallback (result);
                                     });
}

// An empty name saves nothing and returns false.
bool TsPluginMenuBar::saveBankAs (const std::string& name)
{
    if (name.empty())
        return false;
    return presetMgr.SaveBankAs (name);
}

void TsPluginMenuBar::presetMenuCallback (int result)
{
    TS_LOG_INFO (tag, "presetMenuCallback %d", result);
    TsPresetMgr& main = *presetMgr.GetSection (0);
    if (result >= 1 && result < SaveAs)
    {
        // Menu ids start at 1 and preset indices at 0, so result 3 asks for index 2. A negative
        // index after clamping selects nothing.
        const int index = main.ClampIndex (result - 1);
        if (index >= 0)
            main.SelectPreset (index);
    }
    else if (result == SaveAs)
    {
        juce::Component::SafePointer<TsPluginMenuBar> self (this);
        runSaveAsDialog (editor.getModalOwner(), {},
                         [self] (const std::string& name)
                         {
                             if (self != nullptr)
                                 self->saveBankAs (name);
                         });
    }
    else if (result == Save)
        main.SaveCurPreset();
    else if (result == Import)
        doImport();
    else if (result == Export)
        doExport();
    else if (result == UserPresetMgr)
        main.RunPresetMgrWindow();
    // No branch above returns early, so the button is released for every result, including one
    // that matches no entry.
    buttons[Item::Preset]->setToggleState (false, juce::dontSendNotification);
}

void TsPluginMenuBar::doImport()
{
    juce::Component::SafePointer<TsPluginMenuBar> self (this);
    editor.getModalOwner().chooseFile (
        "Select file to open", juce::FileBrowserComponent::openMode | juce::FileBrowserComponent::canSelectFiles,
        [self] (const juce::File& file)
        {
            if (self == nullptr)
                return;
            // The import is read before the user presets are saved, so the save works on the state
            // the import left.
            self->presetMgr.ReadPresetFile (file.getFullPathName().toStdString());
            self->presetMgr.SaveUserPresets();
        });
}

// The manager writes the file only once a target is chosen, and the chooser asks before an
// existing file is replaced.
void TsPluginMenuBar::doExport()
{
    juce::Component::SafePointer<TsPluginMenuBar> self (this);
    editor.getModalOwner().chooseFile ("Save file as",
                                       juce::FileBrowserComponent::saveMode |
                                           juce::FileBrowserComponent::canSelectFiles |
                                           juce::FileBrowserComponent::warnAboutOverwriting,
                                       [self] (const juce::File& file)
                                       {
                                           if (self != nullptr)
                                               self->presetMgr.WritePresetFile (file.getFullPathName().toStdString());
                                       });
}

void TsPluginMenuBar::doToolsButton()
{
    TS_LOG_INFO (tag, "doToolsButton");
    juce::PopupMenu menu;
    menu.addItem (About, "About");
    menu.addItem (OpenManual, "Open User Manual");
    menu.addItem (Preferences, "Preferences");
    juce::Component::SafePointer<TsPluginMenuBar> self (this);
    editor.getModalOwner().showMenu (std::move (menu), *buttons[Item::Tools],
                                     [self] (int result)
                                     {
                                         if (self != nullptr)
                                             self->toolsMenuCallback (result);
                                     });
}

// Alt is read when the result arrives, not when the menu opens; holding it then passes showLogging
// as true to the preferences. The button is released whatever the result.
void TsPluginMenuBar::toolsMenuCallback (int result)
{
    if (result == About)
        doAbout();
    else if (result == OpenManual)
        doOpenManual();
    else if (result == Preferences)
        doPrefs (juce::ModifierKeys::currentModifiers.isAltDown());
    buttons[Item::Tools]->setToggleState (false, juce::dontSendNotification);
}

void TsPluginMenuBar::doAbout()
{
    TS_LOG_INFO (tag, "doAbout");
    runAboutDialog (editor.getModalOwner(), processor);
}

void TsPluginMenuBar::doOpenManual()
{
    TS_LOG_INFO (tag, "doOpenManual");
    const juce::File manual = processor.getConfig()->getManualPath();
    // A default File means no path is set. In that case, or when the file does not exist, nothing
    // opens and no message appears.
    if (manual != juce::File() && manual.existsAsFile())
        FileOpenDocument (manual.getFullPathName().toStdString());
}

void TsPluginMenuBar::doPrefs (bool showLogging)
{
    TS_LOG_INFO (tag, "doPrefs");
    // Guards the editor rather than the bar, because the callback touches only the editor.
    juce::Component::SafePointer<TsEditor> owner (&editor);
    processor.showPreferences (editor, showLogging,
                               [owner]
                               {
                                   if (owner != nullptr)
                                       owner->applyPreferences();
                               });
}
