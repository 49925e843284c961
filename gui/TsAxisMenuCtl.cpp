#include "gui/TsAxisMenuCtl.h"

#include "framework/TsProcessor.h"
#include "gui/TsEditor.h"

TsAxisMenuCtl::TsAxisMenuCtl (TsEditor& e, const char* p, juce::StringArray i, std::function<void()> chosen,
                              std::function<void()> labels, int d)
    : owner (e), pref (p), defaultValue (d), items (std::move (i)), onChosen (std::move (chosen)),
      updateLabels (std::move (labels))
{
}

juce::PopupMenu TsAxisMenuCtl::buildMenu() const
{
    const int stored = owner.getProcessor().getIntPref (pref, defaultValue);
    juce::PopupMenu menu;
    for (int i = 0; i < items.size(); ++i)
        menu.addItem (i + 1, items[i], true, i == stored);
    return menu;
}

void TsAxisMenuCtl::menuResult (int id)
{
    if (id > 0)
    {
        owner.getProcessor().setIntPref (pref, id - 1);
        onChosen();
    }
    updateLabels();
}

void TsAxisMenuCtl::mouseDown (const juce::MouseEvent&)
{
    juce::Component::SafePointer<TsAxisMenuCtl> self (this);
    owner.getModalOwner().showMenuInside (buildMenu(), owner, *this,
                                          [self] (int id)
                                          {
                                              if (self != nullptr)
                                                  self->menuResult (id);
                                          });
}
