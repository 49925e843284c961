/*
 * Describes the click product as a window of the parameter table with its product code, and
 * creates its processor and editor.
 */
#include "plugs/PLC6/PlcProcessor.h"

#include "dsp/TsfxC.h"
#include "plugs/PLC6/PlcEditor.h"
#include "plugs/PLC6/PlcProcessorConfig.h"

namespace
{
const TsModuleProduct clickProduct {
    clickWindow, ProductCode::Click, "PlcProcessor", { "PLC6", "PLClk6" }, true, nullptr, nullptr, false,
};
} // namespace

PlcProcessor::PlcProcessor (TsProcessorConfig* config) : TsModuleProcessor (config, clickProduct) {}

juce::AudioProcessorEditor* PlcProcessor::createEditor()
{
    return new PlcEditor (*this);
}

juce::AudioProcessor* JUCE_CALLTYPE createPluginFilter()
{
    // Start-up waits until construction is complete, when virtual calls from it can reach
    // PlcProcessor's overrides.
    auto* processor = new PlcProcessor (new PlcProcessorConfig);
    processor->startUp();
    return processor;
}
