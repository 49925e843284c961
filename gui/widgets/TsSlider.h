// Sliders bound to a host parameter by index; the owning editor sets the range 0..1, so the slider's value is the
// parameter's normalised value. A knob is a rotary slider drawn from its film strip by TsLookAndFeel.
// Fine adjustment: with Shift a wheel step is the normal one divided by the factor, and in a rotary drag with
// Shift, Ctrl or the right button the full range takes factor times the distance; when those keys change during
// a drag it starts again from where the mouse and the value are, so the knob does not jump. Message thread only.
#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

class TsImageStrip;
class TsProcessor;

class TsSlider : public juce::Slider
{
public:
    static constexpr int defaultFineFactor = 10;

    explicit TsSlider (TsProcessor&);

    /// Binds the slider; a double click, or a click with Alt, returns it to the parameter's default.
    /// The slider takes the parameter's value without notifying.
    void setParamIndex (int);
    int getParamIndex() const { return paramIndex; }
    TsProcessor& getProcessor() const { return processor; }

    void setImageStrip (const TsImageStrip* s) { strip = s; }
    const TsImageStrip* getImageStrip() const { return strip; }

    void setFineFactor (int f) { fineFactor = f; }
    int getFineFactor() const { return fineFactor; }

    juce::String getTextFromValue (double) override;

    void mouseDown (const juce::MouseEvent&) override;
    void mouseDrag (const juce::MouseEvent&) override;
    void mouseWheelMove (const juce::MouseEvent&, const juce::MouseWheelDetails&) override;

    static bool isFine (const juce::ModifierKeys&);

private:
    bool ownsDrag() const;
    void startDrag (juce::Point<float> position, bool fine);

    TsProcessor& processor;
    const TsImageStrip* strip = nullptr;
    int paramIndex = -1;
    int fineFactor = defaultFineFactor;

    bool dragging = false, dragFine = false;
    juce::Point<float> dragStart;
    double dragStartProportion = 0.0;
};

class TsImageKnob : public TsSlider
{
public:
    explicit TsImageKnob (TsProcessor&);
};
