/*
 * Draws one line of bitmap-font text, placed by its justification and shortened with dots if
 * asked. paint() first gets the shown text, then its origin, because shortening changes the width
 * to be aligned. The font is held by address and must outlive the component.
 */
#include "gui/widgets/TsStaticText.h"

#include "gui/look/TsImageStrip.h"

TsStaticText::TsStaticText (const TsImageFont& f) : font (&f) {}

void TsStaticText::setText (const juce::String& newText)
{
    // An unchanged text causes no repaint, so a caller that changes something else, such as a
    // caret, must repaint itself.
    if (newText == text)
        return;
    text = newText;
    repaint();
}

void TsStaticText::setFont (const TsImageFont& f)
{
    font = &f;
    repaint();
}

void TsStaticText::setJustification (int horizontal)
{
    hJust = horizontal;
    repaint();
}

void TsStaticText::setVerticalJustification (int vertical)
{
    vJust = vertical;
    repaint();
}

void TsStaticText::setEllipsis (bool on)
{
    ellipsis = on;
    repaint();
}

int TsStaticText::textWidth() const
{
    return font->textWidth (text);
}

juce::String TsStaticText::shownText() const
{
    if (!ellipsis || getWidth() >= textWidth())
        return text;
    const std::string s = text.toStdString();
    // With width 60, dots of 5, no spacing and characters of 10, room is 45. The fifth character
    // takes used to 50, so i stops at 4 and three characters are kept before the dots.
    const int room = getWidth() - 3 * font->advance ('.') - 3 * font->getSpacing();
    int used = 0;
    std::size_t i = 0;
    for (; i < s.size(); ++i)
    {
        used += font->advance (s[i]);
        if (used > room)
            break;
    }
    const std::size_t keep = i > 0 ? i - 1 : 0;
    return juce::String::fromUTF8 (s.data(), static_cast<int> (keep)) + "...";
}

juce::Point<int> TsStaticText::textOrigin (const juce::String& shown) const
{
    const int w = font->textWidth (shown);
    // Text wider than the component gets a negative x unless it starts at the left.
    const int x = hJust == Start ? 0 : hJust == Centre ? (getWidth() - w) / 2 : getWidth() - w;
    const int h = font->getHeight();
    const int y = vJust == Start ? 0 : vJust == Centre ? (getHeight() - h) / 2 : getHeight() - h;
    return { x, y };
}

void TsStaticText::paint (juce::Graphics& g)
{
    const juce::String shown = shownText();
    const auto o = textOrigin (shown);
    font->drawText (g, shown, o.x, o.y);
}
