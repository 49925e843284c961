/*
 * Narrows the general processor to one run of the effect host's parameter table, described by a
 * product record. Host indices count from the start of that run, and getParamRecord turns them
 * into table indices for this class and for the base class alike. The product is held by
 * reference, so it must outlive the processor.
 */
#include "framework/TsModuleProcessor.h"

#include "dsp/TsfxC.h"
#include "framework/TsParameter.h"
#include "platform/TsLog.h"

TsModuleProcessor::TsModuleProcessor (TsProcessorConfig* config, const TsModuleProduct& p)
    : TsProcessor (getBuses(), config), product (p)
{
}

juce::AudioProcessor::BusesProperties TsModuleProcessor::getBuses()
{
    return BusesProperties()
        .withInput ("Input", juce::AudioChannelSet::stereo(), true)
        .withOutput ("Output", juce::AudioChannelSet::stereo(), true);
}

juce::StringArray TsModuleProcessor::getAlternateDisplayNames() const
{
    return { product.altNames[0], product.altNames[1] };
}

bool TsModuleProcessor::isBusesLayoutSupported (const BusesLayout& layouts) const
{
    // supportsLayout logs the layouts it accepts, so only a refusal is left to log here.
    const bool supported = supportsLayout (layouts, product.logTag);
    if (!supported && product.logsRefusedLayouts)
    {
        const juce::AudioChannelSet in = layouts.getMainInputChannelSet();
        const juce::AudioChannelSet out = layouts.getMainOutputChannelSet();
        TS_LOG_INFO (product.logTag, "isBusesLayoutSupported: numIn %d (%s) numOut %d (%s), returning %d", in.size(),
                     in.getDescription().toRawUTF8(), out.size(), out.getDescription().toRawUTF8(), 0);
    }
    return supported;
}

void TsModuleProcessor::createParameters()
{
    for (int i = 0; i < product.window.count; ++i)
        if (FxUIParam* record = getParamRecord (i))
            addParameter (new TsParameter (i, record, this));
}

void TsModuleProcessor::initContext (TsfxContext* context)
{
    // The cast is unchecked: the effect host must create its contexts as TsRestContext.
    static_cast<TsRestContext*> (context)->productCode = product.productCode;
}

FxUIParam* TsModuleProcessor::getParamRecord (int hostIndex)
{
    TsfxC* host = getEffectHost();
    // With a run that starts at record 40, host index 2 reads record 42. Outside the table the
    // answer is null, which callers take as no such parameter.
    const int record = hostIndex + product.window.first;
    if (host == nullptr || hostIndex < 0 || record < 0 || record >= host->GetNumParams())
        return nullptr;
    return host->GetParam (record);
}

PrefRows TsModuleProcessor::getPreferenceRows (bool showLogging)
{
    PrefRows rows = TsProcessor::getPreferenceRows (showLogging);
    if (product.prefLabel == nullptr)
        return rows;
    // The base class puts three rows first, the meter's being the third; a logging row, when
    // shown, moves down by one.
    constexpr std::size_t afterMeterUpdate = 3;
    rows.insert (rows.begin() + afterMeterUpdate,
                 PrefRow::onOff (product.prefLabel, getBoolPref (product.prefKey, product.prefDefault)));
    return rows;
}

void TsModuleProcessor::storePreferenceRows (const PrefRows& rows)
{
    TsProcessor::storePreferenceRows (rows);
    if (product.prefLabel == nullptr)
        return;
    // The current setting stands in when the rows lack this label, so storing them then changes
    // nothing.
    const bool current = getBoolPref (product.prefKey, product.prefDefault);
    setBoolPref (product.prefKey, prefRowValue (rows, product.prefLabel, current ? 1 : 0) != 0);
}
