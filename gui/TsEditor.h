// The base of every editor window: one tooltip window shared by the whole process, the registry of the editor's
// entry fields (so that focus can leave all of them at once), the stored size and the interface scale, and the
// operations through which the menu bar, the preset model, the preferences and the widgets reach the concrete
// editor. It also shows the editor's menus and dialogs (ModalOwner), which close with it. Message thread only.
#pragma once

#include "framework/EditorIFace.h"
#include "gui/ModalOwner.h"

#include <juce_audio_processors/juce_audio_processors.h>

class TsEditText;
class TsProcessor;

/// When an editor window gains focus no child is focused, so an entry field never grabs the keyboard on its own.
class TsKeyboardFocusTraverser : public juce::KeyboardFocusTraverser
{
public:
    juce::Component* getDefaultComponent (juce::Component*) override { return nullptr; }
};

class TsEditor : public juce::AudioProcessorEditor, public EditorIFace
{
public:
    static constexpr int suiteWidth = 768, suiteHeight = 547;

    explicit TsEditor (TsProcessor&);
    ~TsEditor() override;

    std::unique_ptr<juce::ComponentTraverser> createKeyboardFocusTraverser() override;
    void paint (juce::Graphics&) override {}
    int getControlParameterIndex (juce::Component&) override;

    // What the framework asks of an editor

    TsProcessor& getProcessor() const override { return processor; }

    /// Sets the host parameter and tells the host: no gesture, not a user's edit. Out-of-range indices do nothing.
    void setParamPlainNotifyingHost (int hostIndex, float plainValue) override;
    void presetApplied (bool) override {}
    void showFailure (const std::string& message) override;
    void runPresetMgrWindow (PresetList, std::function<void (PresetList)> onOk) override;
    void runPreferencesDialog (PrefRows, std::function<void (const PrefRows&)> onOk) override;

    // What the menu bar, the preferences and the widgets ask of it

    virtual void setKnobDragMode (int) {}
    virtual void setShowValuePopups (bool) {}

    /// Scales every window of the process by percent / 100 and re-applies the stored size.
    virtual void setInterfaceScale (int percent);
    virtual void setMeterUpdateMsec (int) {}
    virtual void resetPeaks (int) {}
    virtual void unfocusEditTexts();
    virtual void applyPreferences();

    void focusEditTexts();
    void addEditText (TsEditText*);
    void removeEditText (TsEditText*);
    const juce::Array<TsEditText*>& getEditTexts() const { return editTexts; }

    void setStoredSize (int w, int h);
    void setDefaultSize() { setStoredSize (suiteWidth, suiteHeight); }
    int getStoredWidth() const { return storedWidth; }
    int getStoredHeight() const { return storedHeight; }

    ModalOwner& getModalOwner() { return modals; }
    juce::TooltipWindow& getTooltipWindow() { return *tooltipWindow; }

    // The preferences as this editor applies them, clamped

    int knobDragModePref() const;
    int interfaceScalePref() const;
    int meterUpdateMsecPref() const;

protected:
    TsProcessor& processor;

private:
    int storedWidth = 0, storedHeight = 0;
    juce::SharedResourcePointer<juce::TooltipWindow> tooltipWindow;
    juce::Array<TsEditText*> editTexts;
    ModalOwner modals; // last, so that it closes first

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (TsEditor)
};
