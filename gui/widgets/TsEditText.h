// A numeric entry field drawn with the bitmap fonts: it shows its parameter's text, takes typed text, and on
// Return, Escape, Tab or loss of focus hands it to the parameter's own text reader; then it shows the value that
// came of it, so unreadable input is replaced by the actual value. Message thread only.
#pragma once

#include "gui/widgets/TsStaticText.h"

class TsEditor;
class TsProcessor;

class TsEditText : public TsStaticText, private juce::Timer
{
public:
    TsEditText (TsEditor& owner, const TsImageFont& font, const TsImageFont& selectionFont);
    ~TsEditText() override;

    void bind (TsProcessor*, int paramIndex);
    void setParamIndex (int);
    int getParamIndex() const { return paramIndex; }
    void setDisabledText (const juce::String&);

    /// Shows the parameter's text for its current value (or the disabled text while disabled).
    void updateText();
    virtual void setDisplayText (const juce::String&);

    /// Hands the text to the parameter, then shows the value it took.
    void commit();

    int getCaret() const { return caret; }
    int getSelectionStart() const { return selStart; }
    int getSelectionEnd() const { return selEnd; }
    bool isFocused() const { return focused; }
    void select (int anchor, int caretIndex);

    /// The character whose middle lies beyond x.
    int indexAt (int x) const;

    void mouseDown (const juce::MouseEvent&) override;
    void mouseDrag (const juce::MouseEvent&) override;
    void mouseUp (const juce::MouseEvent&) override {}
    void paint (juce::Graphics&) override;
    bool keyPressed (const juce::KeyPress&) override;
    void focusGained (FocusChangeType) override;
    void focusLost (FocusChangeType) override;

private:
    void timerCallback() override;
    int length() const { return text.length(); }
    bool hasSelection() const { return selStart != selEnd; }
    void deleteSelection();
    void setTextKeepingCaret (const juce::String&);

    TsEditor& owner;
    const TsImageFont& selectionFont;
    TsProcessor* processor = nullptr;
    int paramIndex = 0;
    bool hasDisabledText = false;
    juce::String disabledText;
    int selStart = 0, selEnd = 0, caret = 0, anchor = 0;
    bool caretVisible = true;
    bool focused = false;
};
