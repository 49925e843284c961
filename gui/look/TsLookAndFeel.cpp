/*
 * Turns a rotary slider's proportion into one frame of its film strip and draws that frame scaled
 * to the slider's rectangle.
 */
#include "gui/look/TsLookAndFeel.h"

#include "gui/look/TsImageStrip.h"
#include "gui/widgets/TsSlider.h"

int TsLookAndFeel::frameFor (float proportion, int frames)
{
    // Truncation gives each frame an equal share: with 64 frames, 0.5 gives 32, while 1.0 gives 64
    // and needs the clamp to 63.
    const int frame = static_cast<int> (static_cast<float> (frames) * proportion);
    return juce::jlimit (0, frames - 1, frame);
}

void TsLookAndFeel::drawRotarySlider (juce::Graphics& g, int x, int y, int width, int height, float proportion, float,
                                      float, juce::Slider& slider)
{
    if (!slider.isEnabled()) // also false when a parent is disabled: the panel shows through
        return;
    const auto* knob = dynamic_cast<TsImageKnob*> (&slider);
    if (knob == nullptr || knob->getImageStrip() == nullptr)
        return;
    const TsImageStrip& strip = *knob->getImageStrip();
    strip.drawFrame (g, frameFor (proportion, strip.getFrameCount()), { x, y, width, height });
}
