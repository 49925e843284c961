/*
 * Turns a click on a view's axis labels into a menu whose choice is kept as a preference. The
 * AxisMenu tables say which preference, items and default belong to each axis, and the control
 * only connects one table to its editor and to the view's two callbacks.
 */
#include "gui/TsAxisMenuCtl.h"

#include "framework/TsProcessor.h"
#include "gui/TsEditor.h"

namespace AxisMenus
{
const AxisMenu clickTime { "ClickHorizAxis", 0, { "1 sec", "2 sec", "4 sec" } };
const AxisMenu gateTime { "GateHorizAxis", 0, { "1 sec", "2 sec", "4 sec" } };
const AxisMenu humSpect { "HumSpectPre", 1, { "Spectrum Pre", "Spectrum Post" }, true };
const AxisMenu clickLevel { "ClickVertAxis", 0, { "40 dB", "80 dB" } };
// Defaults are stored values, counted from 0, so 1 here means the second item, "80 dB".
const AxisMenu noiseLevel { "DenoiseAxisRange", 1, { "40 dB", "80 dB", "120 dB", "160 dB" } };
const AxisMenu gateLevel { "GateVertAxis", 0, { "24 dB", "48 dB", "96 dB" } };
} // namespace AxisMenus

juce::PopupMenu AxisMenu::build (const TsProcessor& p) const
{
    // Booleans run the other way from integers: true ticks row 0 and false row 1, so humSpect's
    // default of 1 ticks "Spectrum Pre". store keeps the same mapping.
    const int stored = boolean ? (p.getBoolPref (pref, defaultValue != 0) ? 0 : 1) : p.getIntPref (pref, defaultValue);
    juce::PopupMenu menu;
    for (int i = 0; i < items.size(); ++i)
        menu.addItem (i + 1, items[i], true, i == stored);
    return menu;
}

void AxisMenu::store (TsProcessor& p, int id) const
{
    if (boolean)
        p.setBoolPref (pref, id == 1);
    else
        p.setIntPref (pref, id - 1);
}

TsAxisMenuCtl::TsAxisMenuCtl (TsEditor& e, const AxisMenu& m, std::function<void()> chosen,
                              std::function<void()> labels)
    : owner (e), menu (m), onChosen (std::move (chosen)), updateLabels (std::move (labels))
{
}

juce::PopupMenu TsAxisMenuCtl::buildMenu() const
{
    return menu.build (owner.getProcessor());
}

void TsAxisMenuCtl::menuResult (int id)
{
    if (id > 0)
    {
        // Stored before onChosen runs, so that a view reading the preference there finds the new
        // value.
        menu.store (owner.getProcessor(), id);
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
