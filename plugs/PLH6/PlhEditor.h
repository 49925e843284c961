// The hum product's editor: 798 x 268, the menu bar on top, the hum view with its axis labels on the left, the
// output meters beside it and the hum, buzz and band-limit controls on the right. The shared panel editor does
// the controls, meters and presets from the layout tables; this adds the hum view and its analyser. Message thread.
#pragma once

#include "gui/ModuleFaces.h"
#include "gui/TsPanelEditor.h"

class PlhProcessor;
class RestHumView;
class TsPlhVertAxisCtl;

class PlhEditor : public TsPanelEditor
{
public:
    explicit PlhEditor (PlhProcessor&);
    ~PlhEditor() override;

    void resized() override;

    void applyPreferences() override;
    void changeListenerCallback (juce::ChangeBroadcaster*) override;

    PlhProcessor& getHumProcessor() { return hum; }
    RestHumView& getHumView() { return *humView; }
    RestHumEditor& humFace() { return face; }
    TsPlhVertAxisCtl& getVertAxis() { return *vertAxis; }

private:
    void paramChangedHook (int, float) override;

    PlhProcessor& hum;
    HumFace<PlhProcessor> face;
    std::unique_ptr<RestHumView> humView;
    std::unique_ptr<TsPlhVertAxisCtl> vertAxis;
};

/// The invisible click area over the level labels: a menu that puts the analysed spectrum before or after the
/// filters, stored as "HumSpectPre".
class TsPlhVertAxisCtl : public juce::Component
{
public:
    explicit TsPlhVertAxisCtl (PlhEditor& e) : owner (e) {}

    /// The menu with the stored place ticked: 1 "Spectrum Pre", 2 "Spectrum Post".
    juce::PopupMenu buildMenu() const;

    /// What a chosen item does (0: dismissed).
    void menuResult (int id);

    void mouseDown (const juce::MouseEvent&) override;
    void paint (juce::Graphics&) override {}

private:
    PlhEditor& owner;
};
