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

/// The time span: "1 sec", "2 sec", "4 sec", stored as "GateHorizAxis".
class TsPlgHorizAxisCtl : public TsAxisMenuCtl
{
public:
    explicit TsPlgHorizAxisCtl (class PlgEditor&);
};

/// The level range: "24 dB", "48 dB", "96 dB", stored as "GateVertAxis".
class TsPlgVertAxisCtl : public TsAxisMenuCtl
{
public:
    explicit TsPlgVertAxisCtl (class PlgEditor&);
};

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
    TsPlgVertAxisCtl& getVertAxis() { return *vertAxis; }
    TsPlgHorizAxisCtl& getHorizAxis() { return *horizAxis; }

private:
    void paramChangedHook (int, float) override;
    void pollExtraMeters() override;

    PlgProcessor& gate;
    GateFace<PlgProcessor> face;
    std::unique_ptr<RestGateView> gateView;
    std::unique_ptr<TsPlgVertAxisCtl> vertAxis;
    std::unique_ptr<TsPlgHorizAxisCtl> horizAxis;
    TsGateMeters gateMeters;
};
