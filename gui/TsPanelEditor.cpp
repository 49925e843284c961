/*
 * Builds and runs a panel from its PanelTables: knobs, entry fields, buttons, choice fields,
 * meters and preset sections are created in table order and found again by the same row index.
 * User actions go to the processor as edits, while changes from elsewhere are noticed by a timer
 * that compares each parameter with paramCache and hands the differences to parameterChanged. The
 * same timer feeds the meters, finishes noise learning and follows a change in the input channel
 * count. The constructor only builds; finishConstruction must follow it to set the size, load the
 * first values and start the timer.
 */
#include "gui/TsPanelEditor.h"

#include "dsp/DataChannel.h"
#include "dsp/Param.h"
#include "dsp/TsfxC.h"
#include "framework/TsParameter.h"
#include "framework/TsProcessor.h"
#include "framework/TsProductInfo.h"
#include "gui/views/DenoiseView.h"
#include "gui/views/ViewScales.h"
#include "platform/CriticalSection.h"
#include "platform/TsLog.h"

#include <cmath>

namespace
{
const TsMeterSkin outputMeterSkin { Layout::outputMeterImage,
                                    false,
                                    false,
                                    true,
                                    Layout::outputMeterCurve,
                                    static_cast<int> (std::size (Layout::outputMeterCurve)) };

bool isOn (float v)
{
    return v != 0.0f; // a value that is not a number counts as on
}

// Plain values that the reset button writes to the floor and scale parameters; floorReset is also
// the starting level when learned floors are read.
constexpr float floorReset = -160.0f, scaleReset = 1.0f;
} // namespace

TsPanelEditor::TsPanelEditor (TsProcessor& p, const PanelTables& s, std::vector<std::unique_ptr<TsPresetMgr>> sections)
    : TsEditor (p), tables (s), dialStrip (skinFile (Layout::dialStrip), Layout::dialFrames),
      stepStrip (skinFile (Layout::stepStrip), Layout::stepFrames), blueFont (skinFile (Layout::blueFont)),
      blueNegFont (skinFile (Layout::blueNegFont)), redFont (skinFile (Layout::redFont)),
      mainSection (std::make_unique<TsPresetMgr> (TsProcessor::getProductInfo())),
      moduleSections (std::move (sections)), presetMgr (std::make_unique<TsPluginPresetMgr> (*this)),
      menuBar (std::make_unique<TsPluginMenuBar> (*presetMgr, *this, blueFont)), background (*this)
{
    for (int ch = 0; ch < 2; ++ch)
    {
        levels[ch] = std::make_unique<TsValidMeterVal> (-96.0f);
        peakValues[ch] = std::make_unique<TsPeakIndMeterVal> (-96.0f, 24.0f);
        meterBars[ch] = std::make_unique<TsMeterBar> (outputMeterSkin, *levels[ch], peakValues[ch].get());
        peakTexts[ch] = std::make_unique<TsPeakText> (blueFont, redFont);
    }
    peakReset = std::make_unique<TsPeakResetCtl> (*this, 0);

    // Normalised values lie in 0 to 1, so -1 matches none of them and the first poll reports every
    // parameter.
    paramCache.assign (static_cast<std::size_t> (juce::jmax (0, processor.getNumParams())), -1.0f);

    for (int j = 0; j < tables.numImages; ++j)
    {
        const auto& row = Layout::imageList[tables.images[j]];
        auto* strip = images.add (new TsImageStrip());
        strip->load (skinFile (row.file), row.columns, row.rows);
    }

    for (int j = 0; j < tables.numKnobs; ++j)
    {
        const auto& row = tables.knobs[j];
        auto* knob = knobs.add (new TsImageKnob (processor));
        knob->setParamIndex (row.param);
        addAndMakeVisible (knob);
        knob->addListener (this);
        knob->setRange (0.0, 1.0, 0.0);
        // Without a notification, as setting up the knob must not come back through
        // sliderValueChanged as a user's edit.
        knob->setValue (processor.getParamNorm (row.param), juce::dontSendNotification);
        knob->setImageStrip (&dialStrip);
        knob->setLookAndFeel (&lookAndFeel);
        knob->setFineFactor (row.fineFactor);

        auto* entry = entries.add (new TsEditText (*this, blueFont, blueNegFont));
        // Keyboard focus moves through the entries in knob order. JUCE treats 0 as no explicit
        // order, so counting starts at 1.
        entry->setExplicitFocusOrder (j + 1);
        addAndMakeVisible (entry);
        entry->bind (&processor, row.param);
    }
    setFocusContainerType (FocusContainerType::keyboardFocusContainer);

    for (int j = 0; j < tables.numButtons; ++j)
    {
        const auto& row = tables.buttons[j];
        auto* button = buttons.add (new TsImageButton());
        // row.image counts within this editor's own image list, loaded above in the same order,
        // and not within Layout::imageList.
        button->setImageStrip (images[row.image]);
        addAndMakeVisible (button);
        button->addListener (this);
        button->setClickingTogglesState (row.toggles);
    }

    for (int j = 0; j < tables.numChoices; ++j)
    {
        // A step button and its choice field share one index, which is how buttonClicked gets from
        // one to the other.
        auto* step = stepButtons.add (new TsImageButton());
        step->setImageStrip (&stepStrip);
        addAndMakeVisible (step);
        step->addListener (this);
        auto* choice =
            choiceFields.add (new TsStaticTextPopupCtl (blueFont, processor, tables.choices[j].param, getModalOwner()));
        addAndMakeVisible (choice);
        choice->updateText();
    }

    if (tables.dispModeChoice >= 0)
    {
        auto* modes = choiceFields[tables.dispModeChoice];
        // An item's position is the number stored as "DenoiseDispMode", so the order matters.
        modes->setItems ({ "Mono", "Left", "Right", "Stereo" });
        modes->addChangeListener (this);
        enableDispModes();
    }

    for (int ch = 0; ch < 2; ++ch)
        addAndMakeVisible (*meterBars[ch]);
    for (int ch = 0; ch < 2; ++ch)
        addAndMakeVisible (*peakTexts[ch]);
    addAndMakeVisible (*peakReset);

    // The preset manager receives plain pointers; the sections remain owned by this editor.
    presetMgr->AddSection (mainSection.get());
    for (auto& section : moduleSections)
        presetMgr->AddSection (section.get());
    presetMgr->ReloadUserPresets();
    addAndMakeVisible (*menuBar);

    background.setImage (juce::ImageFileFormat::loadFrom (skinFile (tables.panelImage)));
    addAndMakeVisible (background);
    // It is added after the controls and would otherwise cover them.
    background.toBack();
    grid.setImagePlacement (juce::RectanglePlacement::centred);
    // The grid lies above the other components, so it lets clicks through to them.
    grid.setInterceptsMouseClicks (false, false);
    addAndMakeVisible (grid);
}

TsPanelEditor::~TsPanelEditor()
{
    // No tick or dialog result may reach the editor while it is being taken apart.
    stopTimer();
    getModalOwner().closeAll();
    for (auto* knob : knobs)
        knob->setLookAndFeel (nullptr);
    processor.removeChangeListener (this);
}

// Call it once the views exist: the first poll passes every parameter on, and denoiseView gets
// them only if it is already set.
void TsPanelEditor::finishConstruction()
{
    setStoredSize (tables.width, tables.height);
    blueFont.setSpacing (-1);
    redFont.setSpacing (-1);

    setKnobDragMode (knobDragModePref());
    setInterfaceScale (interfaceScalePref());

    if (tables.dispModeChoice >= 0)
    {
        // The mode is fitted to the channel count, then written back so that preference and field
        // agree from the start.
        const int mode = getDispMode();
        processor.setIntPref ("DenoiseDispMode", mode);
        choiceFields[tables.dispModeChoice]->setSelectedItem (mode);
    }
    processor.addChangeListener (this);

    timerCallback();
    menuBar->refresh(); // the preset's name at once, not after the bar's first tick
    presetMgr->SnapshotBanks();
    // The regular timer starts last, after the first poll has already filled the controls.
    setMeterUpdateMsec (meterUpdateMsecPref());
}

void TsPanelEditor::addAxisLabels()
{
    vertLabels.setImageStrip (&image (tables.vertLabelsImage));
    horizLabels.setImageStrip (&image (tables.horizLabelsImage));
    addAndMakeVisible (vertLabels);
    addAndMakeVisible (horizLabels);
}

void TsPanelEditor::showVertLabel (int frame)
{
    // An unchanged frame is skipped, so callers may repeat the call freely.
    if (frame != vertLabels.getFrame())
        vertLabels.setFrame (frame);
}

void TsPanelEditor::showHorizLabel (int frame)
{
    if (frame != horizLabels.getFrame())
        horizLabels.setFrame (frame);
}

bool TsPanelEditor::hasEffect() const
{
    return processor.getEffectHost() != nullptr;
}

int TsPanelEditor::numInputChannels() const
{
    const TsScopedLock hold (processor.getEffectLock()); // the context is replaced when the effect is re-created
    const TsfxC* host = processor.getEffectHost();
    const TsfxContext* context = host != nullptr ? host->GetContext() : nullptr;
    return context != nullptr ? context->numIn : 0; // 0: unknown, every mode but "Mono" is offered
}

int TsPanelEditor::getDispMode() const
{
    // One input channel forces "Mono" whatever is stored. Otherwise a stored 0 is replaced by the
    // stereo display, while a stored 2, "Right", stays 2.
    if (numInputChannels() == 1)
        return 0;
    const int stored = processor.getIntPref ("DenoiseDispMode", 0);
    return stored == 0 ? ViewScales::noiseStereoDisplay : stored;
}

void TsPanelEditor::resized()
{
    for (int j = 0; j < knobs.size(); ++j)
    {
        const auto b = toRect (tables.knobs[j].bounds);
        knobs[j]->setBounds (b);
        // The entry starts 36 pixels below the knob's top edge: a knob at y 100 has its entry at y
        // 136.
        entries[j]->setBounds (b.getX(), b.getY() + 36, b.getWidth(), Layout::entryHeight);
    }
    for (int j = 0; j < buttons.size(); ++j)
        buttons[j]->setBounds (toRect (tables.buttons[j].bounds));
    for (int j = 0; j < choiceFields.size(); ++j)
    {
        stepButtons[j]->setBounds (toRect (tables.choices[j].step));
        choiceFields[j]->setBounds (toRect (tables.choices[j].field));
    }
    menuBar->setBounds (toRect (tables.menuBar));
    background.setBounds (0, 0, tables.width, tables.height);
    for (int ch = 0; ch < 2; ++ch)
    {
        meterBars[ch]->setBounds (toRect (tables.meters[ch]));
        peakTexts[ch]->setBounds (toRect (tables.peaks[ch]));
    }
    peakReset->setBounds (toRect (tables.peakReset));
}

void TsPanelEditor::setKnobDragMode (int mode)
{
    // Mode 2 and any unlisted number give the vertical drag.
    const auto style = mode == 0   ? juce::Slider::Rotary
                       : mode == 1 ? juce::Slider::RotaryHorizontalDrag
                       : mode == 3 ? juce::Slider::RotaryHorizontalVerticalDrag
                                   : juce::Slider::RotaryVerticalDrag;
    for (auto* knob : knobs)
        knob->setSliderStyle (style);
}

void TsPanelEditor::setMeterUpdateMsec (int msec)
{
    startTimer (msec);
    // The views' timers follow the same interval as the editor's own.
    for (auto* t : viewTimers)
        t->startTimer (msec);
}

void TsPanelEditor::resetPeaks (int id)
{
    // Only id 0, the one given to this panel's own peakReset, concerns the output peaks.
    if (id != 0)
        return;
    for (auto& text : peakTexts)
        text->resetPeak();
}

// Brings everything that shows parameter i up to date, whether the change came from the poll or
// from a knob. The controls are set without notification, so nothing here is written back to the
// processor as an edit.
void TsPanelEditor::parameterChanged (int i)
{
    TsParameter* param = processor.getHostParam (i);
    if (param == nullptr)
        return;
    const float value = param->getValue();
    const float plain = param->getPlainValue();
    // Recorded before anything is told, so that the next poll does not report the same value
    // again.
    paramCache[static_cast<std::size_t> (i)] = value;
    TS_LOG_INFO (tables.logTag, "parameterChanged: %d paramVal %f", i, static_cast<double> (plain));

    processor.reportParamToEditIFace (i, plain);

    // The parameter works inversely to the display: 0 shows bypass as on.
    if (i == tables.bypassParam)
        menuBar->setBypassState (value == 0.0f);

    if (denoiseView != nullptr)
        denoiseView->parameterChanged (i);

    paramChangedHook (i, value);

    for (int j = 0; j < knobs.size(); ++j)
        if (knobs[j]->getParamIndex() == i && knobs[j]->isVisible())
        {
            knobs[j]->setValue (value, juce::dontSendNotification);
            entries[j]->updateText();
            break;
        }
    for (auto* choice : choiceFields)
        if (choice->getParamIndex() == i)
        {
            choice->updateText();
            break;
        }
    for (int j = 0; j < buttons.size(); ++j)
        if (tables.buttons[j].param == i)
        {
            buttons[j]->setToggleState (isOn (value), juce::dontSendNotification);
            break;
        }
    for (int k = 0; k < tables.numMonitorParams; ++k)
        if (tables.monitorParams[k] == i)
        {
            bindGainKnob();
            break;
        }
}

void TsPanelEditor::bindGainKnob()
{
    if (tables.gainKnob < 0)
        return;
    // One monitor switch that is on is enough to show the monitor gain; with all of them off the
    // knob returns to the output gain.
    bool monitoring = false;
    for (int k = 0; k < tables.numMonitorParams; ++k)
        monitoring = monitoring || isOn (processor.getParamPlain (tables.monitorParams[k]));
    const int target = monitoring ? tables.monGainParam : tables.gainParam;
    if (knobs[tables.gainKnob]->getParamIndex() == target)
        return;
    knobs[tables.gainKnob]->setParamIndex (target);
    // Knob and entry must move together, or the number would belong to a different parameter than
    // the dial.
    entries[tables.gainKnob]->setParamIndex (target);
}

void TsPanelEditor::timerCallback()
{
    // While an editor is open its timer runs on the host's own thread: a delay changed on the audio thread is
    // told from here where no other way onto that thread is offered.
    processor.tellPendingLatency();

    // Bounded by the cache as well, whose size was fixed in the constructor.
    const int n = juce::jmin (processor.getNumParams(), static_cast<int> (paramCache.size()));
    for (int i = 0; i < n; ++i)
    {
        const float v = processor.getParamNorm (i);
        const float cached = paramCache[static_cast<std::size_t> (i)];
        // Written as a negated equality so that a value that is not a number, which equals
        // nothing, also counts as changed.
        if (!(v == cached))
            parameterChanged (i);
    }

    if (hasEffect())
    {
        pollOutputMeters();
        pollExtraMeters();
    }
    for (int ch = 0; ch < 2; ++ch)
        if (levels[ch]->takeChanged() || peakValues[ch]->takeChanged())
            meterBars[ch]->repaint();

    if (hasEffect())
        checkLearnComplete();
    // Polled as well as listened for: effectChanged also runs when the processor broadcasts a
    // change.
    if (numInputChannels() != channelsShown)
        effectChanged();
    afterPoll();
}

void TsPanelEditor::pollOutputMeters()
{
    LevelPair out;
    processor.dispatch (Request::OutputLevels, 0, 0, &out, nullptr);
    const bool valid = out.valid != 0;
    // The bars are given invalid readings too, with the flag, while the peak texts below take only
    // valid ones and keep their last peak.
    levels[0]->set (out.first, valid);
    peakValues[0]->set (out.first, valid);
    levels[1]->set (out.second, valid);
    peakValues[1]->set (out.second, valid);
    if (valid)
    {
        peakTexts[0]->updatePeak (out.first);
        peakTexts[1]->updatePeak (out.second);
    }
}

void TsPanelEditor::checkLearnComplete()
{
    // Panels without noise learning have -1 here and ask the effect nothing.
    if (tables.learnParam < 0)
        return;
    int complete = 0;
    processor.dispatch (Request::LearnComplete, 0, 0, &complete, nullptr);
    if (complete == 0)
        return;
    TS_LOG_INFO (tables.logTag, "polling detected learning complete");
    for (int i = 0; i < numFloorValues; ++i)
    {
        // Set before each request, so a floor that the effect does not fill in becomes -160 and
        // not a leftover from the previous one.
        float level = floorReset;
        processor.dispatch (Request::LearnedFloor, i, 0, &level, nullptr);
        processor.setParamPlain (tables.floorFirst + i, level);
    }
    // Learning is switched off only after all the floors are copied. The button and the curves
    // follow when the next poll finds the changed values.
    processor.setParamNormEdited (tables.learnParam, 0.0f);
}

void TsPanelEditor::sliderValueChanged (juce::Slider* s)
{
    auto* knob = dynamic_cast<TsSlider*> (s);
    if (knob == nullptr || knob->getParamIndex() < 0)
        return;
    processor.setParamNormEdited (knob->getParamIndex(), static_cast<float> (knob->getValue()));
    // Called directly so that the entry and the view follow the drag at once, without waiting for
    // the next poll.
    parameterChanged (knob->getParamIndex());
}

void TsPanelEditor::sliderDragStarted (juce::Slider* s)
{
    auto* knob = dynamic_cast<TsSlider*> (s);
    if (knob == nullptr || knob->getParamIndex() < 0)
        return;
    // The parameter has to be registered before the gesture begins. sliderDragEnded closes the
    // gesture for whatever was registered.
    processor.addGestureParam (knob->getParamIndex());
    processor.beginParamGestures();
}

void TsPanelEditor::sliderDragEnded (juce::Slider*)
{
    processor.endParamGestures();
}

void TsPanelEditor::buttonClicked (juce::Button* b)
{
    // Clicks are sorted in three stages: the table's buttons, then those otherButtonClicked
    // claims, then the step buttons. The cast serves only the pointer search, which gives -1 for a
    // button that is not in the list.
    const int row = buttons.indexOf (static_cast<TsImageButton*> (b));
    if (row >= 0)
    {
        const auto& r = tables.buttons[row];
        // JUCE flips a toggling button before it reports the click, so this is already the new
        // state.
        const bool on = b->getToggleState();
        switch (r.role)
        {
            case Layout::Role::Switch:
            case Layout::Role::ViewSwitch:
            case Layout::Role::Learn:
                processor.setParamNormEdited (r.param, on ? 1.0f : 0.0f);
                if (r.role == Layout::Role::Learn && on)
                {
                    // Starting to learn also turns the noise module on if it was off; stopping
                    // leaves the module as it is.
                    if (tables.noiseModuleParam >= 0 && processor.getParamNorm (tables.noiseModuleParam) == 0.0f)
                        processor.setParamNormEdited (tables.noiseModuleParam, 1.0f);
                    TS_LOG_INFO (tables.logTag, "learnButton toggled on");
                }
                if (r.role == Layout::Role::ViewSwitch && denoiseView != nullptr)
                    denoiseView->repaint();
                break;
            case Layout::Role::Page: selectDenoisePage (row); break;
            case Layout::Role::Reset: resetDenoiseCurves(); break;
            case Layout::Role::Display: break;
        }
        buttonRowClicked (row);
        return;
    }
    if (otherButtonClicked (b))
        return;
    const int step = stepButtons.indexOf (static_cast<TsImageButton*> (b));
    // Holding Shift reverses the argument, and with it the direction of the step.
    if (step >= 0)
        choiceFields[step]->stepChoice (!juce::ModifierKeys::currentModifiers.isShiftDown());
}

void TsPanelEditor::selectDenoisePage (int row)
{
    // Page buttons act as a group that may also be all off: switching one on releases the others
    // and shows its arg as the page, while switching the active one off gives page 0.
    int page = 0;
    if (buttons[row]->getToggleState())
    {
        for (int j = 0; j < tables.numButtons; ++j)
            if (j != row && tables.buttons[j].role == Layout::Role::Page)
                buttons[j]->setToggleState (false, juce::dontSendNotification);
        page = tables.buttons[row].arg;
    }
    denoisePage = page;
    if (denoiseView != nullptr)
        denoiseView->setPage (page);
    pageChanged();
}

void TsPanelEditor::resetDenoiseCurves()
{
    processor.beginParamEdit();
    // Pages 0 and 1 reset the floors to -160. Higher pages reset only their own block of scales to
    // 1, starting where scaleBlockFirst places it. One beginParamEdit and endParamEdit pair
    // encloses all the changes.
    if (denoisePage <= 1)
    {
        for (int i = 0; i < numFloorValues; ++i)
            processor.setParamPlainEdited (tables.floorFirst + i, floorReset);
    }
    else
    {
        const int first = DenoiseView::scaleBlockFirst (tables.scaleFirst, denoisePage);
        for (int i = 0; i < numScalePoints; ++i)
            processor.setParamPlainEdited (first + i, scaleReset);
    }
    processor.endParamEdit();
}

void TsPanelEditor::enableDispModes()
{
    const bool mono = numInputChannels() == 1;
    // Remembered so that the poll and effectChanged can tell when the count differs from what the
    // menu offers.
    channelsShown = numInputChannels();
    for (int i = 0; i < 4; ++i)
        choiceFields[tables.dispModeChoice]->setItemEnabled (i, mono == (i == 0));
}

void TsPanelEditor::effectChanged()
{
    // Returns early for panels without a display mode and for an unchanged count, so repeated
    // calls cost little and do not overwrite the user's choice.
    if (tables.dispModeChoice < 0 || numInputChannels() == channelsShown)
        return;
    // Items are enabled for the new count before the fitted mode is selected, so the selection
    // falls on an enabled item.
    enableDispModes();
    const int mode = getDispMode();
    processor.setIntPref ("DenoiseDispMode", mode);
    choiceFields[tables.dispModeChoice]->setSelectedItem (mode);
    dispModeChanged();
}

void TsPanelEditor::changeListenerCallback (juce::ChangeBroadcaster* source)
{
    if (source == &processor)
    {
        effectChanged();
        return;
    }
    if (tables.dispModeChoice >= 0 && source == choiceFields[tables.dispModeChoice])
    {
        const int sel = choiceFields[tables.dispModeChoice]->getSelectedItem();
        // A negative selection, meaning no item, is stored as 0.
        processor.setIntPref ("DenoiseDispMode", juce::jmax (0, sel));
        dispModeChanged();
    }
}
