// Finding what an editor shows: its components by ID or by kind, the dialog and menu windows on the desktop, and
// whether there is a screen to open windows on at all; and pressing its controls as the mouse does.
#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <vector>

/// Whether there is a screen to open windows and menus on.
inline bool hasDisplay()
{
    return juce::Desktop::getInstance().getDisplays().getPrimaryDisplay() != nullptr;
}

/// The first component under `root`, itself included, whose ID is `id`; null when there is none.
inline juce::Component* findById (juce::Component& root, const juce::String& id)
{
    if (root.getComponentID() == id)
        return &root;
    for (auto* child : root.getChildren())
        if (auto* found = findById (*child, id))
            return found;
    return nullptr;
}

/// Every component of kind T under `root`, itself included, parents before their children.
template <typename T>
std::vector<T*> findAll (juce::Component& root)
{
    std::vector<T*> all;
    if (auto* t = dynamic_cast<T*> (&root))
        all.push_back (t);
    for (auto* child : root.getChildren())
        for (auto* t : findAll<T> (*child))
            all.push_back (t);
    return all;
}

/// The topmost dialog window on the desktop, or the topmost one of this title; null when there is none.
inline juce::Component* topDialog (const juce::String& title = {})
{
    auto& desktop = juce::Desktop::getInstance();
    for (int i = desktop.getNumComponents(); --i >= 0;)
        if (auto* w = dynamic_cast<juce::DialogWindow*> (desktop.getComponent (i));
            w != nullptr && (title.isEmpty() || w->getName() == title))
            return w;
    return nullptr;
}

/// The topmost popup menu window on the desktop; null when none is open. Its children are its items, in order.
inline juce::Component* topMenu()
{
    auto& desktop = juce::Desktop::getInstance();
    for (int i = desktop.getNumComponents(); --i >= 0;)
        if (auto* c = desktop.getComponent (i); c != nullptr && c->getName() == "menu" && c->isVisible())
            return c;
    return nullptr;
}

/// A press of the first mouse button at `p` of `c`. Every event is a millisecond later than the last: a slider drops
/// a wheel event of the same time as the one before.
inline juce::MouseEvent mouseAt (juce::Component& c, juce::Point<float> p, juce::ModifierKeys mods = {}, int clicks = 1)
{
    static juce::int64 stamp = juce::Time::currentTimeMillis();
    auto source = juce::Desktop::getInstance().getMainMouseSource();
    const juce::Time t (++stamp);
    return { source, p, mods, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, &c, &c, t, p, t, clicks, false };
}

/// Whether the knob shows its value while it is dragged.
inline bool showsValueWhileDragged (juce::Slider& knob)
{
    knob.mouseDown (mouseAt (knob, { 5.0f, 5.0f }));
    const bool shown = knob.getCurrentPopupDisplay() != nullptr;
    knob.mouseUp (mouseAt (knob, { 5.0f, 5.0f }));
    return shown;
}
