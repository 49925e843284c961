/*
 * Runs a choice field in one of two modes, set for good by paramIndex: a bound field reads and
 * writes its value through the processor, an unbound one keeps its own items and selection. In
 * both modes there is one enabled flag per choice, and for a parameter the number of flags is also
 * the number of choices. A click builds a menu whose result comes back through a callback to
 * menuPicked, while stepChoice moves directly; both then refresh the text and send the change
 * message. setItems and setSelectedItem refresh the text without a message.
 */
#include "gui/widgets/TsStaticTextPopupCtl.h"

#include "framework/TsParameter.h"
#include "framework/TsProcessor.h"
#include "gui/ModalOwner.h"

TsStaticTextPopupCtl::TsStaticTextPopupCtl (const TsImageFont& f, TsProcessor& p, int index, ModalOwner& m)
    : TsStaticText (f), processor (p), paramIndex (index), modals (m)
{
    setJustification (Centre);
    centreVertically();
    if (paramIndex < 0)
        return;
    if (TsParameter* param = processor.getHostParam (paramIndex))
    {
        // Choices are counted from 0, parameter values from minimum: a range of 2 to 5 gives four
        // flags, and choice 0 stands for the value 2.
        minimum = static_cast<int> (param->getMinimum());
        const int maximum = static_cast<int> (param->getMaximum());
        for (int v = minimum; v <= maximum; ++v)
            enabled.add (true);
    }
}

int TsStaticTextPopupCtl::range() const
{
    return juce::jmax (0, enabled.size() - 1);
}

int TsStaticTextPopupCtl::getNumChoices() const
{
    return paramIndex < 0 ? items.size() : enabled.size();
}

void TsStaticTextPopupCtl::updateText()
{
    if (paramIndex >= 0)
    {
        if (TsParameter* p = processor.getHostParam (paramIndex))
            setText (p->getTextForValue (p->getValue()));
    }
    else if (juce::isPositiveAndBelow (selected, items.size()))
        setText (items[selected]);
}

void TsStaticTextPopupCtl::setItems (const juce::StringArray& newItems)
{
    items = newItems;
    // The old flags go with the old items, so items have to be disabled after this call, not
    // before it.
    enabled.clearQuick();
    for (int i = 0; i < items.size(); ++i)
        enabled.add (true);
    selected = 0;
    updateText();
}

void TsStaticTextPopupCtl::setItemEnabled (int item, bool on)
{
    if (juce::isPositiveAndBelow (item, enabled.size()))
        enabled.set (item, on);
}

bool TsStaticTextPopupCtl::isItemEnabled (int item) const
{
    // An index outside the list counts as disabled.
    return juce::isPositiveAndBelow (item, enabled.size()) && enabled[item];
}

void TsStaticTextPopupCtl::setSelectedItem (int item)
{
    if (paramIndex >= 0 || !juce::isPositiveAndBelow (item, items.size()))
        return;
    selected = item;
    updateText();
}

float TsStaticTextPopupCtl::getValue() const
{
    if (paramIndex >= 0)
        return processor.getParamPlain (paramIndex);
    // Without a selection this gives 0, the same as for the first item; getSelectedItem tells the
    // two apart with -1.
    return selected < 0 ? 0.0f : static_cast<float> (selected);
}

int TsStaticTextPopupCtl::currentIndex() const
{
    return static_cast<int> (processor.getParamPlain (paramIndex)) - minimum;
}

void TsStaticTextPopupCtl::stepChoice (bool up)
{
    const int step = up ? 1 : -1;
    const int n = getNumChoices();
    if (n == 0 || (paramIndex < 0 && selected < 0))
        return;
    // The limit keeps the index within the flags even if the parameter's value lies outside them.
    const int start = paramIndex < 0 ? selected : juce::jlimit (0, n - 1, currentIndex());
    int i = start;
    for (int tries = 0; tries < n; ++tries)
    {
        // Adding n keeps the remainder from going negative: with four choices, a step down from 0
        // gives (0 - 1 + 4) % 4 = 3.
        i = (i + step + n) % n;
        if (enabled[i])
            break;
        if (tries == n - 1)
            return; // nothing enabled
    }
    if (!enabled[i])
        return;
    if (paramIndex < 0)
        selected = i;
    else
        processor.setParamPlainEdited (paramIndex, static_cast<float> (minimum + i));
    updateText();
    sendChangeMessage();
}

juce::StringArray TsStaticTextPopupCtl::menuTexts() const
{
    if (paramIndex < 0)
        return items;
    juce::StringArray texts;
    TsParameter* p = processor.getHostParam (paramIndex);
    if (p == nullptr)
        return texts;
    const int r = range();
    for (int i = 0; i <= r; ++i)
    {
        // Texts are asked for by normalised value: with four choices r is 3, and choice 2 asks at
        // 2/3. A single choice would divide by zero, so it asks at 0.
        const juce::String t = p->getTextForValue (r > 0 ? static_cast<float> (i) / static_cast<float> (r) : 0.0f);
        // Ending here instead of skipping keeps each menu position equal to its choice index,
        // which menuPicked relies on.
        if (t.isEmpty())
            break;
        texts.add (t);
    }
    return texts;
}

void TsStaticTextPopupCtl::menuPicked (int id)
{
    // JUCE menus report 0 when they are dismissed without a pick.
    if (id <= 0)
        return;
    if (paramIndex < 0)
    {
        if (!juce::isPositiveAndBelow (id - 1, items.size()))
            return;
        selected = id - 1;
    }
    else
    {
        const int r = range();
        processor.setParamNormEdited (paramIndex, r > 0 ? static_cast<float> (id - 1) / static_cast<float> (r) : 0.0f);
    }
    updateText();
    sendChangeMessage();
}

void TsStaticTextPopupCtl::mouseDown (const juce::MouseEvent&)
{
    if (paramIndex < 0 && selected < 0)
        return;
    const int current = paramIndex < 0 ? selected : currentIndex();
    juce::PopupMenu menu;
    const auto texts = menuTexts();
    for (int i = 0; i < texts.size(); ++i)
        menu.addItem (i + 1, texts[i], isItemEnabled (i), i == current);
    // The field may be deleted while the menu is open; the pointer then turns null and the pick is
    // dropped.
    juce::Component::SafePointer<TsStaticTextPopupCtl> self (this);
    modals.showMenu (
        std::move (menu), *this,
        [self] (int id)
        {
            if (self != nullptr)
                self->menuPicked (id);
        },
        current + 1);
}
