// The noise product's editor: 687 x 311, the menu bar on top, the denoise view with its axis labels on the left,
// the output meters beside it, the denoise knobs, MONITOR, AUTO and the knee on the right, and below the view the
// learn row, the display mode and the curve pages. The shared panel editor does the controls, meters, learning,
// curve pages and presets from the layout tables; this adds the view, its grid and labels. Message thread.
#pragma once

#include "gui/ModuleFaces.h"
#include "gui/TsAxisMenuCtl.h"
#include "gui/TsPanelEditor.h"
#include "gui/views/ViewScales.h"

class DenoiseView;
class PlnProcessor;

class PlnEditor : public TsPanelEditor
{
public:
    explicit PlnEditor (PlnProcessor&);
    ~PlnEditor() override;

    void resized() override;

    /// The FREQ grid for one plot, the STEREOFREQ grid for two lanes; other modes leave it.
    void updateGridImage();
    void updateVertAxisLabel();

    PlnProcessor& getNoiseProcessor() { return noise; }
    DenoiseView& getDenoiseView() { return *denoiseView; }
    DenoiseEditor& denoiseFace() { return face; }
    TsAxisMenuCtl& getVertAxis() { return vertAxis; }
    bool showsStereoGrid() const { return gridShown == ViewScales::StereoFreqGrid; }

private:
    void dispModeChanged() override;
    void pageChanged() override;

    PlnProcessor& noise;
    DenoiseFace<PlnProcessor> face;
    std::unique_ptr<DenoiseView> denoiseView;
    TsAxisMenuCtl vertAxis; // over the level labels: the level range
    juce::Image grids[2];   // the two frequency grids, FreqGrid and StereoFreqGrid
    int gridShown = -1;
};
