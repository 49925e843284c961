// A choice field: the text of a stepped parameter (or of its own list of items), with a menu of the choices on a
// click and stepping from the select button beside it. Disabled choices are skipped. Each change is announced to
// the listening editor with a change message. Message thread only.
#pragma once

#include "gui/widgets/TsStaticText.h"

class ModalOwner;
class TsProcessor;

class TsStaticTextPopupCtl : public TsStaticText, public juce::ChangeBroadcaster
{
public:
    /// `paramIndex` -1 for a field with its own items.
    TsStaticTextPopupCtl (const TsImageFont&, TsProcessor&, int paramIndex, ModalOwner&);

    void updateText();
    void setItems (const juce::StringArray&);
    void setItemEnabled (int item, bool on);
    bool isItemEnabled (int item) const;
    int getNumChoices() const;
    int getSelectedItem() const { return selected; }
    void setSelectedItem (int);
    float getValue() const;
    int getParamIndex() const { return paramIndex; }

    virtual void stepChoice (bool up);

    /// The menu's entries: texts of the items, or of the parameter's values up to the first empty one.
    juce::StringArray menuTexts() const;

    /// What a pick from the menu does (`id` = position + 1).
    void menuPicked (int id);

    void mouseDown (const juce::MouseEvent&) override;

private:
    int range() const; // maximum - minimum of a bound parameter
    int currentIndex() const;

    TsProcessor& processor;
    const int paramIndex;
    ModalOwner& modals;
    juce::StringArray items;
    juce::Array<bool> enabled;
    int selected = -1;
    int minimum = 0;
};
