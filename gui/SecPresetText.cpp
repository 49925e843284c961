/*
 * Shows the name of a section's current preset and opens that section's preset menu on a click.
 * The menu is built anew for each click, and its result arrives through a callback that acts on
 * the section and then reads the name again.
 */
#include "gui/SecPresetText.h"

#include "framework/presets/TsPresetMgr.h"
#include "gui/ModalOwner.h"
#include "gui/PresetMenu.h"
#include "gui/dialogs/Dialogs.h"
#include "platform/TsLog.h"

SecPresetText::SecPresetText (TsPresetMgr& s, const TsImageFont& font, ModalOwner& m)
    : TsStaticText (font), section (s), modals (m)
{
    setJustification (Start);
    centreVertically();
    setEllipsis (true);
    updateText();
}

void SecPresetText::updateText()
{
    setText (juce::String::fromUTF8 (section.GetCurPresetName().c_str()));
}

void SecPresetText::nextPreset()
{
    section.NextPreset();
    updateText();
}

void SecPresetText::prevPreset()
{
    section.PrevPreset();
    updateText();
}

juce::PopupMenu SecPresetText::buildMenu() const
{
    // The preset ids end below SaveAs (1000), so the highest one is 999, for preset index 998, and
    // no preset can be taken for a command.
    juce::PopupMenu menu = presetListMenu (section, SaveAs);
    menu.addItem (SaveAs, "Save As...");
    menu.addItem (Save, "Save", section.CanSaveCurPreset() && section.IsModified());
    menu.addItem (UserPresetMgr, "User Preset Manager", section.GetNumUserPresets() > 0);
    return menu;
}

void SecPresetText::mouseDown (const juce::MouseEvent&)
{
    // The result may arrive after this component is gone; the SafePointer is null by then, where a
    // bare this would dangle.
    juce::Component::SafePointer<SecPresetText> self (this);
    modals.showMenu (buildMenu(), *this,
                     [self] (int result)
                     {
                         if (self != nullptr)
                             self->presetMenuResult (result);
                     });
}

void SecPresetText::presetMenuResult (int result)
{
    if (result >= 1 && result < SaveAs)
    {
        TS_LOG_INFO ("SecPresetText", "user selecting preset index %d, presetMgr %s", result - 1,
                     section.GetPlugName());
        // Ids start at 1 because 0 means dismissed: id 5 is preset index 4. A negative clamped
        // index selects nothing.
        const int index = section.ClampIndex (result - 1);
        if (index >= 0)
            section.SelectPreset (index);
    }
    else if (result == SaveAs)
    {
        juce::Component::SafePointer<SecPresetText> self (this);
        runSaveAsDialog (modals, {},
                         [self] (const std::string& name)
                         {
                             if (self != nullptr && !name.empty())
                                 self->section.SaveAsUserPreset (name);
                         });
    }
    else if (result == Save)
        section.SaveCurPreset();
    else if (result == UserPresetMgr)
        section.RunPresetMgrWindow();
    updateText();
}
