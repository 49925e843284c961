// The log writer: one text file for all instances of a loaded library.
// Any thread may log, through the TS_LOG macros, which test the level before they build an argument. A line is
// built on the stack and written in one call. Opening and closing are serialised by the caller.
#pragma once

#include "platform/NumberText.h"

#include <atomic>
#include <cstdint>
#include <cstdio>
#include <string>

namespace LogLevel
{
enum : int
{
    Always,
    Critical,
    Error,
    Info,
    Debug,
    Detailed
};
}

namespace LogDecor
{
enum : int
{
    Date = 0x01,
    Time = 0x02,
    Tag = 0x04,
    LineEnd = 0x08,
    LeadingNewline = 0x10,
    LeadingSpace = 0x20,
    ThreadId = 0x40,
    ThreadChange = 0x80,
    StripCR = 0x100
};
}

/// The highest level that is written.
extern std::atomic<int> tsLogLevel;

#define TS_LOG_AT(level, ...)                                                                                          \
    (tsLogLevel.load (std::memory_order_relaxed) >= LogLevel::level ? TsLog##level (__VA_ARGS__) : void())

// Each takes a source tag, a format and its arguments.
#define TS_LOG_CRITICAL(...) TS_LOG_AT (Critical, __VA_ARGS__)
#define TS_LOG_ERROR(...) TS_LOG_AT (Error, __VA_ARGS__)
#define TS_LOG_INFO(...) TS_LOG_AT (Info, __VA_ARGS__)
#define TS_LOG_DEBUG(...) TS_LOG_AT (Debug, __VA_ARGS__)
#define TS_LOG_DETAILED(...) TS_LOG_AT (Detailed, __VA_ARGS__)

void TsLogAlways (const char* tag, const char* format, ...) TS_PRINTF_LIKE (2, 3);
void TsLogCritical (const char* tag, const char* format, ...) TS_PRINTF_LIKE (2, 3);
void TsLogError (const char* tag, const char* format, ...) TS_PRINTF_LIKE (2, 3);
void TsLogInfo (const char* tag, const char* format, ...) TS_PRINTF_LIKE (2, 3);
void TsLogDebug (const char* tag, const char* format, ...) TS_PRINTF_LIKE (2, 3);
void TsLogDetailed (const char* tag, const char* format, ...) TS_PRINTF_LIKE (2, 3);
void TsLogWriteV (const char* tag, int level, const char* format, std::va_list args);
void TsLogOutput (int level, const char* line);

void TsLogSetLevel (int level);
void TsLogSetFlushLevel (int level);
void TsLogSetDecor (int bits);
int TsLogGetFlushLevel();
int TsLogGetDecor();

/// Opens the file for appending, makes it the sink and writes the start banner. On failure nothing is logged.
bool TsLogOpenFile (const std::string& path);
void TsLogClose();
void TsLogStartBanner();

/// Both make the open log file the sink.
std::FILE* TsLogInstallFileSink();
int TsLogEnableFileSink();

void TsLogStripCR (char* text);
std::uint32_t TsLogThreadId();
