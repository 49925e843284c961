#include "gui/ModalOwner.h"

#include "platform/WindowOwner.h"

#include <algorithm>
#include <vector>

// Every callback holds the owner's `alive` flag and checks it first: after the owner has gone, a result that the
// framework still delivers finds nothing to touch.
//
// A dialog opened from a dialog belongs to it, and only the newer one is modal while both are open. With two modal
// windows the framework, whenever one of its windows comes to the front, raises the newer dialog and then asks the
// window system to put the older one behind it; on X11 that request stacks the two the other way round, and under
// some window managers each answer to it starts the next. So the older dialog leaves its modal state while the
// newer one is open, its end then being no result of its own, and enters it again once the newer one has gone.
struct ModalOwner::State
{
    struct Dialog
    {
        std::unique_ptr<juce::Component> window;
        std::function<void (int)> onResult;
        int runs = 0;           // its modal runs so far: only the end of the current one is its result
        bool suspended = false; // out of its modal state while a dialog opened from it is open
    };

    std::shared_ptr<bool> alive = std::make_shared<bool> (true);
    std::vector<Dialog> dialogs; // each opened from the one before it
    std::unique_ptr<juce::FileChooser> chooser;
    int openMenus = 0;

    void enter (Dialog& dialog)
    {
        std::weak_ptr<bool> flag = alive;
        juce::Component* w = dialog.window.get();
        const int run = ++dialog.runs;
        dialog.suspended = false;
        w->enterModalState (
            true,
            juce::ModalCallbackFunction::create ([this, flag, w, run] (int result) { ended (flag, w, run, result); }),
            false);
    }

    /// Makes `window` belong to the last dialog, which leaves its modal state until `window` has gone.
    void suspendLast (juce::Component& window)
    {
        if (dialogs.empty() || !dialogs.back().window->isCurrentlyModal (false))
            return; // nothing open, or its end is on its way
        Dialog& parent = dialogs.back();
        if (window.getPeer() != nullptr && parent.window->getPeer() != nullptr)
            setWindowOwner (window.getPeer()->getNativeHandle(), parent.window->getPeer()->getNativeHandle());
        parent.suspended = true;
        ++parent.runs;
        parent.window->exitModalState (0);
    }

    void ended (const std::weak_ptr<bool>& flag, juce::Component* window, int run, int result)
    {
        if (flag.expired())
            return;
        auto it = std::find_if (dialogs.begin(), dialogs.end(),
                                [window] (const Dialog& d) { return d.window.get() == window; });
        if (it == dialogs.end() || it->runs != run)
            return;
        // Out of the list before its result is handed on, so that what the result opens does not belong to it.
        Dialog done = std::move (*it);
        dialogs.erase (it);
        if (done.onResult)
            done.onResult (result);
        done.window.reset();
        if (!flag.expired() && !dialogs.empty() && dialogs.back().suspended)
            enter (dialogs.back());
    }
};

ModalOwner::ModalOwner() : state (std::make_unique<State>()) {}

ModalOwner::~ModalOwner()
{
    closeAll();
}

void ModalOwner::showMenu (juce::PopupMenu menu, juce::Component& target, std::function<void (int)> onResult,
                           int visibleId)
{
    show (std::move (menu),
          juce::PopupMenu::Options().withTargetComponent (&target).withItemThatMustBeVisible (visibleId), target,
          std::move (onResult));
}

void ModalOwner::showMenuInside (juce::PopupMenu menu, juce::Component& parent, juce::Component& caller,
                                 std::function<void (int)> onResult)
{
    show (std::move (menu), juce::PopupMenu::Options().withParentComponent (&parent).withMousePosition(), caller,
          std::move (onResult));
}

void ModalOwner::show (juce::PopupMenu menu, const juce::PopupMenu::Options& options, juce::Component& caller,
                       std::function<void (int)> onResult)
{
    State* s = state.get();
    std::weak_ptr<bool> alive = s->alive;
    juce::Component::SafePointer<juce::Component> safeCaller (&caller);
    ++s->openMenus;
    menu.showMenuAsync (options,
                        [s, alive, safeCaller, onResult = std::move (onResult)] (int result)
                        {
                            if (alive.expired())
                                return;
                            --s->openMenus;
                            if (safeCaller != nullptr && onResult)
                                onResult (result);
                        });
}

void ModalOwner::showDialog (std::unique_ptr<juce::Component> window, std::function<void (int)> onResult)
{
    // Modal before it is shown: shown first, it would find the dialog beneath still modal and bring that to the
    // front over itself.
    state->suspendLast (*window);
    state->dialogs.push_back ({ std::move (window), std::move (onResult) });
    state->enter (state->dialogs.back());
}

void ModalOwner::chooseFile (const juce::String& title, int flags, std::function<void (const juce::File&)> onChosen)
{
    State* s = state.get();
    std::weak_ptr<bool> alive = s->alive;
    s->chooser = std::make_unique<juce::FileChooser> (title, juce::File(), "*", false);
    s->chooser->launchAsync (flags,
                             [alive, onChosen = std::move (onChosen)] (const juce::FileChooser& fc)
                             {
                                 if (alive.expired())
                                     return;
                                 const juce::File file = fc.getResult();
                                 if (file != juce::File() && onChosen)
                                     onChosen (file);
                             });
}

void ModalOwner::showMessage (const juce::String& title, const juce::String& text)
{
    auto window = std::make_unique<juce::AlertWindow> (title, text, juce::MessageBoxIconType::WarningIcon);
    window->addButton ("OK", 1, juce::KeyPress (juce::KeyPress::returnKey));
    window->setAlwaysOnTop (true);
    window->centreAroundComponent (nullptr, window->getWidth(), window->getHeight());
    showDialog (std::move (window), {});
}

void ModalOwner::closeAll()
{
    if (state == nullptr)
        return;
    state->alive = std::make_shared<bool> (true); // the old flag dies here, and with it every pending callback
    if (state->openMenus > 0)
        juce::PopupMenu::dismissAllActiveMenus();
    state->openMenus = 0;
    state->chooser.reset();
    // Newest first: a window goes before the one it belongs to.
    auto dialogs = std::move (state->dialogs);
    state->dialogs.clear();
    while (!dialogs.empty())
        dialogs.pop_back();
}
