#include "plugs/PLN6/PlnEditor.h"

#include "gui/views/DenoiseView.h"
#include "plugs/PLN6/PlnEditorLayout.h"
#include "plugs/PLN6/PlnProcessor.h"

namespace
{
namespace L = PlnLayout;
using L::host;

constexpr PanelTables noiseSpec =
    withNoise (withChoices (makePanelTables (
                                L::width, L::height, "PlnEditor", L::panelImage, L::menuBarBounds, L::knobs, L::buttons,
                                L::monitorParams, { L::gainKnob, host (Param::NoiseGain), host (Param::NoiseMonGain) },
                                host (Param::NoiseModule), L::meterBounds, L::peakBounds, L::peakResetBounds),
                            L::choices, L::dispModeChoice),
               host (Param::NoiseModule), host (Param::NoiseLearn), host (Param::FloorLeft), host (Param::ThrScale));

constexpr int stereoDisplay = 3;
} // namespace

PlnEditor::PlnEditor (PlnProcessor& p)
    : TsPanelEditor (p, noiseSpec, {}), noise (p), face (*this, p, L::window),
      denoiseView (std::make_unique<DenoiseView> (face)),
      vertAxis (
          *this, AxisMenus::noiseLevel, [this] { denoiseView->updateVertAxis(); }, [this] { updateVertAxisLabel(); })
{
    setDenoiseView (denoiseView.get());
    addViewTimer (denoiseView.get());
    grids[0] = juce::ImageFileFormat::loadFrom (skin (Layout::gridFreq));
    grids[1] = juce::ImageFileFormat::loadFrom (skin (Layout::gridStereoFreq));

    addAxisLabels();
    showHorizLabel (L::horizLabelFrame);
    addAndMakeVisible (*denoiseView);
    addAndMakeVisible (vertAxis);

    finishConstruction();
    updateGridImage();
}

PlnEditor::~PlnEditor()
{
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
    denoiseView->resized();
    vertLabels.setBounds (toRect (L::vertLabelBounds));
    vertAxis.setBounds (toRect (L::vertAxisBounds));
    horizLabels.setBounds (toRect (L::horizLabelBounds));
    grid.setBounds (toRect (L::viewBounds));
}

void PlnEditor::updateGridImage()
{
    const int mode = noise.getDenoiseDispMode();
    const int g = mode == stereoDisplay ? 1 : (mode >= 0 && mode < stereoDisplay ? 0 : gridShown);
    if (g >= 0 && g != gridShown)
    {
        gridShown = g;
        grid.setImage (grids[g]);
    }
    updateVertAxisLabel();
}

void PlnEditor::updateVertAxisLabel()
{
    const int m = noise.getDenoiseDispMode(), r = noise.getDenoiseAxisRange();
    int frame = 0;
    if (denoisePage >= DenoiseView::Amount)
        frame = m == stereoDisplay ? 13 : 12;
    else if (r >= 0 && r <= 3)
        frame = m == stereoDisplay ? 8 + r : (r == 3 ? 7 : 2 + 2 * r);
    showVertLabel (frame);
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
