/*
 * Keeps a proportion and the thumb's pixel position in step, and reports drags to listeners; it
 * does not write the parameter itself. The stored value runs from the top or left edge, so while
 * inverted it is 1 minus the proportion callers see. Whatever changes the value, the strip or the
 * size must run updateThumb() afterwards, since painting and hit testing use the cached thumbPos.
 */
#include "gui/widgets/TsMeterSlider.h"

#include "gui/look/TsImageStrip.h"
#include "gui/widgets/TsSlider.h"

TsMeterSlider::TsMeterSlider (TsProcessor& p, int index, bool isHorizontal)
    : processor (p), paramIndex (index), horizontal (isHorizontal)
{
    juce::ignoreUnused (processor);
}

int TsMeterSlider::travel() const
{
    return horizontal ? getWidth() - thumbW : getHeight() - thumbH;
}

// With a height of 220 and a thumb of 20 the travel is 200, so setValue (0.75) stores 0.25 and
// puts the thumb at 50.
void TsMeterSlider::updateThumb()
{
    thumbPos = juce::roundToInt (static_cast<float> (travel()) * value);
}

void TsMeterSlider::setValue (float p)
{
    p = juce::jlimit (0.0f, 1.0f, p);
    value = inverted ? 1.0f - p : p;
    updateThumb();
    repaint();
}

void TsMeterSlider::setThumbStrip (const TsImageStrip* s)
{
    thumb = s;
    thumbW = s != nullptr ? s->getCellWidth() : 0;
    thumbH = s != nullptr ? s->getCellHeight() : 0;
    updateThumb();
}

void TsMeterSlider::addListener (Listener* l)
{
    if (l != nullptr)
        listeners.addIfNotAlreadyThere (l);
}

juce::Rectangle<int> TsMeterSlider::thumbBounds() const
{
    // The thumb is centred across the travel.
    if (horizontal)
        return { thumbPos, (getHeight() - thumbH) / 2, thumbW, thumbH };
    return { (getWidth() - thumbW) / 2, thumbPos, thumbW, thumbH };
}

void TsMeterSlider::mouseDown (const juce::MouseEvent& e)
{
    // Only a press on the thumb starts a drag. Without a strip the thumb has no size, so nothing
    // can be caught.
    if (!interactive || !thumbBounds().contains (e.getPosition()))
        return;
    dragStart = e.position;
    dragStartValue = value;
    dragFine = TsSlider::isFine (e.mods);
    dragging = true;
    call ([this] (Listener* l) { l->dragStarted (this); });
}

void TsMeterSlider::mouseDrag (const juce::MouseEvent& e)
{
    if (!dragging)
        return;
    const bool fine = TsSlider::isFine (e.mods);
    if (fine != dragFine)
    {
        // Starting again from here keeps the thumb in place; otherwise the whole distance would be
        // rescaled, and 100 pixels of a 200 travel would drop from 0.5 to 0.05.
        dragFine = fine;
        dragStart = e.position;
        dragStartValue = value;
    }
    const float delta = horizontal ? e.position.x - dragStart.x : e.position.y - dragStart.y;
    const float t = static_cast<float> (juce::jmax (1, travel()));
    // Counts from the start of the drag, not from the last event, so a setValue() during a drag is
    // overwritten by the next mouse move.
    value = juce::jlimit (0.0f, 1.0f, dragStartValue + delta * ((dragFine ? 0.1f : 1.0f) / t));
    updateThumb();
    call ([this] (Listener* l) { l->valueChanged (this); });
    repaint();
}

void TsMeterSlider::mouseUp (const juce::MouseEvent&)
{
    if (!dragging)
        return;
    dragging = false;
    call ([this] (Listener* l) { l->dragEnded (this); });
}

void TsMeterSlider::mouseDoubleClick (const juce::MouseEvent&)
{
    if (!interactive || !doubleClickResets)
        return;
    setValue (defaultValue);
    call ([this] (Listener* l) { l->valueChanged (this); });
}

void TsMeterSlider::paint (juce::Graphics& g)
{
    if (thumb == nullptr)
        return;
    g.setOpacity (opacity);
    const auto r = thumbBounds();
    thumb->drawFrame (g, 0, r);
}

void TsMeterSlider::resized()
{
    updateThumb();
}
