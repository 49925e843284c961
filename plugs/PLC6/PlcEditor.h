// The click product's editor: 722 x 268, the menu bar on top, the click view with its two lanes and axis labels on
// the left, the output meters beside it, and the click, crackle and onset controls on the right. The shared panel
// editor does the controls, meters and presets from the layout tables; this adds the view, its grid and labels and
// the two axis menus. Message thread only.
#pragma once

#include "gui/ModuleFaces.h"
#include "gui/TsAxisMenuCtl.h"
#include "gui/TsPanelEditor.h"

class PlcProcessor;
class RestClickView;

class PlcEditor : public TsPanelEditor
{
public:
    explicit PlcEditor (PlcProcessor&);
    ~PlcEditor() override;

    void resized() override;

    void updateVertAxisLabel();
    void updateHorizAxisLabel();

    PlcProcessor& getClickProcessor() { return click; }
    RestClickView& getClickView() { return *clickView; }
    RestClickEditor& clickFace() { return face; }
    TsAxisMenuCtl& getVertAxis() { return vertAxis; }
    TsAxisMenuCtl& getHorizAxis() { return horizAxis; }

private:
    PlcProcessor& click;
    ClickFace<PlcProcessor> face;
    std::unique_ptr<RestClickView> clickView;
    TsAxisMenuCtl vertAxis, horizAxis; // over the labels: the level range, the time span
};
