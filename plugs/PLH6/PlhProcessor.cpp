/*
 * Binds the shared module processor to the hum window of the parameter table, opens its editor and
 * hands the host a started instance.
 */
#include "plugs/PLH6/PlhProcessor.h"

#include "dsp/DataChannel.h"
#include "dsp/TsfxC.h"
#include "plugs/PLH6/PlhEditor.h"
#include "plugs/PLH6/PlhProcessorConfig.h"

namespace
{
const TsModuleProduct humProduct {
    humWindow, ProductCode::Hum,          "PlhProcessor", { "PLH6", "PLHm6" },
    false,     "Transparent dehum plot:", "HumTransPlot", true,
};
} // namespace

PlhProcessor::PlhProcessor (TsProcessorConfig* config) : TsModuleProcessor (config, humProduct) {}

juce::AudioProcessorEditor* PlhProcessor::createEditor()
{
    return new PlhEditor (*this);
}

void PlhProcessor::startHumSpectrum()
{
    // Without an effect host the request is skipped; the last number carries the preference, 1 for
    // before the filters.
    if (getEffectHost() != nullptr)
        dispatch (Request::SetHumSpect, 1, getHumSpectPre() ? 1 : 0, nullptr, nullptr);
}

juce::AudioProcessor* JUCE_CALLTYPE createPluginFilter()
{
    auto* processor = new PlhProcessor (new PlhProcessorConfig);
    processor->startUp();
    return processor;
}
