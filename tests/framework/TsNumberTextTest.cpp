/*
 * Runs the process under a locale with a decimal comma and checks that parameter texts, the
 * product string and the log still use a decimal point.
 */
#include "tests/framework/Instance.h"

#include "dsp/Param.h"
#include "tests/support/CommaLocale.h"
#include "tests/support/LogCapture.h"

using NumberText = SuiteTest;

TEST_F (NumberText, TextsUseTheDecimalPointWhateverTheHostsLocale)
{
    const auto suite = makeSuite();
    if (!useCommaLocale())
    {
        // The locale belongs to the whole process, so it goes back to "C" on this way out too;
        // otherwise tests that run later would inherit it.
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
