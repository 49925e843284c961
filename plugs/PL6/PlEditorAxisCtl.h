// The suite's invisible click areas over the display's axis labels. A click opens a small menu that changes the
// current view's range (the time span of the click and gate views, the level range of the click, noise and gate
// views, the hum spectrum's place before or after the filters); the choice is stored as a preference, and the view
// and the labels follow at once. Message thread only.
#pragma once

#include "gui/TsAxisMenuCtl.h"

class PlEditor;

class TsPlsAxisCtl : public juce::Component
{
public:
    TsPlsAxisCtl (PlEditor&, bool vertical);

    /// The menu for a view (gui/TsAxisMenuCtl.h), or none.
    static const AxisMenu* menuFor (bool vertical, int view);

    /// Builds the menu for the current view with the stored value ticked; null when the view has none.
    std::unique_ptr<juce::PopupMenu> buildMenu() const;

    /// What a chosen item does (0: dismissed), then the labels follow.
    void menuResult (int view, int id);

    void mouseDown (const juce::MouseEvent&) override;
    void paint (juce::Graphics&) override {}

private:
    PlEditor& owner;
    const bool vertical;
};

class TsPlsVertAxisCtl : public TsPlsAxisCtl
{
public:
    explicit TsPlsVertAxisCtl (PlEditor& e) : TsPlsAxisCtl (e, true) {}
};

class TsPlsHorizAxisCtl : public TsPlsAxisCtl
{
public:
    explicit TsPlsHorizAxisCtl (PlEditor& e) : TsPlsAxisCtl (e, false) {}
};
