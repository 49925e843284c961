#include "gui/ModalOwner.h"

#include <vector>

// Every callback holds the owner's `alive` flag and checks it first: after the owner has gone, a result that the
// framework still delivers finds nothing to touch.
struct ModalOwner::State
{
    std::shared_ptr<bool> alive = std::make_shared<bool> (true);
    std::vector<std::unique_ptr<juce::Component>> dialogs;
    std::unique_ptr<juce::FileChooser> chooser;
    int openMenus = 0;

    void removeDialog (juce::Component* window)
    {
        for (auto it = dialogs.begin(); it != dialogs.end(); ++it)
            if (it->get() == window)
            {
                auto owned = std::move (*it);
                dialogs.erase (it);
                return;
            }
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
    State* s = state.get();
    std::weak_ptr<bool> alive = s->alive;
    juce::Component* w = window.get();
    s->dialogs.push_back (std::move (window));
    w->setVisible (true);
    w->enterModalState (true,
                        juce::ModalCallbackFunction::create (
                            [s, alive, w, onResult] (int result)
                            {
                                if (alive.expired())
                                    return;
                                if (onResult)
                                    onResult (result);
                                if (!alive.expired()) // the callback may have closed the editor's modals itself
                                    s->removeDialog (w);
                            }),
                        false);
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
    auto dialogs = std::move (state->dialogs);
    state->dialogs.clear();
    dialogs.clear();
}
