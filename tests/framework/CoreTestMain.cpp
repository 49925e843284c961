// Every file that the tests write lies below one temporary folder, which stands in for the user's home and the
// shared data folder: no real user's files are read or touched.
#include "platform/Files.h"

#include <juce_events/juce_events.h>

#include <gtest/gtest.h>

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

    int result;
    {
        const juce::ScopedJuceInitialiser_GUI juce;
        testing::InitGoogleTest (&argc, argv);
        result = RUN_ALL_TESTS();
    }
    fs::remove_all (root);
    return result;
}
