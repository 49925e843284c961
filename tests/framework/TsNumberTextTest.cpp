#include "tests/framework/Instance.h"

#include "dsp/Param.h"
#include "platform/Files.h"
#include "tests/support/LogCapture.h"

#include <clocale>
#include <cstdio>

namespace
{
/// A locale with a decimal comma, made for the test below the test's own home folder.
bool useCommaLocale()
{
    const juce::File folder = juce::File ("~").getChildFile ("locales");
    folder.createDirectory();
    juce::ChildProcess localedef;
    const juce::StringArray command { "localedef", "-i", "de_DE", "-f", "UTF-8",
                                      folder.getChildFile ("de_DE.UTF-8").getFullPathName() };
    if (! localedef.start (command) || ! localedef.waitForProcessToFinish (60000))
        return false;
    EnvironmentSet ("LOCPATH", folder.getFullPathName().toStdString());
    if (std::setlocale (LC_ALL, "de_DE.UTF-8") == nullptr)
        return false;
    char text[16];
    std::snprintf (text, sizeof text, "%.1f", 1.5);
    return std::string (text) == "1,5";
}
} // namespace

using NumberText = SuiteTest;

TEST_F (NumberText, TextsUseTheDecimalPointWhateverTheHostsLocale)
{
    const auto suite = makeSuite();
    if (! useCommaLocale())
    {
        std::setlocale (LC_ALL, "C");
        GTEST_SKIP() << "no locale with a decimal comma can be made here";
    }

    suite->setParamPlainEdited (Param::Gain, -3.5f);
    EXPECT_EQ (suite->getParamText (Param::Gain), "-3.5");
    const TsParameter& width = *suite->getHostParam (Param::HumWidth);
    EXPECT_FLOAT_EQ (width.getValueForText ("0.15 oct"), width.normalise (0.15f));
    EXPECT_TRUE (getProductString (*suite).contains (" v6.09 "));
    {
        const LogCapture log (LogLevel::Info);
        suite->prepareToPlay (44100.5, 512);
        EXPECT_NE (log.text().find ("sampRate 44100.500000"), std::string::npos) << log.text();
    }
    EXPECT_STREQ (std::setlocale (LC_NUMERIC, nullptr), "de_DE.UTF-8") << "the host's locale stays as it was";
    std::setlocale (LC_ALL, "C");
}
