// The gate product's editor: 768 x 268, the menu bar on top, the gate view with its axis labels on the left, the
// output meters beside it, the threshold slider by the gate level bar and the gain reduction bar, and the gate's
// knobs, MONITOR and the look-ahead and knee choices on the right. The shared panel editor does the controls,
// meters and presets from the layout tables; this adds the view, its labels and axis menus and the gate meters.
// Message thread only.
#pragma once

#include "gui/ModuleFaces.h"
#include "gui/TsAxisMenuCtl.h"
#include "gui/TsPanelEditor.h"
#include "gui/meters/TsGateMeters.h"

class PlgProcessor;
class RestGateView;

class PlgEditor : public TsPanelEditor
{
public:
    explicit PlgEditor (PlgProcessor&);
    ~PlgEditor() override;

    void resized() override;

    void updateVertAxisLabel();
    void updateHorizAxisLabel();

    PlgProcessor& getGateProcessor() { return gate; }
    RestGateView& getGateView() { return *gateView; }
    RestGateEditor& gateFace() { return face; }
    TsGateMeters& getGateMeters() { return gateMeters; }
    TsAxisMenuCtl& getVertAxis() { return vertAxis; }
    TsAxisMenuCtl& getHorizAxis() { return horizAxis; }

private:
    void paramChangedHook (int, float) override;
    void pollExtraMeters() override;

    PlgProcessor& gate;
    GateFace<PlgProcessor> face;
    std::unique_ptr<RestGateView> gateView;
    TsAxisMenuCtl vertAxis, horizAxis; // over the labels: the level range, the time span
    TsGateMeters gateMeters;
};
