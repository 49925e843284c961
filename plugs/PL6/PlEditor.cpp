/*
 * Runs the panel of a suite with four views, hum, click, noise and gate, of which one is shown at
 * a time. Tab clicks and the display buttons both end in selectView(), which stores the choice in
 * the processor, shows the view and refreshes the grid and axis labels. Those update methods read
 * the current tab from viewTab, so it has to be set before they run. TsPanelEditor does the common
 * panel work and calls back through the hooks at the end. Four preset sections, each with a text
 * and a step button, are handled by index.
 */
#include "plugs/PL6/PlEditor.h"

#include "framework/TsParameter.h"
#include "framework/TsProductInfo.h"
#include "gui/SecPresetText.h"
#include "gui/views/DenoiseView.h"
#include "gui/views/EventViews.h"
#include "gui/views/RestHumView.h"
#include "plugs/PL6/PlEditorAxisCtl.h"
#include "plugs/PL6/PlEditorLayout.h"
#include "plugs/PL6/PlPresets.h"
#include "plugs/PL6/PlProcessor.h"

namespace
{
namespace L = PlLayout;
namespace View = PlLayout::View;

// The panel description, put together at compile time: the basic tables first, then the choices,
// then the parameters of the noise module.
constexpr PanelTables suiteSpec = withNoise (
    withChoices (makePanelTables (L::width, L::height, "PlEditor", L::panelImage, L::imageRows, L::menuBarBounds,
                                  L::knobs, L::buttons, L::monitorParams, { L::gainKnob, Param::Gain, Param::MonGain },
                                  Param::Enable, L::meterBounds, L::peakBounds, L::peakResetBounds),
                 L::choices, L::dispModeChoice),
    Param::NoiseModule, Param::NoiseLearn, Param::FloorLeft, Param::ThrScale);

// makeSections() keeps this order in the vector it returns, and the loops over four sections use
// the same index for the text, the button and the layout entry. Reordering one means reordering
// all.
const SectionPresets* const sectionTables[] = { &plHumPresets, &plClickPresets, &plNoisePresets, &plGatePresets };

std::vector<std::unique_ptr<TsPresetMgr>> makeSections()
{
    std::vector<std::unique_ptr<TsPresetMgr>> sections;
    const int version = theProductInfo.version();
    for (const SectionPresets* t : sectionTables)
        sections.push_back (
            std::make_unique<TsPresetMgr> (t->plugName, version, t->presets, t->presetCount, t->first, t->count));
    return sections;
}

/// The DISPLAY button that shows each view, by button row.
constexpr int displayRow[View::Count] = { 2, 8, 16, 13 };
} // namespace

// Gives each view its own face onto the editor and the processor. The views are built from these
// members, so faces must be declared ahead of them in the class: members are initialised in
// declaration order.
PlEditor::Faces::Faces (PlEditor& e, const PlProcessor& p)
    : denoise (e, p, suiteWindow), hum (e, p, suiteWindow), click (e, p, suiteWindow), gate (e, p, suiteWindow)
{
}

PlEditor::PlEditor (PlProcessor& p)
    : TsPanelEditor (p, suiteSpec, makeSections()), suite (p), faces (*this, p),
      humView (std::make_unique<RestHumView> (faces.hum)), clickView (std::make_unique<RestClickView> (faces.click)),
      denoiseView (std::make_unique<DenoiseView> (faces.denoise)),
      gateView (std::make_unique<RestGateView> (faces.gate)), vertAxis (std::make_unique<TsPlsVertAxisCtl> (*this)),
      horizAxis (std::make_unique<TsPlsHorizAxisCtl> (*this)),
      gateMeters (*this, Param::GateThresh, image (Layout::Image::MeterSlider))
{
    setDenoiseView (denoiseView.get());
    addViewTimer (denoiseView.get());
    addViewTimer (clickView.get());
    addViewTimer (humView.get());
    addViewTimer (gateView.get());

    viewTab.setTabCount (View::Count);
    viewTab.setImageStrip (&image (Layout::Image::Selector));
    addAndMakeVisible (viewTab);
    viewTab.addListener (this);

    gateMeters.addTo (*this);

    // Section s joins preset manager s to its text and step button. The button does not toggle
    // when clicked, as each click is a single step.
    for (int s = 0; s < 4; ++s)
    {
        sectionTexts[s] =
            std::make_unique<SecPresetText> (*moduleSections[static_cast<std::size_t> (s)], blueFont, getModalOwner());
        sectionTexts[s]->setJustification (TsStaticText::Centre);
        addAndMakeVisible (*sectionTexts[s]);
        sectionSteps[s] = std::make_unique<TsImageButton>();
        sectionSteps[s]->setImageStrip (&stepStrip);
        sectionSteps[s]->addListener (this);
        sectionSteps[s]->setClickingTogglesState (false);
        addAndMakeVisible (*sectionSteps[s]);
    }

    // All grids are loaded up front, so changing the view or display mode only swaps images. This
    // has to come before selectView(), which reads them.
    for (int g = 0; g < ViewScales::NumGrids; ++g)
        grids[g] = juce::ImageFileFormat::loadFrom (skinFile (ViewScales::gridFiles[g]));

    addAxisLabels();
    // The views are added hidden, and selectView() below makes one visible. The axis controls are
    // added later and so lie in front of them.
    addChildComponent (*humView);
    addChildComponent (*clickView);
    addChildComponent (*denoiseView);
    addChildComponent (*gateView);
    addAndMakeVisible (*vertAxis);
    addAndMakeVisible (*horizAxis);

    finishConstruction();
    // Returns to the view that the processor remembers, so it survives closing and reopening the
    // editor.
    selectView (suite.getViewTab());
    updateDisplayGrid();
    updateVertLabels();
}

// This class's members are destroyed before the base class, so modal windows are closed and the
// timer stopped while the views and section texts still exist.
PlEditor::~PlEditor()
{
    getModalOwner().closeAll();
    stopTimer();
}

void PlEditor::resized()
{
    TsPanelEditor::resized();
    viewTab.setBounds (toRect (L::viewTabBounds));
    vertLabels.setBounds (toRect (L::vertLabelBounds));
    vertAxis->setBounds (toRect (L::vertAxisBounds));
    horizLabels.setBounds (toRect (L::horizLabelBounds));
    // The same rectangle as the labels: the axis control covers exactly the text it belongs to.
    horizAxis->setBounds (toRect (L::horizLabelBounds));
    gateMeters.setBounds (L::gateLevelBounds, L::gateReductionBounds, L::gateSliderBounds);
    for (int s = 0; s < 4; ++s)
    {
        sectionSteps[s]->setBounds (toRect (L::sections[s].step));
        sectionTexts[s]->setBounds (toRect (L::sections[s].text));
    }
    grid.setBounds (toRect (L::viewBounds));
    // The casts give the four view types one common type, which the braced list needs.
    for (juce::Component* v :
         { static_cast<juce::Component*> (humView.get()), static_cast<juce::Component*> (clickView.get()),
           static_cast<juce::Component*> (denoiseView.get()), static_cast<juce::Component*> (gateView.get()) })
        v->setBounds (toRect (L::viewBounds));

    humView->setDisplayArea (toRect (L::plotArea));
    denoiseView->setLane (DenoiseView::Whole, toRect (L::plotArea));
    denoiseView->setLane (DenoiseView::Upper, toRect (L::upperLane));
    denoiseView->setLane (DenoiseView::Lower, toRect (L::lowerLane));
    // setBounds() calls resized() only when the size changes, and here that happens before the
    // lanes are set. The extra call lays the view out with the new lanes.
    denoiseView->resized();
    clickView->setArea (toRect (L::upperLane), toRect (L::lowerLane));
    gateView->setArea (toRect (L::plotArea));
}

void PlEditor::applyPreferences()
{
    TsPanelEditor::applyPreferences();
    humView->repaint();
}

void PlEditor::tabChanged (TsImageTab* tab)
{
    if (tab == &viewTab)
        selectView (viewTab.getTab());
}

void PlEditor::selectView (int view)
{
    suite.setViewTab (view);
    // Keeps the index within displayRow and the tabs: a stored -1 becomes 0.
    view = juce::jlimit (0, View::Count - 1, view);
    // Skipped when the tab is already right, as it is when tabChanged() leads here.
    if (view != viewTab.getTab())
        viewTab.setTab (view, false);
    // Lights one display button and clears the others; view 1, for example, lights row 8. No
    // notification is sent, so this does not come back as a click.
    for (int v = 0; v < View::Count; ++v)
        buttons[displayRow[v]]->setToggleState (v == view, juce::dontSendNotification);
    updateDisplayGrid();
    humView->setVisible (view == View::Hum);
    clickView->setVisible (view == View::Click);
    denoiseView->setVisible (view == View::Noise);
    gateView->setVisible (view == View::Gate);
    updateHorizLabels();
    updateVertLabels();
}

void PlEditor::updateDisplayGrid()
{
    int g = -1;
    switch (viewTab.getTab())
    {
        case View::Hum: g = ViewScales::humGrid; break;
        case View::Click: g = ViewScales::clickGrid; break;
        case View::Noise: g = ViewScales::noiseGrid (suite.getDenoiseDispMode()); break;
        case View::Gate: g = ViewScales::gateGrid; break;
        default: break;
    }
    // The image is set only when the grid differs from the one on show. A tab without a grid
    // leaves g at -1 and the old image in place.
    if (g != gridShown && g >= 0)
    {
        gridShown = g;
        grid.setImage (grids[g]);
    }
}

void PlEditor::updateHorizLabels()
{
    const int view = viewTab.getTab();
    // Click and gate plot against time, each with its own axis setting. The other views share the
    // frequency labels.
    const int frame = view == View::Click  ? ViewScales::timeLabels (suite.getClickHorizAxis())
                      : view == View::Gate ? ViewScales::timeLabels (suite.getGateHorizAxis())
                                           : ViewScales::freqLabels;
    showHorizLabel (frame);
}

void PlEditor::updateVertLabels()
{
    int frame = 0;
    switch (viewTab.getTab())
    {
        case View::Hum: frame = ViewScales::humLevelLabels; break;
        case View::Click: frame = ViewScales::clickLevelLabels (suite.getClickVertAxis()); break;
        // The noise scale depends on the page, the display mode and the axis range, which is why
        // pageChanged() and dispModeChanged() both refresh these labels.
        case View::Noise:
            frame = ViewScales::noiseLevelLabels (denoisePage, suite.getDenoiseDispMode(), suite.getDenoiseAxisRange());
            break;
        case View::Gate: frame = ViewScales::gateLevelLabels (suite.getGateVertAxis()); break;
        default: break;
    }
    showVertLabel (frame);
}

void PlEditor::paramChangedHook (int i, float value)
{
    // Subtracting humWindow.first turns the suite's parameter number into the hum module's own: if
    // the window began at 20, parameter 23 would be number 3.
    if (RestHumView::isTransferParam (i - humWindow.first))
        humView->markForRecomputation();
    else if (i == Param::GateThresh)
        gateMeters.parameterChanged (i, value);
}

// The reverse of displayRow: the layout entry of a display button carries its view number in arg.
// Other roles are ignored here.
void PlEditor::buttonRowClicked (int row)
{
    const auto& r = L::buttons[row];
    if (r.role == Layout::Role::Display)
        selectView (r.arg);
}

// Steps the section whose button was clicked, backwards with Shift held. The result tells the
// caller whether the button was one of these four.
bool PlEditor::otherButtonClicked (juce::Button* b)
{
    for (int s = 0; s < 4; ++s)
        if (b == sectionSteps[s].get())
        {
            if (juce::ModifierKeys::currentModifiers.isShiftDown())
                sectionTexts[s]->prevPreset();
            else
                sectionTexts[s]->nextPreset();
            return true;
        }
    return false;
}

void PlEditor::pollExtraMeters()
{
    gateMeters.poll();
}

// paramChangedHook() does not touch the section texts, so they are brought up to date here after
// each poll.
void PlEditor::afterPoll()
{
    for (auto& text : sectionTexts)
        text->updateText();
}

// The mode selects both the grid and the level labels of the noise view. With another view on
// show, the two updates just work out that view's scales again.
void PlEditor::dispModeChanged()
{
    updateDisplayGrid();
    updateVertLabels();
    denoiseView->repaint();
}

// The grid does not depend on the page, so the labels are enough.
void PlEditor::pageChanged()
{
    updateVertLabels();
}
