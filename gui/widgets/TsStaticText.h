// A label drawn with a bitmap font: parameter texts, preset names, peak readouts. Message thread only.
#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

class TsImageFont;

class TsStaticText : public juce::Component, public juce::SettableTooltipClient
{
public:
    enum Justification
    {
        Start,
        Centre,
        End
    };

    explicit TsStaticText (const TsImageFont&);

    void setText (const juce::String&);
    const juce::String& getText() const { return text; }
    void setFont (const TsImageFont&);
    const TsImageFont& getFont() const { return *font; }
    void setJustification (int horizontal);
    void setVerticalJustification (int vertical);
    void centreVertically() { setVerticalJustification (Centre); }
    void setEllipsis (bool on);
    int textWidth() const;

    /// The text as drawn: cut to end in "..." when it does not fit and the ellipsis is on.
    juce::String shownText() const;

    /// Where the text starts in the component.
    juce::Point<int> textOrigin (const juce::String& shown) const;

    void paint (juce::Graphics&) override;

protected:
    const TsImageFont* font;
    juce::String text;
    int hJust = Centre, vJust = Centre;
    bool ellipsis = false;
};
