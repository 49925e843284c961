// Every file that the tests write lies below one temporary folder, which stands in for the user's home and the
// shared data folder: no real user's files are read or touched. Where the system's user folder does not follow
// HOME (Windows), they run only while the product has no folder there yet, as in a test machine's own prefix,
// since they empty it.
#include "framework/TsPaths.h"
#include "framework/TsProductInfo.h"
#include "platform/Files.h"

#include <juce_events/juce_events.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <random>

int main (int argc, char** argv)
{
    namespace fs = std::filesystem;
    const fs::path root = fs::temp_directory_path() / ("purlane-core-" + std::to_string (std::random_device()()));
    fs::create_directories (root / "home");
    fs::create_directories (root / "data");
    EnvironmentSet ("HOME", (root / "home").u8string());
    EnvironmentSet ("TESSORIC_DATA_DIR", (root / "data").u8string());

    int result = 1;
    {
        const juce::ScopedJuceInitialiser_GUI juce;
        const juce::File home (juce::String::fromUTF8 ((root / "home").u8string().c_str()));
        const juce::File userFolder = getProductUserFolder (theProductInfo.name);
        if (!userFolder.isAChildOf (home) && userFolder.exists())
            std::fprintf (stderr, "not run: the tests would empty %s\n", userFolder.getFullPathName().toRawUTF8());
        else
        {
            testing::InitGoogleTest (&argc, argv);
            result = RUN_ALL_TESTS();
        }
    }
    fs::remove_all (root);
    return result;
}
