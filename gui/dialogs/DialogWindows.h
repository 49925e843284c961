// The window every dialog of the editors sits in: a title, the pale background, only a close button, Escape and
// the close button cancel (result 0). It owns its content and takes its size. Message thread only.
#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

class TsDialogWindow : public juce::DialogWindow
{
public:
    static constexpr juce::uint32 background = 0xFFF0FFFF;

    /// `returnConfirms`: Return ends the dialog with result 1.
    TsDialogWindow (const juce::String& title, juce::Component* content, bool returnConfirms, bool takesFocus = true)
        : juce::DialogWindow (title, juce::Colour (background), true, true, 1.0f), returnConfirms (returnConfirms)
    {
        setUsingNativeTitleBar (false);
        setTitleBarButtonsRequired (juce::DocumentWindow::closeButton, false);
        setContentOwned (content, true);
        if (juce::Desktop::getInstance().getDisplays().getPrimaryDisplay() != nullptr)
            centreWithSize (getWidth(), getHeight());
        setAlwaysOnTop (true);
        setWantsKeyboardFocus (takesFocus);
    }

    void closeButtonPressed() override { exitModalState (0); }

    bool keyPressed (const juce::KeyPress& key) override
    {
        if (key == juce::KeyPress::escapeKey)
        {
            exitModalState (0);
            return true;
        }
        if (returnConfirms && key == juce::KeyPress::returnKey)
        {
            exitModalState (1);
            return true;
        }
        return juce::DialogWindow::keyPressed (key);
    }

private:
    const bool returnConfirms;
};
