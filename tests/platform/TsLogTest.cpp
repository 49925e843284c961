/*
 * Drives the logger through real files and compares what lands in them. LogFile saves the global
 * level, decoration and flush level, opens a temporary log and puts everything back, so tests
 * sharing one process do not disturb each other. Its read() shows what has reached the file by
 * itself, while lines() flushes first and leaves out the banner; a test of flushing has to use
 * read().
 */
#include "platform/TsLog.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <regex>
#include <sstream>
#include <string>
#include <thread>

namespace
{
/// A log file of its own, with the settings put back afterwards.
class LogFile
{
public:
    explicit LogFile (int decor, int level = LogLevel::Info)
    {
        TsLogSetLevel (level);
        TsLogSetDecor (decor);
        EXPECT_TRUE (TsLogOpenFile (path.u8string()));
        // read() does not flush, so the banner has to be in the file by now; one still buffered
        // would turn up in lines() later.
        skipped = read().size();
    }

    ~LogFile()
    {
        // Closing comes before the removal, because Windows does not delete a file that is held
        // open.
        TsLogClose();
        TsLogSetLevel (savedLevel);
        TsLogSetDecor (savedDecor);
        TsLogSetFlushLevel (savedFlush);
        std::filesystem::remove (path);
    }

    /// What has reached the file, without flushing it.
    std::string read() const
    {
        std::ostringstream all;
        all << std::ifstream (path).rdbuf(); // text mode: the system's line ends read as plain ones
        return all.str();
    }

    /// Everything logged after the banner.
    std::string lines() const
    {
        // A null argument flushes all open output streams, so the logger's own stream is not
        // needed here.
        std::fflush (nullptr);
        return read().substr (skipped);
    }

    const std::filesystem::path path =
        std::filesystem::temp_directory_path() / ("purlane-log-test-" + std::to_string (std::random_device()()));

private:
    // Member initialisers run before the constructor's body, so these three hold the settings from
    // before this object changed them.
    const int savedLevel = tsLogLevel;
    const int savedDecor = TsLogGetDecor();
    const int savedFlush = TsLogGetFlushLevel();
    std::size_t skipped = 0;
};
} // namespace

TEST (TsLog, BannerStartsTheFileWithDateTimeAndTag)
{
    const LogFile log (LogDecor::Tag | LogDecor::LineEnd, LogLevel::Detailed);
    const std::regex banner ("\n\\d\\d-\\d\\d-\\d{4} \\d\\d:\\d\\d:\\d\\d\\.\\d{3} TsLog "
                             "============================== Log started at level 5\n");
    EXPECT_TRUE (std::regex_match (log.read(), banner)) << log.read();
    EXPECT_EQ (TsLogGetDecor(), LogDecor::Tag | LogDecor::LineEnd);
}

TEST (TsLog, EveryDecorationInItsPlace)
{
    const LogFile log (LogDecor::LeadingNewline | LogDecor::LeadingSpace | LogDecor::Date | LogDecor::Time |
                       LogDecor::ThreadId | LogDecor::ThreadChange | LogDecor::Tag | LogDecor::LineEnd);
    TsLogInfo ("Tag", "value %.2f", 1.5);
    // The mark may be either character, as it depends on the thread that logged last before this
    // test.
    const std::regex line ("\n \\d\\d-\\d\\d-\\d{4} \\d\\d:\\d\\d:\\d\\d\\.\\d{3} [0-9a-f]{8} [! ]Tag value 1.50\n");
    EXPECT_TRUE (std::regex_match (log.lines(), line)) << log.lines();
}

TEST (TsLog, LineEndsAreAddedOnceAndOnlyWhenAsked)
{
    struct Case
    {
        int decor;
        const char* format;
        const char* expected;
    };
    const Case cases[] = {
        { 0, "plain", "plain" },
        { LogDecor::LineEnd, "ends", "ends\n" },
        { LogDecor::LineEnd, "ended\n", "ended\n" },
        { LogDecor::Tag | LogDecor::StripCR, "a\r\nb\r", "T a\nb" },
    };
    for (const Case& c : cases)
    {
        // A new object for each case gives it an empty file and its own decoration.
        const LogFile log (c.decor);
        TsLogInfo ("T", c.format, 0);
        EXPECT_EQ (log.lines(), c.expected) << c.format;
    }
}

TEST (TsLog, MessageTooLargeIsReplacedAndTheDecorationsStay)
{
    const LogFile log (LogDecor::Tag | LogDecor::LineEnd);
    TsLogError ("Big", "%s", std::string (2000, 'x').c_str());
    // "Big " takes 4 characters: 4 + 1020 = 1024 is one too many, while 4 + 1019 = 1023 is the
    // longest message that passes.
    TsLogError ("Big", "%s", std::string (1020, 'y').c_str()); // the tag and its space leave 1020
    TsLogError ("Big", "%s", std::string (1019, 'z').c_str()); // and the line end always has room
    const std::string longest = "Big " + std::string (1019, 'z') + "\n";
    EXPECT_EQ (log.lines(), "Big *log message too large*\nBig *log message too large*\n" + longest);
}

TEST (TsLog, MarksALineFromAnotherThread)
{
    const LogFile log (LogDecor::ThreadChange | LogDecor::LineEnd);
    TsLogInfo ("T", "first");
    TsLogInfo ("T", "same");
    std::thread ([] { TsLogInfo ("T", "other"); }).join();
    TsLogInfo ("T", "back");
    const std::string text = log.lines();
    // The comparison starts at the mark in front of "same", so the mark of "first", which an
    // earlier test may decide, does not count.
    EXPECT_EQ (text.substr (text.find ("same") - 1), " same\n!other\n!back\n");
}

TEST (TsLog, SeriousLinesReachTheFileAtOnce)
{
    const LogFile log (LogDecor::LineEnd);
    TsLogSetFlushLevel (LogLevel::Error);
    const std::size_t before = log.read().size();
    TsLogInfo ("T", "info");
    EXPECT_EQ (log.read().size(), before) << "an Info line waits in the stream's buffer";
    TsLogCritical ("T", "critical");
    // Flushing for the critical line also pushes out the Info line that was waiting, in the order
    // they were logged.
    EXPECT_EQ (log.read().substr (before), "info\ncritical\n");
}

TEST (TsLog, CallSitesWriteOnlyUpToTheLevel)
{
    const LogFile log (LogDecor::LineEnd, LogLevel::Error);
    TS_LOG_CRITICAL ("T", "c");
    TS_LOG_ERROR ("T", "e");
    TS_LOG_INFO ("T", "i");
    TS_LOG_DEBUG ("T", "d");
    TsLogAlways ("T", "always");
    EXPECT_EQ (log.lines(), "c\ne\nalways\n");
}

TEST (TsLog, NothingIsWrittenWithoutASink)
{
    const LogFile log (LogDecor::LineEnd);
    // The destructor closes again, so TsLogClose has to bear a call with no file open.
    TsLogClose();
    TsLogCritical ("T", "lost");
    EXPECT_EQ (log.lines(), "");
}

TEST (TsLog, LevelsAreClampedTheDecorationIsNot)
{
    const LogFile log (0x1ff);
    TsLogSetLevel (9);
    EXPECT_EQ (tsLogLevel, LogLevel::Detailed);
    TsLogSetFlushLevel (-3);
    EXPECT_EQ (TsLogGetFlushLevel(), LogLevel::Always);
    EXPECT_EQ (TsLogGetDecor(), 0x1ff);
}
