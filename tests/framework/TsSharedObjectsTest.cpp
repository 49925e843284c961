/*
 * Builds and destroys suites in one process to check the log and preset change manager they share.
 * Creating a suite joins these objects, and destroying the last one releases them, which the
 * holder counts show. The log preferences take effect when a suite is created with no other alive,
 * so a test stores them before that point. The holder counts are absolute: a suite left alive
 * elsewhere would upset them.
 */
#include "tests/framework/Instance.h"

#include "platform/Files.h"
#include "platform/TsLog.h"
#include "plugs/PL6/PlProcessorConfig.h"

#include <cstdlib>

using SharedObjects = SuiteTest;

TEST_F (SharedObjects, LastInstanceTakesThemAway)
{
    auto first = makeSuite();
    auto second = makeSuite();
    EXPECT_EQ (TsSharedLogHolders(), 2);
    EXPECT_EQ (TsSharedPresetChangeMgrHolders(), 2);
    EXPECT_EQ (first->getPresetChangeMgr(), second->getPresetChangeMgr());
    EXPECT_NE (dynamic_cast<PlsPresetChangeMgr*> (first->getPresetChangeMgr()), nullptr);

    first.reset();
    EXPECT_EQ (TsSharedLogHolders(), 1);
    EXPECT_EQ (TsSharedPresetChangeMgrHolders(), 1);
    EXPECT_NE (second->getPresetChangeMgr(), nullptr);
    second.reset();
    EXPECT_EQ (TsSharedLogHolders(), 0);
    EXPECT_EQ (TsSharedPresetChangeMgrHolders(), 0);
}

TEST_F (SharedObjects, OnlyTheFirstInstanceReadsTheLogPreferences)
{
    const juce::File logFile = getLogFile (theProductInfo.name);
    auto first = makeSuite();
    EXPECT_FALSE (logFile.exists());

    // Stored while the first suite still holds the log, so the second joins that log and these
    // preferences stay unread.
    storeLogPrefs (LogLevel::Info);
    auto second = makeSuite();
    EXPECT_FALSE (logFile.exists());
    first.reset();
    second.reset();

    // Kept alive to the end of the test, so the text below is read while the log is open.
    const auto third = makeSuite();
    ASSERT_TRUE (logFile.existsAsFile());
    const std::string text = productLogText();
    EXPECT_EQ (text.rfind ("\n", 0), 0u) << "the banner opens with a line break";
    EXPECT_NE (text.find ("============================== Log started at level 3\n"), std::string::npos);
    EXPECT_NE (text.find ("TsProcessor product: Purlane 6 v6.09 VST3"), std::string::npos);
    EXPECT_NE (text.find ("TsProcessor build date: "), std::string::npos);
}

TEST_F (SharedObjects, OpeningTheLogKeepsItsLastMebibyte)
{
    const juce::File logFile = getLogFile (theProductInfo.name);
    logFile.create();
    {
        juce::FileOutputStream out (logFile);
        // 99 characters and a line break make 100 bytes; 31457 such lines give 3145700 bytes.
        const std::string line (99, 'x');
        for (int i = 0; i < 3 * 1024 * 1024 / 100; ++i)
            out << line.c_str() << "\n";
    }
    ASSERT_GT (logFile.getSize(), 3000000);
    storeLogPrefs (LogLevel::Error);
    const auto suite = makeSuite();

    const std::string text = productLogText();
    // The last old line's break meets the banner's leading one here, so banner + 1 is the kept
    // length. Cutting at a line break leaves 1 + 10485 * 100 = 1048501 bytes, within the mebibyte
    // of 1048576.
    const std::size_t banner = text.find ("\n\n");
    ASSERT_NE (banner, std::string::npos);
    EXPECT_LE (banner + 1, std::size_t { 1 << 20 });
    EXPECT_GT (banner + 1, std::size_t { (1 << 20) - 100 });
    EXPECT_EQ (text[0], '\n') << "the kept part starts at a line break";
    EXPECT_EQ (text.substr (1, 99), std::string (99, 'x'));
}

TEST_F (SharedObjects, AUserNameOutsideAsciiWorks)
{
    const juce::File home (juce::String::fromUTF8 (std::getenv ("HOME")));
    if (!getUserDataFile ("x").isAChildOf (home))
        GTEST_SKIP() << "the user's folders do not follow HOME here; the platform tests open such paths";
    const juce::File user = home.getChildFile (juce::String::fromUTF8 ("J\xc3\xbcrgen \xe5\xb1\xb1\xe7\x94\xb0"));
    ASSERT_TRUE (user.createDirectory());
    // Must precede storing the preferences and making the suite, so that both use the new folder.
    EnvironmentSet ("HOME", user.getFullPathName().toStdString());
    storeLogPrefs (LogLevel::Info);
    {
        const auto suite = makeSuite();
        suite->setViewTab (1);
    }
    // Looked up while HOME still names the new user; the checks below run after it is restored.
    const juce::File folder = productFolder();
    EnvironmentSet ("HOME", home.getFullPathName().toStdString());

    EXPECT_TRUE (folder.isAChildOf (user));
    EXPECT_NE (folder.getChildFile ("Purlane 6 log.txt").loadFileAsString().indexOf ("Log started at level 3"), -1);
    EXPECT_TRUE (folder.getChildFile ("Purlane 6 Prefs.xml").loadFileAsString().contains ("ViewTab"));
    user.deleteRecursively();
}
