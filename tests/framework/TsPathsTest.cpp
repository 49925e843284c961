/*
 * Checks where the product's files lie and how preferences are created, saved and read back, along
 * with the wording of the product string. The tests share real folders on disk, so their outcome
 * depends on what those folders hold at the start and on when an instance is destroyed, which is
 * when pending preferences are written. Some tests therefore delete the product folder or end an
 * instance's scope before they look at a file.
 */
#include "tests/framework/Instance.h"

#include "platform/Files.h"

#include <cstdlib>

using Paths = SuiteTest;

TEST_F (Paths, UserFilesLieInTheProductsFolderSharedOnesUnderTheDataFolder)
{
    const juce::File userData = juce::File::getSpecialLocation (juce::File::userApplicationDataDirectory);
    // The override replaces the shared data folder only. The expected paths are built from the
    // same choice, so the test holds with or without it, while preferences, log and presets stay
    // under the user's folder.
    const std::string override = CommonDataFolderOverride();
    const juce::File data = override.empty()
                                ? juce::File::getSpecialLocation (juce::File::commonApplicationDataDirectory)
                                : juce::File (juce::String::fromUTF8 (override.c_str()));
    const juce::File product = userData.getChildFile ("Tessoric/Purlane 6");
    EXPECT_EQ (getPrefsFile ("Purlane 6"), product.getChildFile ("Purlane 6 Prefs.xml"));
    EXPECT_EQ (getLogFile ("Purlane 6"), product.getChildFile ("Purlane 6 log.txt"));
    EXPECT_EQ (getPresetsFile ("Purlane 6"), product.getChildFile ("Purlane 6 Presets.txt"));
    EXPECT_EQ (getGuiImageFile ("knob.png"), data.getChildFile ("Tessoric/Purlane 6/gui/knob.png"));
    EXPECT_EQ (getUserDataSubFile ("a.txt", "b"), userData.getChildFile ("b/a.txt"));

    const auto suite = makeSuite();
    EXPECT_EQ (suite->getConfig()->getManualPath(),
               data.getChildFile ("Tessoric/Purlane 6/Purlane Suite 6 Manual.pdf"));
}

TEST_F (Paths, TestsKeepToTheirOwnFolders)
{
    // The test program's main makes a home and a data folder in a temporary folder of its own and points HOME and
    // TESSORIC_DATA_DIR at them; every file of the tests lies below one of the two.
    const char* homeVariable = std::getenv ("HOME");
    // An assertion that ends the test, as building a std::string or juce::String from a null
    // pointer further down would not be valid.
    ASSERT_NE (homeVariable, nullptr) << "HOME is not set";
    const std::string override = CommonDataFolderOverride();
    ASSERT_FALSE (override.empty()) << "TESSORIC_DATA_DIR is not set";
    const juce::File home (juce::String::fromUTF8 (homeVariable));
    const juce::File data (juce::String::fromUTF8 (override.c_str()));
    for (const juce::File& folder : { home, data })
    {
        EXPECT_TRUE (folder.isDirectory()) << folder.getFullPathName();
        // The parent's name is checked because the home and data folders are made inside one
        // temporary folder with this prefix; a real home folder would not match.
        EXPECT_TRUE (folder.getParentDirectory().getFileName().startsWith ("purlane-core-"))
            << folder.getFullPathName();
    }
    EXPECT_EQ (getCommonDataFile ("x").getParentDirectory(), data);
    EXPECT_TRUE (getUserDataFile ("x").isAChildOf (home)) << getUserDataFile ("x").getFullPathName();
}

TEST_F (Paths, AFirstStartMakesTheFolderAndAnEmptyPreferencesFile)
{
    // The test needs a product folder without stored preferences: a file left from an earlier run
    // would already have a size above 0.
    const juce::File prefs = getPrefsFile ("Purlane 6");
    {
        const auto suite = makeSuite();
        ASSERT_TRUE (prefs.existsAsFile());
        EXPECT_EQ (prefs.getSize(), 0);
        suite->setViewTab (2);
        EXPECT_EQ (prefs.getSize(), 0) << "saved 3 s after the change, or when the instance goes";
    }
    // The scope above has ended and the instance with it, so the changed tab is on disk now
    // without waiting for the timer.
    EXPECT_GT (prefs.getSize(), 0);
    // A new instance has only the file to learn the tab from, so reading 2 proves the whole way
    // out and back.
    EXPECT_EQ (makeSuite()->getViewTab(), 2);
}

TEST_F (Paths, PreferencesAreClampedWhereTheyAreRead)
{
    struct Case
    {
        const char* key;
        int stored;
        int read;
    };
    // Out-of-range values are not all treated alike. A meter interval goes to the nearest limit, 5
    // to 20 and 1000 to 500, but an interface scale of 0 or -25 reads as 100, the same value as
    // with nothing stored.
    const Case cases[] = {
        { "InterfaceScale", 0, 100 }, { "InterfaceScale", -25, 100 },   { "InterfaceScale", 150, 150 },
        { "MeterUpdateMsec", 5, 20 }, { "MeterUpdateMsec", 1000, 500 }, { "KnobDragMode", -1, 0 },
        { "LogLevel", 9, 5 },
    };
    for (const Case& c : cases)
    {
        // Each case starts from an empty folder, so that the key just stored is the only one
        // there. The file must be written before the instance is made.
        productFolder().deleteRecursively();
        storePrefs ({ { c.key, c.stored } });
        const auto suite = makeSuite();
        const std::string key = c.key;
        const int read = key == "InterfaceScale"    ? suite->getInterfaceScalePref()
                         : key == "MeterUpdateMsec" ? suite->getMeterUpdateMsecPref()
                         : key == "KnobDragMode"    ? suite->getKnobDragModePref()
                                                    : suite->getLogLevelPref();
        EXPECT_EQ (read, c.read) << c.key << " " << c.stored;
        // Clamping happens in the getter alone: the raw number stays in the file and is not
        // overwritten by the reading.
        EXPECT_EQ (suite->getPrefs()->getIntValue (c.key), c.stored) << "the file keeps what was stored";
    }
    // With the folder gone no key is stored, so the values below are the defaults.
    productFolder().deleteRecursively();
    const auto suite = makeSuite();
    EXPECT_EQ (suite->getInterfaceScalePref(), 100);
    EXPECT_EQ (suite->getMeterUpdateMsecPref(), 50);
    EXPECT_EQ (suite->getKnobDragModePref(), 2);
    EXPECT_TRUE (suite->getShowValuePopupsPref());
    EXPECT_TRUE (suite->getHumSpectPre());
    EXPECT_EQ (suite->getDenoiseAxisRange(), 1);
}

TEST_F (Paths, ProductStringNamesVersionWrapperAndBuild)
{
    // The size of a pointer tells which build the test itself is, and the product must report the
    // same.
    const char* bits = sizeof (void*) == 8 ? "64-bit" : "32-bit";
    for (const auto& [wrapper, name] : { std::pair { juce::AudioProcessor::wrapperType_VST3, "VST3" },
                                         { juce::AudioProcessor::wrapperType_VST, "VST" },
                                         { juce::AudioProcessor::wrapperType_AAX, "AAX" },
                                         { juce::AudioProcessor::wrapperType_Undefined, "unknown" } })
    {
        const auto suite = makeSuite (wrapper);
        EXPECT_EQ (getWrapperTypeName (*suite), std::string (name));
        EXPECT_EQ (getProductString (*suite), juce::String ("Purlane 6 v6.09 ") + name + " " + bits + " x86");
    }
    EXPECT_EQ (std::string (getBuildConfigText()), std::string ("Release ") + bits);
    EXPECT_TRUE (getBuildDate().contains (__DATE__));
}
