// What the framework asks of an editor, which lives above it in gui/. Message thread only.
// The dialogs are asynchronous: a call returns at once, and its callback is dropped if the editor closes first.
#pragma once

#include "framework/presets/PresetRecord.h"

#include <functional>
#include <string>
#include <vector>

class TsProcessor;

/// One row of the preferences dialog.
struct PrefRow
{
    enum class Kind
    {
        Choice,
        OnOff
    };

    Kind kind;
    std::string label;
    int value;                      // one of `values` (or none of them: nothing is selected); 0 or 1 for on/off
    std::vector<std::string> texts; // a choice's items...
    std::vector<int> values;        // ...and what each stands for

    static PrefRow choice (std::string label, int value, std::vector<std::string> texts, std::vector<int> values)
    {
        return { Kind::Choice, std::move (label), value, std::move (texts), std::move (values) };
    }

    static PrefRow onOff (std::string label, bool on) { return { Kind::OnOff, std::move (label), on ? 1 : 0, {}, {} }; }
};

using PrefRows = std::vector<PrefRow>;

class EditorIFace
{
public:
    virtual ~EditorIFace() = default;

    virtual TsProcessor& getProcessor() const = 0;

    /// Sets a host parameter and tells the host, without a gesture and without counting as a user's edit.
    virtual void setParamPlainNotifyingHost (int hostIndex, float plainValue) = 0;

    /// A preset or a bank has been applied, to all parameters or to one section's.
    virtual void presetApplied (bool wholePlugin) = 0;

    /// Tells the user, in plain words (UTF-8), that something they asked for has failed.
    virtual void showFailure (const std::string& message) = 0;

    /// Lets the user rename, delete and reorder the presets. `onOk` gets the result; Cancel calls nothing.
    virtual void runPresetMgrWindow (PresetList presets, std::function<void (PresetList)> onOk) = 0;

    /// `onOk` gets the same rows with the values chosen; Cancel calls nothing.
    virtual void runPreferencesDialog (PrefRows rows, std::function<void (const PrefRows&)> onOk) = 0;
};
