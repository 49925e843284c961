/*
 * Implements what all the editor windows share: access to the processor for parameter changes,
 * modal dialogs, the registry of entry fields, the window size and the reading of preferences. The
 * preference getters clamp or replace what is stored, and applyPreferences passes their results to
 * the virtual setters, which a concrete editor overrides to reach its own controls.
 */
#include "gui/TsEditor.h"

#include "framework/TsParameter.h"
#include "framework/TsProcessor.h"
#include "gui/dialogs/Dialogs.h"
#include "gui/widgets/TsEditText.h"
#include "gui/widgets/TsMeterSlider.h"
#include "gui/widgets/TsSlider.h"
#include "platform/TsLog.h"

TsEditor::TsEditor (TsProcessor& p) : juce::AudioProcessorEditor (p), processor (p)
{
    TS_LOG_INFO ("TsEditor", "TsEditor constructor");
    tooltipWindow->setMillisecondsBeforeTipAppears (0);
}

TsEditor::~TsEditor()
{
    TS_LOG_INFO ("TsEditor", "~TsEditor");
    // Open menus and dialogs are closed while the rest of the editor still exists. The entry
    // fields are not owned here, so clearing the list deletes none of them.
    modals.closeAll();
    editTexts.clear();
}

std::unique_ptr<juce::ComponentTraverser> TsEditor::createKeyboardFocusTraverser()
{
    return std::make_unique<TsKeyboardFocusTraverser>();
}

int TsEditor::getControlParameterIndex (juce::Component& c)
{
    // Stays -1 for a component that is none of the three parameter controls.
    int result = -1;
    if (auto* slider = dynamic_cast<TsSlider*> (&c))
    {
        result = slider->getParamIndex();
        TS_LOG_DEBUG ("TsEditor", "getControlParameterIndex: Slider %d", result);
    }
    if (auto* meter = dynamic_cast<TsMeterSlider*> (&c))
    {
        result = meter->getParamIndex();
        TS_LOG_DEBUG ("TsEditor", "getControlParameterIndex: MeterSlider %d", result);
    }
    if (auto* text = dynamic_cast<TsEditText*> (&c))
    {
        TS_LOG_DEBUG ("TsEditor", "getControlParameterIndex: TsEditText %d", text->getParamIndex());
        return text->getParamIndex();
    }
    return result;
}

void TsEditor::setParamPlainNotifyingHost (int hostIndex, float plain)
{
    if (hostIndex < 0 || hostIndex >= processor.getNumParams())
        return;
    TsParameter* p = processor.getHostParam (hostIndex);
    if (p == nullptr)
        return;
    const float n = p->normalise (plain);
    {
        // A recall sets many values: its owner tells the host of the delay once they are all in.
        const TsProcessor::ValueBatch batch (processor);
        p->setValue (n);
    }
    // Sent after the batch has ended, and with the normalised value, as JUCE listeners expect 0 to
    // 1 and not the plain value.
    p->sendValueChangedMessageToListeners (n);
}

void TsEditor::showFailure (const std::string& message)
{
    runFailureMessage (modals, message);
}

void TsEditor::runPresetMgrWindow (PresetList presets, std::function<void (PresetList)> onOk)
{
    ::runPresetMgrWindow (modals, std::move (presets), std::move (onOk));
}

void TsEditor::runPreferencesDialog (PrefRows rows, std::function<void (const PrefRows&)> onOk)
{
    ::runPreferencesDialog (modals, std::move (rows), std::move (onOk));
}

void TsEditor::setStoredSize (int w, int h)
{
    // Remembered apart from the component's own bounds, so that setInterfaceScale can apply the
    // same size again after a change of scale.
    storedWidth = w;
    storedHeight = h;
    setSize (w, h);
}

void TsEditor::setInterfaceScale (int percent)
{
    const float factor = static_cast<float> (percent) / 100.0f;
    auto& desktop = juce::Desktop::getInstance();
    // The factor belongs to the whole desktop, so it is set only on a real change: 150 percent
    // gives 1.5, and a second call with 150 leaves it alone.
    if (std::abs (factor - desktop.getGlobalScaleFactor()) > 1.0e-6f)
        desktop.setGlobalScaleFactor (factor);
    setSize (storedWidth, storedHeight);
}

void TsEditor::unfocusEditTexts()
{
    // Focus is dropped first; then the fields refuse it, so it cannot come back to one of them
    // until focusEditTexts allows it again.
    if (juce::Component::getCurrentlyFocusedComponent() != nullptr)
        juce::Component::unfocusAllComponents();
    for (auto* t : editTexts)
        t->setWantsKeyboardFocus (false);
}

void TsEditor::focusEditTexts()
{
    for (auto* t : editTexts)
        t->setWantsKeyboardFocus (true);
}

void TsEditor::addEditText (TsEditText* t)
{
    editTexts.add (t);
}

void TsEditor::removeEditText (TsEditText* t)
{
    editTexts.removeFirstMatchingValue (t);
}

int TsEditor::knobDragModePref() const
{
    return juce::jlimit (0, 3, processor.getIntPref ("KnobDragMode", 2));
}

int TsEditor::interfaceScalePref() const
{
    const int percent = processor.getIntPref ("InterfaceScale", 0);
    // Zero, which is also the default, and negative values mean 100 percent, so the scale factor
    // never becomes zero.
    return percent <= 0 ? 100 : percent;
}

int TsEditor::meterUpdateMsecPref() const
{
    return juce::jlimit (20, 500, processor.getIntPref ("MeterUpdateMsec", 50));
}

void TsEditor::applyPreferences()
{
    setKnobDragMode (knobDragModePref());
    setShowValuePopups (processor.getBoolPref ("ShowValuePopups", true));
    setInterfaceScale (interfaceScalePref());
    setMeterUpdateMsec (meterUpdateMsecPref());
    TsLogSetLevel (juce::jlimit (0, 5, processor.getIntPref ("LogLevel", 0)));
}
