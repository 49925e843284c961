/*
 * Builds the noise editor from the layout tables and keeps its frequency grid and level labels in
 * step with the display mode, curve page and level range. A mode change goes through
 * updateGridImage, which ends in updateVertAxisLabel; a page change needs only the labels and a
 * redraw.
 */
#include "plugs/PLN6/PlnEditor.h"

#include "gui/views/DenoiseView.h"
#include "plugs/PLN6/PlnEditorLayout.h"
#include "plugs/PLN6/PlnProcessor.h"

namespace
{
namespace L = PlnLayout;
using L::host;

constexpr PanelTables noiseSpec = withNoise (
    withChoices (makePanelTables (L::width, L::height, "PlnEditor", L::panelImage, L::imageRows, L::menuBarBounds,
                                  L::knobs, L::buttons, L::monitorParams,
                                  { L::gainKnob, host (Param::NoiseGain), host (Param::NoiseMonGain) },
                                  host (Param::NoiseModule), L::meterBounds, L::peakBounds, L::peakResetBounds),
                 L::choices, L::dispModeChoice),
    host (Param::NoiseModule), host (Param::NoiseLearn), host (Param::FloorLeft), host (Param::ThrScale));
} // namespace

PlnEditor::PlnEditor (PlnProcessor& p)
    : TsPanelEditor (p, noiseSpec, {}), noise (p), face (*this, p, L::window),
      denoiseView (std::make_unique<DenoiseView> (face)),
      vertAxis (
          *this, AxisMenus::noiseLevel, [this] { denoiseView->updateVertAxis(); }, [this] { updateVertAxisLabel(); })
{
    setDenoiseView (denoiseView.get());
    addViewTimer (denoiseView.get());
    // The grid constants index grids directly, so both must stay within its two slots.
    for (int g : { ViewScales::FreqGrid, ViewScales::StereoFreqGrid })
        grids[g] = juce::ImageFileFormat::loadFrom (skin (ViewScales::gridFiles[g]));

    addAxisLabels();
    showHorizLabel (ViewScales::freqLabels);
    addAndMakeVisible (*denoiseView);
    addAndMakeVisible (vertAxis);

    finishConstruction();
    updateGridImage();
}

PlnEditor::~PlnEditor()
{
    // Closes modal windows and stops the timer while denoiseView and face are still alive; the
    // members are destroyed after this body.
    getModalOwner().closeAll();
    stopTimer();
}

void PlnEditor::resized()
{
    TsPanelEditor::resized();
    denoiseView->setLane (DenoiseView::Whole, toRect (L::plotArea));
    denoiseView->setLane (DenoiseView::Upper, toRect (L::upperLane));
    denoiseView->setLane (DenoiseView::Lower, toRect (L::lowerLane));
    denoiseView->setBounds (toRect (L::viewBounds));
    // JUCE's setBounds calls resized only when the size changes; this call runs it with the lanes
    // set above in either case.
    denoiseView->resized();
    vertLabels.setBounds (toRect (L::vertLabelBounds));
    vertAxis.setBounds (toRect (L::vertAxisBounds));
    horizLabels.setBounds (toRect (L::horizLabelBounds));
    grid.setBounds (toRect (L::viewBounds));
}

void PlnEditor::updateGridImage()
{
    const int g = ViewScales::noiseGrid (noise.getDenoiseDispMode());
    // A negative grid leaves the last image standing. gridShown starts at -1, so the first valid
    // grid gets through. The labels are refreshed either way, as they depend on the mode too.
    if (g >= 0 && g != gridShown)
    {
        gridShown = g;
        grid.setImage (grids[g]);
    }
    updateVertAxisLabel();
}

void PlnEditor::updateVertAxisLabel()
{
    showVertLabel (ViewScales::noiseLevelLabels (denoisePage, noise.getDenoiseDispMode(), noise.getDenoiseAxisRange()));
}

void PlnEditor::dispModeChanged()
{
    updateGridImage();
    denoiseView->repaint();
}

void PlnEditor::pageChanged()
{
    denoiseView->repaint();
    updateVertAxisLabel();
}
