/*
 * Turns a click on an axis label strip into a range change. mouseDown notes the current view,
 * buildMenu fills a popup from that view's table, and the chosen id comes back through menuResult.
 * Building and applying both look the table up in menuFor, so an id is read against the table that
 * offered it.
 */
#include "plugs/PL6/PlEditorAxisCtl.h"

#include "gui/views/DenoiseView.h"
#include "gui/views/EventViews.h"
#include "plugs/PL6/PlEditor.h"
#include "plugs/PL6/PlEditorLayout.h"
#include "plugs/PL6/PlProcessor.h"

namespace
{
namespace View = PlLayout::View;
using namespace AxisMenus;
} // namespace

TsPlsAxisCtl::TsPlsAxisCtl (PlEditor& e, bool v) : owner (e), vertical (v) {}

const AxisMenu* TsPlsAxisCtl::menuFor (bool vertical, int view)
{
    // The hum and noise views have no horizontal menu and give null here.
    if (!vertical)
        return view == View::Click ? &clickTime : view == View::Gate ? &gateTime : nullptr;
    switch (view)
    {
        case View::Hum: return &humSpect;
        case View::Click: return &clickLevel;
        case View::Noise: return &noiseLevel;
        case View::Gate: return &gateLevel;
        default: return nullptr;
    }
}

std::unique_ptr<juce::PopupMenu> TsPlsAxisCtl::buildMenu() const
{
    const AxisMenu* m = menuFor (vertical, owner.getCurrentView());
    if (m == nullptr)
        return nullptr;
    return std::make_unique<juce::PopupMenu> (m->build (owner.getProcessor()));
}

void TsPlsAxisCtl::menuResult (int view, int id)
{
    // Looks up the view that was current at the click, since another may be showing by the time
    // the answer arrives.
    const AxisMenu* m = menuFor (vertical, view);
    if (m != nullptr && id > 0)
    {
        // Store first: the refresh calls below take no arguments, so the new choice reaches them
        // only through what is stored here.
        m->store (owner.getProcessor(), id);
        if (m == &humSpect)
            owner.getSuite().startHumSpectrum();
        else if (m == &clickTime)
            owner.getClickView().updateHorizAxis();
        else if (m == &gateTime)
            owner.getGateView().updateHorizAxis();
        else if (m == &clickLevel)
            owner.getClickView().updateVertAxis();
        else if (m == &noiseLevel)
            owner.getDenoiseView().updateVertAxis();
        else if (m == &gateLevel)
            owner.getGateView().updateVertAxis();
    }
    if (vertical)
        owner.updateVertLabels();
    else
        owner.updateHorizLabels();
}

void TsPlsAxisCtl::mouseDown (const juce::MouseEvent&)
{
    const int view = owner.getCurrentView();
    auto menu = buildMenu();
    if (menu == nullptr)
    {
        // Id 0 stores nothing but still refreshes the labels.
        menuResult (view, 0);
        return;
    }
    // The editor may be gone when the menu answers; the safe pointer is then null and the answer
    // is dropped.
    juce::Component::SafePointer<TsPlsAxisCtl> self (this);
    owner.getModalOwner().showMenuInside (std::move (*menu), owner, *this,
                                          [self, view] (int id)
                                          {
                                              if (self != nullptr)
                                                  self->menuResult (view, id);
                                          });
}
