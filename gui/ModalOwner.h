// Shows an editor's menus, dialogs, file choosers and messages. They are modal but run no loop of their own, since
// a host may delete the editor, or the whole plug-in, at any time: each call returns at once and goes on in its
// callback. What is still open when the owner dies is closed, and its callback is never called. Message thread only.
#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <memory>

class ModalOwner
{
public:
    ModalOwner();
    ~ModalOwner();

    /// `onResult` gets the chosen item's id, or 0 when the menu was dismissed. It is dropped if `target` dies first.
    /// A menu too long for the screen opens scrolled so that item `visibleId` is in view (0: from its top).
    void showMenu (juce::PopupMenu, juce::Component& target, std::function<void (int)> onResult, int visibleId = 0);

    /// The same, but the menu opens inside `parent` (its window) at the mouse position; the result is dropped if
    /// `caller` dies first.
    void showMenuInside (juce::PopupMenu, juce::Component& parent, juce::Component& caller,
                         std::function<void (int)> onResult);

    /// Runs the window until it leaves its modal state. It is deleted after `onResult`, which may be empty. Shown
    /// while another dialog is open, it belongs to that one, which stays beneath it until it has gone.
    void showDialog (std::unique_ptr<juce::Component> window, std::function<void (int)> onResult);

    /// `flags` are juce::FileBrowserComponent's. Cancel calls nothing.
    void chooseFile (const juce::String& title, int flags, std::function<void (const juce::File&)> onChosen);

    /// A text with an OK button.
    void showMessage (const juce::String& title, const juce::String& text);

    /// Closes everything and drops the callbacks.
    void closeAll();

private:
    void show (juce::PopupMenu, const juce::PopupMenu::Options&, juce::Component& caller, std::function<void (int)>);

    struct State;
    std::unique_ptr<State> state;
};
