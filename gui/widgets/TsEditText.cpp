/*
 * Edits a parameter's value as text: keys and mouse change the inherited text together with a
 * caret and a selection, and commit() turns the text into a parameter value and reads it back. The
 * selection runs between anchor, where it began, and caret; selStart and selEnd hold the same two
 * ends in ascending order. setText() leaves these indices alone, so an edit that shifts them must
 * set them itself. Typing writes nothing to the parameter; updateText() goes the other way, from
 * the parameter to the display.
 */
#include "gui/widgets/TsEditText.h"

#include "framework/TsParameter.h"
#include "framework/TsProcessor.h"
#include "gui/TsEditor.h"
#include "gui/look/TsImageStrip.h"
#include "platform/TsLog.h"

namespace
{
constexpr int blinkMsec = 500;
const juce::Colour caretLight (0xFFD3D3D3), caretDark (0xFF555555);

// The result points to a literal or into buffer, so it must not outlive buffer, which needs the 8
// bytes that copyToUTF8 is allowed to fill.
const char* keyName (const juce::KeyPress& key, char* buffer)
{
    const int code = key.getKeyCode();
    if (code == juce::KeyPress::backspaceKey)
        return "backspace";
    if (code == juce::KeyPress::tabKey)
        return "tab";
    if (code == juce::KeyPress::returnKey)
        return "return";
    if (code == juce::KeyPress::escapeKey)
        return "escape";
    if (code == juce::KeyPress::leftKey)
        return "left";
    if (code == juce::KeyPress::rightKey)
        return "right";
    if (code == juce::KeyPress::deleteKey)
        return "delete";
    juce::String::charToString (key.getTextCharacter()).copyToUTF8 (buffer, 8);
    return buffer;
}
} // namespace

TsEditText::TsEditText (TsEditor& o, const TsImageFont& f, const TsImageFont& sel)
    : TsStaticText (f), owner (o), selectionFont (sel)
{
    setJustification (Centre);
    centreVertically();
    startTimer (blinkMsec);
    setMouseCursor (juce::MouseCursor::IBeamCursor);
    owner.addEditText (this);
}

// The destructor still calls the editor, so the editor must outlive the field.
TsEditText::~TsEditText()
{
    owner.removeEditText (this);
}

void TsEditText::bind (TsProcessor* p, int index)
{
    processor = p;
    paramIndex = index;
    updateText();
}

void TsEditText::setParamIndex (int index)
{
    paramIndex = index;
    updateText();
}

// Only stores the text; it appears at the next updateText() while the field is disabled. The flag
// lets an empty string count as a text to show.
void TsEditText::setDisabledText (const juce::String& t)
{
    hasDisabledText = true;
    disabledText = t;
}

void TsEditText::updateText()
{
    if (!isEnabled() && hasDisabledText)
        setDisplayText (disabledText);
    else if (processor != nullptr)
        if (TsParameter* p = processor->getHostParam (paramIndex))
            setDisplayText (p->getTextForValue (p->getValue()));
}

// The new text may be shorter, so the indices are pulled back to its end: with the caret at 5,
// "-12.5" becoming "-12" puts it at 3. anchor may stay beyond the end, as select() limits it when
// it is next used.
void TsEditText::setDisplayText (const juce::String& t)
{
    setText (t);
    caret = juce::jmin (caret, length());
    selStart = juce::jmin (selStart, length());
    selEnd = juce::jmin (selEnd, length());
}

void TsEditText::commit()
{
    if (processor == nullptr)
        return;
    TsParameter* p = processor->getHostParam (paramIndex);
    if (p == nullptr)
        return;
    const float n = p->getValueForText (text);
    p->setValue (n);
    setDisplayText (p->getTextForValue (p->getValue()));
}

// An index below 0 or beyond the text means the end of the text. select (5, 2) keeps anchor 5 and
// caret 2 but stores the range as 2 to 5, which paint() and deleteSelection() need in that order.
void TsEditText::select (int a, int c)
{
    const int len = length();
    if (a < 0 || a > len)
        a = len;
    if (c < 0 || c > len)
        c = len;
    anchor = a;
    const int s = juce::jmin (a, c), e = juce::jmax (a, c);
    if (s == selStart && e == selEnd && c == caret)
        return;
    selStart = s;
    selEnd = e;
    caret = c;
    repaint();
}

// Compares x with the middle of each character: with the origin at 10 and advances of 8, x = 13
// gives 0 (middle 14) and x = 14 gives 1. Beyond the last middle it gives the end of the text.
int TsEditText::indexAt (int x) const
{
    const auto origin = textOrigin (text);
    const std::string s = text.toStdString();
    int sum = 0;
    for (int j = 0; j < static_cast<int> (s.size()); ++j)
    {
        const int adv = font->advance (s[static_cast<std::size_t> (j)]);
        if (origin.x + sum + adv / 2 > x)
            return j;
        sum += adv;
    }
    return static_cast<int> (s.size());
}

void TsEditText::mouseDown (const juce::MouseEvent& e)
{
    if (!isEnabled())
        return;
    if (!hasKeyboardFocus (false))
    {
        owner.focusEditTexts();
        grabKeyboardFocus();
    }
    if (e.getNumberOfClicks() == 2)
    {
        // Returns before the single-click path, which would collapse the selection to the clicked
        // place.
        select (0, length());
        return;
    }
    const int i = indexAt (e.x);
    if (e.mods.isShiftDown())
        select (anchor, i);
    else
        select (i, i);
}

void TsEditText::mouseDrag (const juce::MouseEvent& e)
{
    if (isEnabled())
        select (anchor, indexAt (e.x));
}

void TsEditText::paint (juce::Graphics& g)
{
    const auto o = textOrigin (text);
    if (!hasSelection())
        font->drawText (g, text, o.x, o.y);
    else
    {
        const std::string s = text.toStdString();
        const char* c = s.c_str();
        // Each drawText returns the x where the next piece starts. The caret and indexAt() measure
        // with the normal font alone, so both fonts need equal advances for the caret to meet
        // selected text.
        int x = font->drawText (g, c, selStart, o.x, o.y);
        x = selectionFont.drawText (g, c + selStart, selEnd - selStart, x, o.y);
        font->drawText (g, c + selEnd, static_cast<int> (s.size()) - selEnd, x, o.y);
    }
    if (focused)
    {
        const int x = o.x + font->textWidth (text.toRawUTF8(), caret);
        // The caret is not hidden between blinks; it changes between the light and the dark colour
        // while the field has focus.
        g.setColour (caretVisible ? caretLight : caretDark);
        g.fillRect (x, 0, 2, font->getHeight());
    }
}

// Removes the characters from selStart up to but not including selEnd: "12.5" with 1 to 3 selected
// becomes "15", with the caret at 1.
void TsEditText::deleteSelection()
{
    setText (text.substring (0, selStart) + text.substring (selEnd));
    caret = anchor = selStart;
    selEnd = selStart;
}

void TsEditText::setTextKeepingCaret (const juce::String& t)
{
    setText (t);
    repaint();
}

bool TsEditText::keyPressed (const juce::KeyPress& key)
{
    char buffer[8] = {};
    TS_LOG_INFO ("TsComponents", "keyPressed: %d (%s)", key.getKeyCode(), keyName (key, buffer));
    // Disabled or not, the key counts as used, so it does not travel on to parent components.
    if (!isEnabled())
        return true;

    const int code = key.getKeyCode();
    const juce::juce_wchar ch = key.getTextCharacter();
    const bool shift = key.getModifiers().isShiftDown();

    if (code == juce::KeyPress::backspaceKey)
    {
        if (hasSelection())
            deleteSelection();
        else if (caret > 0)
        {
            setText (text.substring (0, caret - 1) + text.substring (caret));
            caret = anchor = selStart = selEnd = caret - 1;
        }
    }
    else if (code == juce::KeyPress::deleteKey)
    {
        if (hasSelection())
            deleteSelection();
        else if (caret < length())
            setText (text.substring (0, caret) + text.substring (caret + 1));
    }
    else if (code == juce::KeyPress::tabKey)
    {
        commit();
        moveKeyboardFocusToSibling (!shift);
    }
    else if (code == juce::KeyPress::returnKey || code == juce::KeyPress::escapeKey)
    {
        // Escape commits just as Return does. If the focus then leaves, focusLost() commits once
        // more, from the text already read back.
        commit();
        owner.unfocusEditTexts();
    }
    else if (code == juce::KeyPress::leftKey || code == juce::KeyPress::rightKey)
    {
        const int step = code == juce::KeyPress::leftKey ? -1 : 1;
        if (shift)
        {
            if (!hasSelection())
                anchor = caret;
            // The limit matters at the left end: select() takes -1 as the end of the text, so Left
            // at 0 would otherwise jump there.
            select (anchor, juce::jlimit (0, length(), caret + step));
        }
        else if (hasSelection())
        {
            // Without Shift an arrow first collapses the selection to its near edge and moves no
            // further.
            const int to = step < 0 ? selStart : selEnd;
            select (to, to);
        }
        else
        {
            const int to = juce::jlimit (0, length(), caret + step);
            select (to, to);
            caretVisible = true;
        }
    }
    else if ((code >= 32 && code <= 126) || juce::CharacterFunctions::isDigit (ch) || ch == '-' || ch == '.')
    {
        if (hasSelection())
            deleteSelection();
        // Keypad digits can have key codes outside 32 to 126, which is why the condition also
        // tests the text character. The key code stands in only when there is no text character.
        const juce::juce_wchar c = ch != 0 ? ch : static_cast<juce::juce_wchar> (code);
        setText (text.substring (0, caret) + juce::String::charToString (c) + text.substring (caret));
        caret = anchor = selStart = selEnd = caret + 1;
    }
    repaint();
    return true;
}

void TsEditText::focusGained (FocusChangeType cause)
{
    TS_LOG_INFO ("TsComponents", "focusGained cause %d this %p", static_cast<int> (cause), static_cast<void*> (this));
    // Tabbing in selects the whole text, so the first typed character replaces it.
    if (cause == focusChangedByTabKey)
        select (0, length());
    if (!focused)
    {
        focused = true;
        repaint();
    }
    caretVisible = true;
}

void TsEditText::focusLost (FocusChangeType cause)
{
    TS_LOG_INFO ("TsComponents", "focusLost cause %d this %p", static_cast<int> (cause), static_cast<void*> (this));
    // Must come before the collapse below: commit() may shorten the text and pull the caret back,
    // and the other indices then take the corrected caret.
    commit();
    selStart = selEnd = anchor = caret;
    focused = false;
    repaint();
}

void TsEditText::timerCallback()
{
    caretVisible = !caretVisible;
    if (focused)
        repaint();
}
