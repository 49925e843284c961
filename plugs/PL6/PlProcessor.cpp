/*
 * Fits the shared processor framework to the whole suite. createPluginFilter builds the processor
 * with its configuration and then starts it up; when an effect has been created, effectCreated
 * sends it the stored hum spectrum setting. The two extra preference rows make a round trip from
 * storage into the dialog's rows and back, matched by label.
 */
#include "plugs/PL6/PlProcessor.h"

#include "dsp/DataChannel.h"
#include "dsp/TsfxC.h"
#include "plugs/PL6/PlEditor.h"
#include "plugs/PL6/PlProcessorConfig.h"

static constexpr const char* logTag = "PlProcessor";

namespace PrefLabel
{
constexpr const char* fillSpectra = "Fill denoise spectra:";
constexpr const char* transparentPlot = "Transparent dehum plot:";
} // namespace PrefLabel

PlProcessor::PlProcessor (TsProcessorConfig* config) : TsProcessor (getBuses(), config) {}

juce::AudioProcessor::BusesProperties PlProcessor::getBuses()
{
    return BusesProperties()
        .withInput ("Input", juce::AudioChannelSet::stereo(), true)
        .withOutput ("Output", juce::AudioChannelSet::stereo(), true);
}

juce::StringArray PlProcessor::getAlternateDisplayNames() const
{
    return { "PL6", "PLane6", "PurlSut6" };
}

bool PlProcessor::isBusesLayoutSupported (const BusesLayout& layouts) const
{
    return supportsLayout (layouts, logTag);
}

void PlProcessor::effectCreated()
{
    startHumSpectrum();
}

void PlProcessor::startHumSpectrum()
{
    // Without an effect host nothing is sent; effectCreated makes the same call later, so the
    // stored setting still arrives.
    if (getEffectHost() != nullptr)
        dispatch (Request::SetHumSpect, 1, getHumSpectPre() ? 1 : 0, nullptr, nullptr);
}

void PlProcessor::initContext (TsfxContext* context)
{
    // The cast is unchecked, so the context must really be a TsRestContext.
    static_cast<TsRestContext*> (context)->productCode = ProductCode::Suite;
}

PrefRows PlProcessor::getPreferenceRows (bool showLogging)
{
    PrefRows rows = TsProcessor::getPreferenceRows (showLogging);
    const PrefRow display[] = {
        PrefRow::onOff (PrefLabel::fillSpectra, getDenoiseFillSpect()),
        PrefRow::onOff (PrefLabel::transparentPlot, getHumTransPlot()),
    };
    // Base rows 0 to 2 stay, the two new ones become 3 and 4, and an old row 3 moves to 5. The
    // base must supply at least three rows.
    constexpr std::size_t afterMeterUpdate = 3;
    rows.insert (rows.begin() + afterMeterUpdate, std::begin (display), std::end (display));
    return rows;
}

void PlProcessor::storePreferenceRows (const PrefRows& rows)
{
    TsProcessor::storePreferenceRows (rows);
    setDenoiseFillSpect (prefRowValue (rows, PrefLabel::fillSpectra, getDenoiseFillSpect()) != 0);
    setHumTransPlot (prefRowValue (rows, PrefLabel::transparentPlot, getHumTransPlot()) != 0);
}

juce::AudioProcessorEditor* PlProcessor::createEditor()
{
    return new PlEditor (*this);
}

juce::AudioProcessor* JUCE_CALLTYPE createPluginFilter()
{
    auto* processor = new PlProcessor (new PlProcessorConfig);
    // Called on the finished object, so virtual calls made from it reach this class's overrides.
    processor->startUp();
    return processor;
}
