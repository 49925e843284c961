/*
 * Builds each log line in a stack buffer and writes it to one shared file. A TsLog function for a
 * level calls TsLogWriteV(), which adds the decoration, the message and the line end, then passes
 * the line to TsLogOutput(). Settings and the sink are atomics that any thread may read while
 * another changes them. The level is not tested here but in the TS_LOG macros, so a direct call
 * writes whatever the level is. A null sink turns logging off.
 */
#include "platform/TsLog.h"

#include "platform/Clock.h"
#include "platform/Files.h"

#include <algorithm>
#include <cstring>
#include <string_view>

#ifdef _WIN32
#include <windows.h>

std::uint32_t TsLogThreadId()
{
    return GetCurrentThreadId();
}
#else
#include <unistd.h>

std::uint32_t TsLogThreadId()
{
    return static_cast<std::uint32_t> (gettid());
}
#endif

std::atomic<int> tsLogLevel { LogLevel::Info };

namespace
{
constexpr int defaultDecor = LogDecor::Time | LogDecor::Tag | LogDecor::LineEnd;

std::atomic<int> decoration { defaultDecor };
std::atomic<int> flushLevel { LogLevel::Error };
std::atomic<std::uint32_t> lastThreadId { 0 };
// Borrowed from logFile, which owns the file. The sink must therefore be cleared before logFile is
// reset or replaced, as TsLogClose() does.
std::atomic<std::FILE*> sink { nullptr };
FileHandle logFile;

// A line under construction. Text that does not fit is cut off, and the terminator is written only
// at the end, into the one extra byte.
struct Line
{
    static constexpr std::size_t capacity = 1024;

    char text[capacity + 1];
    std::size_t length = 0;

    std::size_t room() const { return capacity - length; }
    void append (std::string_view piece) { length += piece.copy (text + length, room()); }
};

void decorate (Line& line, int decor, const char* tag)
{
    // The exchange runs for every line, even without ThreadChange in the decoration, so the mark
    // is right from the first line after it is switched on.
    const std::uint32_t thread = TsLogThreadId();
    const bool threadChanged = lastThreadId.exchange (thread) != thread;
    const TimeStamp now = (decor & (LogDecor::Date | LogDecor::Time)) != 0 ? TimeStampNow() : TimeStamp {};

    if (decor & LogDecor::LeadingNewline)
        line.append ("\n");
    if (decor & LogDecor::LeadingSpace)
        line.append (" ");
    if (decor & LogDecor::Date)
        line.append (TimeStampDateText (now).text);
    if (decor & LogDecor::Time)
        line.append (TimeStampTimeText (now).text);
    if (decor & LogDecor::ThreadId)
    {
        char id[16];
        TextFormat (id, sizeof id, "%08x ", thread);
        line.append (id);
    }
    if (decor & LogDecor::ThreadChange)
        line.append (threadChanged ? "!" : " ");
    if (decor & LogDecor::Tag)
    {
        line.append (tag);
        line.append (" ");
    }
}

int clampLevel (int level)
{
    // The explicit int is needed because the level and the enum limits have different types. A
    // level of -3 becomes Always, 9 becomes Detailed.
    return std::clamp<int> (level, LogLevel::Always, LogLevel::Detailed);
}
} // namespace

void TsLogWriteV (const char* tag, int level, const char* format, std::va_list args)
{
    if (sink == nullptr)
        return;

    // Read once, so that the start and the end of the line follow the same settings even if
    // another thread changes them in between.
    const int decor = decoration;
    Line line;
    decorate (line, decor, tag);

    // The message may fill room() - 1 characters, which keeps one for the line end. After 24
    // characters of decoration room() is 1000, so 999 still fit. Otherwise line.length stays where
    // it was, and the notice or the terminator replaces the partial text.
    const int length = TextFormatV (line.text + line.length, line.room(), format, args);
    if (length < 0 || static_cast<std::size_t> (length) >= line.room())
    {
        // Only whole: a piece of the warning would read as a piece of the message.
        constexpr std::string_view tooLarge = "*log message too large*\n";
        if (tooLarge.size() <= line.room())
            line.append (tooLarge);
    }
    else
    {
        line.length += static_cast<std::size_t> (length);
        // Judged by the format, not by the finished text. The empty format is tested first because
        // back() needs at least one character.
        const bool endsLine = *format != '\0' && std::string_view (format).back() == '\n';
        if ((decor & LogDecor::LineEnd) && !endsLine)
            line.append ("\n");
    }

    line.text[line.length] = '\0';
    if (decor & LogDecor::StripCR)
        TsLogStripCR (line.text);
    TsLogOutput (level, line.text);
}

void TsLogOutput (int level, const char* line)
{
    if (std::FILE* file = sink)
    {
        std::fputs (line, file);
        // Lower numbers are more urgent: at the initial flush level, Error, lines of level Always,
        // Critical and Error are committed at once and Info is not.
        if (level <= flushLevel)
            FileCommit (file);
    }
}

#define TS_DEFINE_LOG_WRITER(level)                                                                                    \
    void TsLog##level (const char* tag, const char* format, ...)                                                       \
    {                                                                                                                  \
        std::va_list args;                                                                                             \
        va_start (args, format);                                                                                       \
        TsLogWriteV (tag, LogLevel::level, format, args);                                                              \
        va_end (args);                                                                                                 \
    }

TS_DEFINE_LOG_WRITER (Always)
TS_DEFINE_LOG_WRITER (Critical)
TS_DEFINE_LOG_WRITER (Error)
TS_DEFINE_LOG_WRITER (Info)
TS_DEFINE_LOG_WRITER (Debug)
TS_DEFINE_LOG_WRITER (Detailed)

void TsLogSetLevel (int level)
{
    tsLogLevel = clampLevel (level);
}

void TsLogSetFlushLevel (int level)
{
    flushLevel = clampLevel (level);
}

void TsLogSetDecor (int bits)
{
    decoration = bits;
}

int TsLogGetFlushLevel()
{
    return flushLevel;
}

int TsLogGetDecor()
{
    return decoration;
}

bool TsLogOpenFile (const std::string& path)
{
    TsLogClose();
    logFile = FileOpen (path, "a");
    if (TsLogInstallFileSink() == nullptr)
        return false;

    TsLogStartBanner();
    return true;
}

void TsLogClose()
{
    sink = nullptr;
    logFile.reset();
}

void TsLogStartBanner()
{
    // The banner borrows the shared decoration to get a date and a blank line before it, then puts
    // the former bits back.
    const int saved = decoration.exchange (defaultDecor | LogDecor::Date | LogDecor::LeadingNewline);
    TsLogAlways ("TsLog", "============================== Log started at level %d", tsLogLevel.load());
    decoration = saved;
}

std::FILE* TsLogInstallFileSink()
{
    // With no file open this stores and returns null, which TsLogOpenFile() takes as failure.
    return sink = logFile.get();
}

int TsLogEnableFileSink()
{
    TsLogInstallFileSink();
    return 1;
}

void TsLogStripCR (char* text)
{
    *std::remove (text, text + std::strlen (text), '\r') = '\0';
}
