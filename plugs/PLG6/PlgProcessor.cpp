/*
 * Describes the gate product as a window of the parameter table with its product code, and creates
 * its processor and editor.
 */
#include "plugs/PLG6/PlgProcessor.h"

#include "dsp/TsfxC.h"
#include "plugs/PLG6/PlgEditor.h"
#include "plugs/PLG6/PlgProcessorConfig.h"

namespace
{
const TsModuleProduct gateProduct {
    gateWindow, ProductCode::Gate, "PlgProcessor", { "PLG6", "PLGt6" }, false, nullptr, nullptr, false,
};
} // namespace

PlgProcessor::PlgProcessor (TsProcessorConfig* config) : TsModuleProcessor (config, gateProduct) {}

juce::AudioProcessorEditor* PlgProcessor::createEditor()
{
    return new PlgEditor (*this);
}

juce::AudioProcessor* JUCE_CALLTYPE createPluginFilter()
{
    // Construction and start-up are separate steps, because virtual calls made inside a base
    // constructor would miss PlgProcessor's overrides.
    auto* processor = new PlgProcessor (new PlgProcessorConfig);
    processor->startUp();
    return processor;
}
