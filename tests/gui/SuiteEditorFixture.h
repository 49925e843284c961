// A suite processor and its editor in this process, with the preferences, the presets and the skin folder in a
// folder of their own, and a live signal for every view to show. The message loop is pumped by hand.
#pragma once

#include "framework/TsParameter.h"
#include "gui/display/TsAxis.h"
#include "gui/views/DenoiseView.h"
#include "gui/views/EventViews.h"
#include "gui/views/RestHumView.h"
#include "plugs/PL6/PlEditor.h"
#include "plugs/PL6/PlProcessor.h"
#include "tests/support/EditorFixture.h"

#include <cmath>
#include <random>

/// Hum at 60 Hz with a harmonic, hiss and a click every 0.2 s, the second channel's a little later: something for
/// every module to work on, at 48 kHz.
class RestorationSignal
{
public:
    explicit RestorationSignal (unsigned seed) : random (seed) {}

    float operator() (int i, int c)
    {
        const float t = static_cast<float> (i) / 48000.0f;
        float v = 0.2f * std::sin (2.0f * juce::MathConstants<float>::pi * 60.0f * t) +
                  0.05f * std::sin (2.0f * juce::MathConstants<float>::pi * 180.0f * t) + hiss (random);
        if (i % 9600 == 100 + 37 * c)
            v += 0.8f;
        return v;
    }

private:
    std::minstd_rand random;
    std::uniform_real_distribution<float> hiss { -0.03f, 0.03f };
};

class SuiteEditorTest : public EditorFixture<PlProcessor, PlEditor>
{
public:
    /// The polls of the editor and of its menu bar, as their timers run them: every section is rechecked and shows
    /// its name.
    static void settle (PlEditor& ed)
    {
        ed.timerCallback();
        ed.getMenuBar().refresh();
        ed.timerCallback();
    }

    /// Puts the editor in a window of its own on the screen.
    static void showOnScreen (PlEditor& ed)
    {
        ed.addToDesktop (0);
        ed.setVisible (true);
    }

    /// Plays `signal` for half a second in steps of 50 ms, each followed by the poll of the editor and of every
    /// view, so that each view has something to show.
    void playToEveryView (PlEditor& ed, RestorationSignal& signal)
    {
        for (int tick = 0; tick < 10; ++tick)
        {
            process (0.05, [&signal] (int i, int c) { return signal (i, c); });
            ed.timerCallback();
            ed.getDenoiseView().timerCallback();
            ed.getHumView().timerCallback();
            ed.getClickView().tick (nowSeconds());
            ed.getGateView().tick (nowSeconds());
        }
    }
};
