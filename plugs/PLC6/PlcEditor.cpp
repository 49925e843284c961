/*
 * Builds the click editor from constant layout tables and adds a live view with two axis menus.
 * Each menu gets two callbacks, one for the view and one for the label strip, and both strips are
 * chosen from the axis settings the processor stores. The view works through the face, so the face
 * is built first and destroyed last.
 */
#include "plugs/PLC6/PlcEditor.h"

#include "gui/views/EventViews.h"
#include "gui/views/ViewScales.h"
#include "plugs/PLC6/PlcEditorLayout.h"
#include "plugs/PLC6/PlcProcessor.h"

namespace
{
namespace L = PlcLayout;
using L::host;

// Parameters are host indices, record minus 18, so record 28 becomes 10. Knob row 4 is the output
// gain; the monitor gain is named beside it because it has no knob row of its own.
constexpr PanelTables clickSpec =
    makePanelTables (L::width, L::height, "PlcEditor", L::panelImage, L::imageRows, L::menuBarBounds, L::knobs,
                     L::buttons, L::monitorParams, { L::gainKnob, host (Param::ClickGain), host (Param::ClickMonGain) },
                     host (Param::ClickModule), L::meterBounds, L::peakBounds, L::peakResetBounds);
} // namespace

PlcEditor::PlcEditor (PlcProcessor& p)
    : TsPanelEditor (p, clickSpec, {}), click (p), face (*this, p, L::window),
      clickView (std::make_unique<RestClickView> (face)),
      vertAxis (
          *this, AxisMenus::clickLevel, [this] { clickView->updateVertAxis(); }, [this] { updateVertAxisLabel(); }),
      horizAxis (
          *this, AxisMenus::clickTime, [this] { clickView->updateHorizAxis(); }, [this] { updateHorizAxisLabel(); })
{
    addViewTimer (clickView.get());
    grid.setImage (juce::ImageFileFormat::loadFrom (skin (ViewScales::gridFiles[ViewScales::clickGrid])));

    addAxisLabels();
    addAndMakeVisible (*clickView);
    addAndMakeVisible (vertAxis);
    addAndMakeVisible (horizAxis);

    updateVertAxisLabel();
    updateHorizAxisLabel();
    finishConstruction();
}

PlcEditor::~PlcEditor()
{
    // Members, the view among them, are destroyed before the base destructor runs, so dialogs and
    // the timer that serves the view must end here.
    getModalOwner().closeAll();
    stopTimer();
}

void PlcEditor::resized()
{
    TsPanelEditor::resized();
    vertLabels.setBounds (toRect (L::vertLabelBounds));
    vertAxis.setBounds (toRect (L::vertAxisBounds));
    horizAxis.setBounds (toRect (L::horizAxisBounds));
    horizLabels.setBounds (toRect (L::horizLabelBounds));
    grid.setBounds (toRect (L::viewBounds));
    // Lanes are in view coordinates, bounds in the editor's: the lower lane's top at 97 lies at 67
    // + 97 = 164 in the layout.
    clickView->setArea (toRect (L::upperLane), toRect (L::lowerLane));
    clickView->setBounds (toRect (L::viewBounds));
}

void PlcEditor::updateVertAxisLabel()
{
    const int frame = ViewScales::clickLevelLabels (click.getClickVertAxis());
    showVertLabel (frame);
}

void PlcEditor::updateHorizAxisLabel()
{
    const int frame = ViewScales::timeLabels (click.getClickHorizAxis());
    showHorizLabel (frame);
}
