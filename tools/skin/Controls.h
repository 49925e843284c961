// The controls' images: the knob's film strip, the switch and button faces, the menu bar's buttons, the meters'
// lit bars, the handles, the slider thumb and the About box's logo.
#pragma once

#include "Canvas.h"

namespace Skin
{
/// Frame i at i / (frames - 1) of the knob's travel.
juce::Image drawDial (int w, int h, int frames);

/// The step button of a choice field: normal, pressed.
juce::Image drawSelectButton (int w, int h);

/// A switch whose caption is printed on the panel beside its key: off, off pressed, on, on pressed.
juce::Image drawKeySwitch (int w, int h);

/// The key of a key switch inside its bounds, where the panel's caption must leave room.
juce::Rectangle<float> keySwitchKey (juce::Rectangle<float> bounds);

/// A labelled button with a lamp: off, off pressed, on, on pressed (or normal, pressed for two frames).
juce::Image drawLampButton (int w, int h, const juce::String& label, int frames);

/// A page button of the curve editor: off, off pressed, on, on pressed.
juce::Image drawPageButton (int w, int h, const juce::String& label);

enum class MenuGlyph
{
    Text,
    Previous,
    Next
};

/// A button of the menu bar; four frames show the on state with the accent.
juce::Image drawMenuButton (int w, int h, const juce::String& label, int frames, MenuGlyph = MenuGlyph::Text);

/// A lit bar, coloured along its length by the level each row stands for.
juce::Image drawMeterBar (int w, int h, const Layout::MeterCurvePoint* curve, int count, juce::Colour low,
                          juce::Colour high, bool warn);

/// A band-limit handle of the hum view, unscaled: normal, hovered.
juce::Image drawBandHandle (bool highPass);

/// A curve point of the noise view, unscaled: normal, hovered.
juce::Image drawPointHandle (juce::Colour);

/// The threshold slider's thumb, pointing right at the level meter.
juce::Image drawSliderThumb();

/// The About box's logo: the name over a line of sound that comes out of the noise clean.
juce::Image drawAboutLogo (int w, int h);
} // namespace Skin
