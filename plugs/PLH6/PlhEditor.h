// The hum product's editor: 798 x 268, the menu bar on top, the hum view with its axis labels on the left, the
// output meters beside it and the hum, buzz and band-limit controls on the right. The shared panel editor does
// the controls, meters and presets from the layout tables; this adds the hum view and its analyser. Message thread.
#pragma once

#include "gui/ModuleFaces.h"
#include "gui/TsAxisMenuCtl.h"
#include "gui/TsPanelEditor.h"

class PlhProcessor;
class RestHumView;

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
    TsAxisMenuCtl& getVertAxis() { return vertAxis; }

private:
    void paramChangedHook (int, float) override;

    PlhProcessor& hum;
    HumFace<PlhProcessor> face;
    std::unique_ptr<RestHumView> humView;
    TsAxisMenuCtl vertAxis; // over the level labels: the spectrum before or after the filters
};
