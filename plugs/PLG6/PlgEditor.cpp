/*
 * Builds the gate editor from constant layout tables, then adds the gate view, two axis menus and
 * the gate's own meters. An axis menu's callbacks update the view and the matching label strip,
 * which is chosen from the setting stored in the processor. Parameter changes and meter polls
 * arrive through the base class's hooks and are passed on to the gate meters.
 */
#include "plugs/PLG6/PlgEditor.h"

#include "gui/views/EventViews.h"
#include "gui/views/ViewScales.h"
#include "plugs/PLG6/PlgEditorLayout.h"
#include "plugs/PLG6/PlgProcessor.h"

namespace
{
namespace L = PlgLayout;
using L::host;

// Host indices are record minus 147, so record 156 becomes 9. withChoices adds the look-ahead and
// knee rows to the common tables. Knob row 4 is the output gain, and the monitor gain has no knob
// row.
constexpr PanelTables gateSpec = withChoices (
    makePanelTables (L::width, L::height, "PlgEditor", L::panelImage, L::imageRows, L::menuBarBounds, L::knobs,
                     L::buttons, L::monitorParams, { L::gainKnob, host (Param::GateGain), host (Param::GateMonGain) },
                     host (Param::GateModule), L::meterBounds, L::peakBounds, L::peakResetBounds),
    L::choices);
} // namespace

PlgEditor::PlgEditor (PlgProcessor& p)
    : TsPanelEditor (p, gateSpec, {}), gate (p), face (*this, p, L::window),
      gateView (std::make_unique<RestGateView> (face)),
      vertAxis (
          *this, AxisMenus::gateLevel, [this] { gateView->updateVertAxis(); }, [this] { updateVertAxisLabel(); }),
      horizAxis (
          *this, AxisMenus::gateTime, [this] { gateView->updateHorizAxis(); }, [this] { updateHorizAxisLabel(); }),
      gateMeters (*this, host (Param::GateThresh), image (L::Image::MeterSlider))
{
    addViewTimer (gateView.get());
    gateMeters.addTo (*this);
    grid.setImage (juce::ImageFileFormat::loadFrom (skin (ViewScales::gridFiles[ViewScales::gateGrid])));

    addAxisLabels();
    addAndMakeVisible (*gateView);
    // JUCE puts later children in front, so the menus go in after the labels they cover and
    // receive the clicks there.
    addAndMakeVisible (vertAxis);
    addAndMakeVisible (horizAxis);

    updateHorizAxisLabel();
    updateVertAxisLabel();
    finishConstruction();
}

PlgEditor::~PlgEditor()
{
    // The view and the gate meters are destroyed before the base destructor runs, so the timer
    // must not outlast this body.
    getModalOwner().closeAll();
    stopTimer();
}

void PlgEditor::resized()
{
    TsPanelEditor::resized();
    gateMeters.setBounds (L::gateLevelBounds, L::gateReductionBounds, L::gateSliderBounds);
    vertLabels.setBounds (toRect (L::vertLabelBounds));
    vertAxis.setBounds (toRect (L::vertAxisBounds));
    horizLabels.setBounds (toRect (L::horizLabelBounds));
    horizAxis.setBounds (toRect (L::horizAxisBounds));
    grid.setBounds (toRect (L::viewBounds));
    // In view coordinates: 391 by 175 at (1, 1) leaves a one-unit border inside the 393 by 177
    // view.
    gateView->setArea (toRect (L::plotArea));
    gateView->setBounds (toRect (L::viewBounds));
}

void PlgEditor::updateVertAxisLabel()
{
    const int frame = ViewScales::gateLevelLabels (gate.getGateVertAxis());
    showVertLabel (frame);
}

void PlgEditor::updateHorizAxisLabel()
{
    const int frame = ViewScales::timeLabels (gate.getGateHorizAxis());
    showHorizLabel (frame);
}

void PlgEditor::paramChangedHook (int i, float value)
{
    // Every index is passed on unfiltered, as a host index like the threshold's given to the
    // meters at construction.
    gateMeters.parameterChanged (i, value);
}

void PlgEditor::pollExtraMeters()
{
    gateMeters.poll();
}
