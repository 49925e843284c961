// An invisible click area over a view's axis labels: a click opens a menu of the axis ranges inside the editor,
// with the stored one ticked; a choice is stored as the preference (item - 1) and the view takes it up, and the
// labels follow whether or not anything was chosen. Message thread only.
#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

class TsEditor;

class TsAxisMenuCtl : public juce::Component
{
public:
    TsAxisMenuCtl (TsEditor& owner, const char* pref, juce::StringArray items, std::function<void()> onChosen,
                   std::function<void()> updateLabels, int defaultValue = 0);

    /// Items 1 .. n; none is ticked when the stored value lies outside them.
    juce::PopupMenu buildMenu() const;

    /// What a chosen item does (0: dismissed).
    void menuResult (int id);

    void mouseDown (const juce::MouseEvent&) override;
    void paint (juce::Graphics&) override {}

private:
    TsEditor& owner;
    const char* const pref;
    const int defaultValue; // of the preference, when it is not stored
    const juce::StringArray items;
    const std::function<void()> onChosen, updateLabels;
};
