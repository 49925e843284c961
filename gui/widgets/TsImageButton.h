// Buttons drawn from a film strip: one frame for each of normal, mouse over, pressed and disabled, off and on.
// Message thread only.
#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>

class TsImageStrip;

class TsImageButton : public juce::Button
{
public:
    enum State
    {
        Normal,
        Over,
        Pressed,
        Disabled,
        On = 4
    };

    explicit TsImageButton (const juce::String& name = {});

    /// Fills the frame table from the strip's frame count (2, 4 or 8); other counts leave it as it is.
    void setImageStrip (const TsImageStrip*);
    const TsImageStrip* getImageStrip() const { return strip; }
    void reverseFrames();
    void setOnFrames (int frame);
    void clearFrames() { frames.fill (0); }
    void setDisabledDrawsNormal (bool on) { disabledDrawsNormal = on; }

    int currentState (bool over, bool down) const;
    int frameForState (int state) const { return frames[static_cast<std::size_t> (state)]; }

    void paintButton (juce::Graphics&, bool over, bool down) override;

private:
    const TsImageStrip* strip = nullptr;
    std::array<int, 8> frames {};
    bool disabledDrawsNormal = false;
};

/// The menu bar's preset button, which acts when pressed rather than when released.
class TsPresetMenuButton : public TsImageButton
{
public:
    TsPresetMenuButton() { setTriggeredOnMouseDown (true); }
};
