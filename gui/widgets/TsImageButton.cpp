/*
 * Maps a button's state to a frame of its film strip through an eight-entry table: currentState()
 * gives the index, frameForState() the frame, and paintButton() draws it. setImageStrip() rewrites
 * entries for the strip's frame count, so reverseFrames(), setOnFrames() and other adjustments
 * belong after it.
 */
#include "gui/widgets/TsImageButton.h"

#include "gui/look/TsImageStrip.h"

TsImageButton::TsImageButton (const juce::String& name) : juce::Button (name)
{
    setWantsKeyboardFocus (false);
}

void TsImageButton::setImageStrip (const TsImageStrip* s)
{
    strip = s;
    const int n = s != nullptr ? s->getFrameCount() : 0;
    auto& f = frames;
    if (n == 2)
    {
        f[Normal] = 0, f[Pressed] = 1, f[Disabled] = 0;
        f[On + Normal] = f[On + Over] = f[On + Pressed] = f[On + Disabled] = 1;
    }
    else if (n == 4)
    {
        // Off and off pressed use frames 0 and 1, on and on pressed 2 and 3. Entries not named
        // here keep their earlier frame, 0 in a new table.
        f[Normal] = 0, f[Pressed] = 1;
        f[On + Normal] = f[On + Over] = 2, f[On + Pressed] = 3, f[On + Disabled] = 2;
    }
    else if (n == 8)
    {
        for (int i = 0; i < 8; ++i)
            f[static_cast<std::size_t> (i)] = i;
    }
    repaint();
}

// Mirrors the table within the strip: with 4 frames, 1 becomes 2 and 3 becomes 0. A second call
// restores it.
void TsImageButton::reverseFrames()
{
    const int n = strip != nullptr ? strip->getFrameCount() : 0;
    for (auto& f : frames)
        f = n - 1 - f;
}

void TsImageButton::setOnFrames (int frame)
{
    for (int i = On; i < On + 4; ++i)
        frames[static_cast<std::size_t> (i)] = frame;
}

// Disabled wins over pressed, and pressed over mouse over. On adds 4: pressed while on is 2 + 4 =
// 6.
int TsImageButton::currentState (bool over, bool down) const
{
    int state = Normal;
    if (!isEnabled())
        state = disabledDrawsNormal ? Normal : Disabled;
    else if (down)
        state = Pressed;
    else if (over)
        state = Over;
    return state + (getToggleState() ? On : 0);
}

void TsImageButton::paintButton (juce::Graphics& g, bool over, bool down)
{
    if (strip != nullptr)
        strip->drawFrame (g, frameForState (currentState (over, down)), getLocalBounds());
}
