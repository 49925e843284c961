#include "plugs/PLH6/PlhEditor.h"

#include "gui/views/RestHumView.h"
#include "plugs/PLH6/PlhEditorLayout.h"
#include "plugs/PLH6/PlhProcessor.h"

namespace
{
namespace L = PlhLayout;
using L::host;

constexpr PanelTables humSpec = withChoices (
    makePanelTables (L::width, L::height, "PlhEditor", L::panelImage, L::menuBarBounds, L::knobs, L::buttons,
                     L::monitorParams, { L::gainKnob, host (Param::HumGain), host (Param::HumMonGain) },
                     host (Param::HumModule), L::meterBounds, L::peakBounds, L::peakResetBounds),
    L::choices);
} // namespace

PlhEditor::PlhEditor (PlhProcessor& p)
    : TsPanelEditor (p, humSpec, {}), hum (p), face (*this, p, L::window),
      humView (std::make_unique<RestHumView> (face)), vertAxis (std::make_unique<TsPlhVertAxisCtl> (*this))
{
    addViewTimer (humView.get());
    grid.setImage (juce::ImageFileFormat::loadFrom (skin (Layout::gridFreq)));

    addAxisLabels();
    showVertLabel (L::vertLabelFrame);
    showHorizLabel (L::horizLabelFrame);
    addAndMakeVisible (*humView);
    addAndMakeVisible (*vertAxis);

    hum.startHumSpectrum();
    finishConstruction();
}

PlhEditor::~PlhEditor()
{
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
    vertAxis->setBounds (toRect (L::vertAxisBounds));
    horizLabels.setBounds (toRect (L::horizLabelBounds));
}

void PlhEditor::applyPreferences()
{
    TsPanelEditor::applyPreferences();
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
    if (RestHumView::isTransferParam (i))
        humView->markForRecomputation();
}

juce::PopupMenu TsPlhVertAxisCtl::buildMenu() const
{
    const bool pre = owner.getHumProcessor().getHumSpectPre();
    juce::PopupMenu menu;
    menu.addItem (1, "Spectrum Pre", true, pre);
    menu.addItem (2, "Spectrum Post", true, !pre);
    return menu;
}

void TsPlhVertAxisCtl::menuResult (int id)
{
    if (id <= 0)
        return;
    PlhProcessor& p = owner.getHumProcessor();
    p.setHumSpectPre (id == 1);
    p.startHumSpectrum();
}

void TsPlhVertAxisCtl::mouseDown (const juce::MouseEvent&)
{
    juce::Component::SafePointer<TsPlhVertAxisCtl> self (this);
    owner.getModalOwner().showMenuInside (buildMenu(), owner, *this,
                                          [self] (int id)
                                          {
                                              if (self != nullptr)
                                                  self->menuResult (id);
                                          });
}
