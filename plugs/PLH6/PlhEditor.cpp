/*
 * Builds the hum editor from constant layout tables and adds a spectrum view whose analyser is run
 * by the processor. The analyser is started at construction, again when the axis menu changes the
 * setting, and again when the processor reports a change. Parameter changes reach the view only if
 * they affect its transfer curve.
 */
#include "plugs/PLH6/PlhEditor.h"

#include "gui/views/RestHumView.h"
#include "gui/views/ViewScales.h"
#include "plugs/PLH6/PlhEditorLayout.h"
#include "plugs/PLH6/PlhProcessor.h"

namespace
{
namespace L = PlhLayout;
using L::host;

constexpr PanelTables humSpec = withChoices (
    makePanelTables (L::width, L::height, "PlhEditor", L::panelImage, L::imageRows, L::menuBarBounds, L::knobs,
                     L::buttons, L::monitorParams, { L::gainKnob, host (Param::HumGain), host (Param::HumMonGain) },
                     host (Param::HumModule), L::meterBounds, L::peakBounds, L::peakResetBounds),
    L::choices);
} // namespace

// The menu's second callback is empty because the level labels stay the same whichever spectrum is
// chosen; they are set once below.
PlhEditor::PlhEditor (PlhProcessor& p)
    : TsPanelEditor (p, humSpec, {}), hum (p), face (*this, p, L::window),
      humView (std::make_unique<RestHumView> (face)),
      vertAxis (
          *this, AxisMenus::humSpect, [this] { hum.startHumSpectrum(); }, [] {})
{
    addViewTimer (humView.get());
    grid.setImage (juce::ImageFileFormat::loadFrom (skin (ViewScales::gridFiles[ViewScales::humGrid])));

    addAxisLabels();
    showVertLabel (ViewScales::humLevelLabels);
    showHorizLabel (ViewScales::freqLabels);
    addAndMakeVisible (*humView);
    addAndMakeVisible (vertAxis);

    hum.startHumSpectrum();
    finishConstruction();
}

PlhEditor::~PlhEditor()
{
    // Dialogs and the timer end while the view still exists; by the time the base destructor runs,
    // it is gone.
    getModalOwner().closeAll();
    stopTimer();
}

void PlhEditor::resized()
{
    TsPanelEditor::resized();
    grid.setBounds (toRect (L::viewBounds));
    humView->setDisplayArea (toRect (L::plotArea));
    humView->setBounds (toRect (L::viewBounds));
    vertLabels.setBounds (toRect (L::vertLabelBounds));
    vertAxis.setBounds (toRect (L::vertAxisBounds));
    horizLabels.setBounds (toRect (L::horizLabelBounds));
}

void PlhEditor::applyPreferences()
{
    TsPanelEditor::applyPreferences();
    // Repainted after the base has applied the preferences, so that the plot is drawn with the new
    // settings.
    humView->repaint();
}

void PlhEditor::changeListenerCallback (juce::ChangeBroadcaster* source)
{
    TsPanelEditor::changeListenerCallback (source);
    // The processor has prepared to play, and may have re-created its effect, whose analyser then starts off.
    if (source == &processor)
        hum.startHumSpectrum();
}

void PlhEditor::paramChangedHook (int i, float)
{
    // The view is only marked here, and parameters that leave the curve alone, such as those for
    // monitoring, need not cause a recomputation.
    if (RestHumView::isTransferParam (i))
        humView->markForRecomputation();
}
