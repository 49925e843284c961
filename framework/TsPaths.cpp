/*
 * Composes paths under the user's and the shared data folders, and the texts that name the product
 * and its build. The path functions build on one another and only compose: none of them creates a
 * file or folder, so a caller that writes must see to that itself. Most take the product name as
 * an argument, while the skin images and the product text use this deliverable's own product
 * record.
 */
#include "framework/TsPaths.h"

#include "framework/TsProductInfo.h"
#include "platform/Files.h"
#include "platform/NumberText.h"

#include <juce_audio_processors/juce_audio_processors.h>

static constexpr const char* companyFolder = "Tessoric";

juce::File getCommonDataFile (const char* name)
{
    // An empty override means none is set, and the system's shared folder is used.
    const std::string override = CommonDataFolderOverride();
    const juce::File folder = override.empty()
                                  ? juce::File::getSpecialLocation (juce::File::commonApplicationDataDirectory)
                                  : juce::File (juce::String::fromUTF8 (override.c_str()));
    return folder.getChildFile (juce::String::fromUTF8 (name));
}

juce::File getUserDataFile (const char* name)
{
    return juce::File::getSpecialLocation (juce::File::userApplicationDataDirectory)
        .getChildFile (juce::String::fromUTF8 (name));
}

// The file comes first and the folder second, though the folder is the outer part of the path.
juce::File getUserDataSubFile (const char* name, const char* folder)
{
    return getUserDataFile (folder).getChildFile (juce::String::fromUTF8 (name));
}

juce::File getProductUserFolder (const char* productName)
{
    return getUserDataFile (companyFolder).getChildFile (juce::String::fromUTF8 (productName));
}

juce::File getPrefsFile (const char* productName)
{
    // The product name appears twice, as folder and as file prefix: "Purlane 6" gives "Purlane
    // 6/Purlane 6 Prefs.xml".
    return getProductUserFolder (productName).getChildFile (juce::String::fromUTF8 (productName) + " Prefs.xml");
}

juce::File getLogFile (const char* productName)
{
    return getProductUserFolder (productName).getChildFile (juce::String::fromUTF8 (productName) + " log.txt");
}

juce::File getPresetsFile (const char* productName)
{
    return getProductUserFolder (productName).getChildFile (juce::String::fromUTF8 (productName) + " Presets" + ".txt");
}

juce::File getGuiImageFile (const juce::String& fileName)
{
    return getCommonDataFile (companyFolder)
        .getChildFile (juce::String::fromUTF8 (theProductInfo.name))
        .getChildFile ("gui")
        .getChildFile (fileName);
}

const char* getWrapperTypeName (const juce::AudioProcessor& processor)
{
    switch (processor.wrapperType)
    {
        case juce::AudioProcessor::wrapperType_VST: return "VST";
        case juce::AudioProcessor::wrapperType_VST3: return "VST3";
        case juce::AudioProcessor::wrapperType_AudioUnit: return "AU";
        case juce::AudioProcessor::wrapperType_AAX: return "AAX";
        case juce::AudioProcessor::wrapperType_Standalone: return "Standalone";
        // Wrapper types without a case of their own, the undefined one among them, end here, so
        // the result is never null.
        default: return "unknown";
    }
}

// The pointer size is that of the running plug-in, which on a 64-bit system may still be 32-bit.
static const char* bitnessText()
{
    return sizeof (void*) == 8 ? "64-bit" : "32-bit";
}

juce::String getProductString (const juce::AudioProcessor& processor)
{
    char text[128];
    // The version is held in hundredths: 609 is divided by 100 and printed as 6.09. Text beyond
    // the 128 bytes of the buffer has no room.
    TextFormat (text, sizeof text, "%s v%.02f %s %s %s", theProductInfo.name,
                static_cast<double> (static_cast<float> (theProductInfo.version()) / 100.0f),
                getWrapperTypeName (processor), bitnessText(), "x86");
    return juce::String::fromUTF8 (text);
}

juce::String getBuildDate()
{
    // The compiler fills in both when it compiles this source file, so a build that leaves this
    // file alone keeps the earlier date.
    return juce::String (__DATE__) + " " + __TIME__;
}

const char* getBuildConfigText()
{
    return sizeof (void*) == 8 ? "Release 64-bit" : "Release 32-bit";
}
