// The look-and-feel that every editor installs on its knobs: a rotary slider is one frame of its film strip.
// Everything else is the framework's. Message thread only.
#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

class TsLookAndFeel : public juce::LookAndFeel_V2
{
public:
    /// The frame of a `frames`-frame strip that shows `proportion` (0..1).
    static int frameFor (float proportion, int frames);

    void drawRotarySlider (juce::Graphics&, int x, int y, int width, int height, float proportion, float startAngle,
                           float endAngle, juce::Slider&) override;
};
