// Where a product's files lie, and the product and build texts of the log and the About box.
// Per user, in user application data / "Tessoric" / product name: the preferences, the log and the user presets.
// Shared, in common application data / "Tessoric" / product name: the manual and, under "gui", the skin images.
// Any thread but the audio thread.
#pragma once

#include <juce_core/juce_core.h>

class TsProcessor;

namespace juce
{
class AudioProcessor;
}

/// Outside Windows the variable TESSORIC_DATA_DIR, when set, takes the place of common application data.
juce::File getCommonDataFile (const char* name);
juce::File getUserDataFile (const char* name);
juce::File getUserDataSubFile (const char* name, const char* folder);

/// The folder of a product's own files: user application data / "Tessoric" / productName.
juce::File getProductUserFolder (const char* productName);

juce::File getPrefsFile (const char* productName);
juce::File getLogFile (const char* productName);
juce::File getPresetsFile (const char* productName);

/// A skin image of this deliverable's product.
juce::File getGuiImageFile (const juce::String& fileName);

/// "VST", "VST3", "AU", "AAX", "Standalone" or "unknown".
const char* getWrapperTypeName (const juce::AudioProcessor&);

/// Product name, version, wrapper, bitness and "x86": "Purlane 6 v6.09 VST3 64-bit x86".
juce::String getProductString (const juce::AudioProcessor&);

juce::String getBuildDate();

/// "Release 64-bit" or "Release 32-bit".
const char* getBuildConfigText();
