#include "gui/SecPresetText.h"

#include "framework/presets/TsPresetMgr.h"
#include "gui/ModalOwner.h"
#include "gui/dialogs/Dialogs.h"
#include "platform/TsLog.h"

namespace
{
constexpr int saveAsId = 1000, saveId = 1001, managerId = 1002;
}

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

void SecPresetText::mouseDown (const juce::MouseEvent&)
{
    const int ticked = section.IsModified() ? -1 : section.GetCurIndex();
    const int f = section.GetNumFactoryPresets();
    juce::PopupMenu factory, user, menu;
    const auto factoryNames = section.GetFactoryPresetNames();
    for (int i = 0; i < static_cast<int> (factoryNames.size()) && i + 1 < saveAsId; ++i)
        factory.addItem (i + 1, juce::String::fromUTF8 (factoryNames[static_cast<std::size_t> (i)].c_str()), true,
                         i == ticked);
    const auto userNames = section.GetUserPresetNames();
    for (int j = 0; j < static_cast<int> (userNames.size()) && f + j + 1 < saveAsId; ++j)
        user.addItem (f + j + 1, juce::String::fromUTF8 (userNames[static_cast<std::size_t> (j)].c_str()), true,
                      f + j == ticked);
    menu.addSubMenu ("Factory", factory, true);
    menu.addSubMenu ("User", user, true);
    menu.addItem (saveAsId, "Save As...");
    menu.addItem (saveId, "Save", section.CanSaveCurPreset() && section.IsModified());
    menu.addItem (managerId, "User Preset Manager", section.GetNumUserPresets() > 0);

    juce::Component::SafePointer<SecPresetText> self (this);
    modals.showMenu (std::move (menu), *this,
                     [self] (int result)
                     {
                         if (self == nullptr)
                             return;
                         TsPresetMgr& s = self->section;
                         if (result >= 1 && result < saveAsId)
                         {
                             TS_LOG_INFO ("SecPresetText", "user selecting preset index %d, presetMgr %s", result - 1,
                                          s.GetPlugName());
                             const int index = s.ClampIndex (result - 1);
                             if (index >= 0)
                                 s.SelectPreset (index);
                         }
                         else if (result == saveAsId)
                             runSaveAsDialog (self->modals, {},
                                              [self] (const std::string& name)
                                              {
                                                  if (self != nullptr && !name.empty())
                                                      self->section.SaveAsUserPreset (name);
                                              });
                         else if (result == saveId)
                             s.SaveCurPreset();
                         else if (result == managerId)
                             s.RunPresetMgrWindow();
                         self->updateText();
                     });
}
