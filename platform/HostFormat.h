// What the plug-in needs to know of the format wrapper that it runs under. Any thread.
// Header only: the rest of this folder builds without JUCE.
#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

inline bool isHostedAsAax (const juce::AudioProcessor& processor)
{
    return processor.wrapperType == juce::AudioProcessor::wrapperType_AAX;
}

/// Asks the AAX wrapper through the hook that it installs. JUCE's own query is compiled out of modules that are
/// shared between formats, as ours are.
inline bool isInAaxAudioSuite (juce::AudioProcessor& processor)
{
    const auto& askWrapper = juce::PluginHostType::jucePlugInIsRunningInAudioSuiteFn;
    return isHostedAsAax (processor) && askWrapper != nullptr && askWrapper (processor);
}

#ifdef _WIN32
inline constexpr const char* platformName = "Windows";
#else
inline constexpr const char* platformName = "Linux";
#endif
