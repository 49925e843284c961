/*
 * Connects a juce::Slider to a parameter's default, value and text, and takes over the dragging of
 * three rotary styles to add fine adjustment. mouseDown() decides who handles the drag, and
 * mouseDrag() follows that choice; other styles stay with juce::Slider. Each drag is measured from
 * a stored start point and proportion, which startDrag() renews.
 */
#include "gui/widgets/TsSlider.h"

#include "framework/TsParameter.h"
#include "framework/TsProcessor.h"

TsSlider::TsSlider (TsProcessor& p) : processor (p) {}

// A negative index unbinds the slider, but its value and double-click default stay as they were.
void TsSlider::setParamIndex (int i)
{
    paramIndex = i;
    if (i < 0)
        return;
    if (TsParameter* param = processor.getHostParam (i))
    {
        setDoubleClickReturnValue (true, param->getDefaultValue(), juce::ModifierKeys::altModifier);
        setValue (processor.getParamNorm (i), juce::dontSendNotification);
    }
}

// Hands the slider's value to the parameter as a normalised one, so the text is right only with
// the range 0..1.
juce::String TsSlider::getTextFromValue (double v)
{
    if (paramIndex < 0)
        return {};
    TsParameter* param = processor.getHostParam (paramIndex);
    return param != nullptr ? param->getTextForValue (static_cast<float> (v)) : juce::String();
}

bool TsSlider::isFine (const juce::ModifierKeys& mods)
{
    return mods.isShiftDown() || mods.isCtrlDown() || mods.isRightButtonDown();
}

bool TsSlider::ownsDrag() const
{
    const auto style = getSliderStyle();
    return style == RotaryHorizontalDrag || style == RotaryVerticalDrag || style == RotaryHorizontalVerticalDrag;
}

void TsSlider::startDrag (juce::Point<float> position, bool fine)
{
    dragStart = position;
    dragFine = fine;
    dragStartProportion = valueToProportionOfLength (getValue());
}

void TsSlider::mouseDown (const juce::MouseEvent& e)
{
    // The base class goes first: an Alt click may reset the value there, and startDrag() must read
    // the result.
    juce::Slider::mouseDown (e);
    dragging = ownsDrag() && isEnabled();
    if (dragging)
        startDrag (e.position, isFine (e.mods));
}

void TsSlider::mouseDrag (const juce::MouseEvent& e)
{
    if (!dragging)
    {
        juce::Slider::mouseDrag (e);
        return;
    }
    const bool fine = isFine (e.mods);
    if (fine != dragFine)
        startDrag (e.position, fine);

    // Screen y grows downwards, so dy is turned round to make an upward drag raise the value.
    const float dx = e.position.x - dragStart.x, dy = dragStart.y - e.position.y;
    const auto style = getSliderStyle();
    const float delta = style == RotaryHorizontalDrag ? dx : style == RotaryVerticalDrag ? dy : dx + dy;
    const double distance = getMouseDragSensitivity() * (dragFine ? fineFactor : 1);
    // With a sensitivity of 250, 50 pixels up add 0.2, or 0.02 in a fine drag with factor 10.
    const double proportion = juce::jlimit (0.0, 1.0, dragStartProportion + delta / distance);
    setValue (proportionOfLengthToValue (proportion), juce::sendNotificationSync);
}

void TsSlider::mouseWheelMove (const juce::MouseEvent& e, const juce::MouseWheelDetails& wheel)
{
    if (!e.mods.isShiftDown())
    {
        juce::Slider::mouseWheelMove (e, wheel);
        return;
    }
    auto fine = wheel;
    // Both axes are scaled, as juce::Slider may use either of them for the step.
    fine.deltaX /= static_cast<float> (fineFactor);
    fine.deltaY /= static_cast<float> (fineFactor);
    juce::Slider::mouseWheelMove (e, fine);
}

TsImageKnob::TsImageKnob (TsProcessor& p) : TsSlider (p)
{
    // This style is one that ownsDrag() accepts, which gives the knob its fine drag.
    setSliderStyle (RotaryVerticalDrag);
    setTextBoxStyle (NoTextBox, true, 0, 0);
}
