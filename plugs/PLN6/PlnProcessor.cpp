/*
 * Ties the shared module processor to the noise window of the parameter table and gives the host
 * its instance and editor.
 */
#include "plugs/PLN6/PlnProcessor.h"

#include "dsp/TsfxC.h"
#include "plugs/PLN6/PlnEditor.h"
#include "plugs/PLN6/PlnProcessorConfig.h"

namespace
{
const TsModuleProduct noiseProduct {
    noiseWindow, ProductCode::Noise,      "PlnProcessor",     { "PLN6", "PLNs6" },
    true,        "Fill denoise spectra:", "DenoiseFillSpect", true,
};
} // namespace

PlnProcessor::PlnProcessor (TsProcessorConfig* config) : TsModuleProcessor (config, noiseProduct) {}

juce::AudioProcessorEditor* PlnProcessor::createEditor()
{
    return new PlnEditor (*this);
}

juce::AudioProcessor* JUCE_CALLTYPE createPluginFilter()
{
    auto* processor = new PlnProcessor (new PlnProcessorConfig);
    // Called once construction is complete, so any virtual call inside it reaches PlnProcessor's
    // overrides.
    processor->startUp();
    return processor;
}
