/*
 * Turns clicks into tab changes and draws film strip frames, with the tab's index serving as its
 * frame number. The tab strip reports to its listeners, while the background panel only asks the
 * editor to end text entry.
 */
#include "gui/widgets/TsImageTab.h"

#include "gui/TsEditor.h"
#include "gui/look/TsImageStrip.h"

void TsImageTab::setTab (int index, bool notify)
{
    const int i = juce::jlimit (0, count - 1, index);
    if (i != current)
    {
        current = i;
        repaint();
    }
    // Runs backwards so that a listener may remove itself in the callback: only those already
    // called move down.
    if (notify)
        for (int k = listeners.size(); --k >= 0;)
            listeners[k]->tabChanged (this);
}

void TsImageTab::addListener (Listener* l)
{
    // The notifying loop calls each entry unchecked, so null is kept out.
    if (l != nullptr)
        listeners.addIfNotAlreadyThere (l);
}

// Integer division finds the tab: 4 tabs over a width of 200 put x = 120 at 480 / 200 = 2. The
// result is not limited to the tabs; setTab() does that.
int TsImageTab::tabAt (juce::Point<int> p) const
{
    if (vertical)
        return getHeight() > 0 ? count * p.y / getHeight() : 0;
    return getWidth() > 0 ? count * p.x / getWidth() : 0;
}

void TsImageTab::mouseDown (const juce::MouseEvent& e)
{
    setTab (tabAt (e.getPosition()), true);
}

void TsImageTab::paint (juce::Graphics& g)
{
    if (strip != nullptr)
        strip->drawFrame (g, current, getLocalBounds());
}

void TsImageStripComponent::setImageStrip (const TsImageStrip* s)
{
    strip = s;
    repaint();
}

void TsImageStripComponent::setFrame (int f)
{
    frame = f;
    repaint();
}

void TsImageStripComponent::paint (juce::Graphics& g)
{
    if (strip != nullptr)
        strip->drawFrame (g, frame, getLocalBounds());
}

TsBackgroundImageComponent::TsBackgroundImageComponent (TsEditor& e) : owner (e)
{
    setImagePlacement (juce::RectanglePlacement::centred);
    setMouseClickGrabsKeyboardFocus (false);
}

void TsBackgroundImageComponent::mouseDown (const juce::MouseEvent&)
{
    owner.unfocusEditTexts();
}
