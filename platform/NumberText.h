// printf and atof that always use the decimal point, whatever locale the host has set and without changing it.
// Every number that is shown, logged or stored goes through here. Any thread; nothing is allocated.
#pragma once

#include <cstdarg>
#include <cstddef>

#if defined(__clang__)
#define TS_PRINTF_LIKE(formatArg, firstArg) __attribute__ ((format (printf, formatArg, firstArg)))
#elif defined(__GNUC__)
#define TS_PRINTF_LIKE(formatArg, firstArg) __attribute__ ((format (gnu_printf, formatArg, firstArg)))
#else
#define TS_PRINTF_LIKE(formatArg, firstArg)
#endif

/// As snprintf: the result is the length of the whole text, or -1 for a conversion it does not know.
/// It knows %d %i %u %x (plain, l, ll, z), %c %s %p with flags, width and precision, and %f %e %g with a precision.
int TextFormat (char* buffer, std::size_t size, const char* format, ...) TS_PRINTF_LIKE (3, 4);
int TextFormatV (char* buffer, std::size_t size, const char* format, std::va_list args);

/// As atof: the number at the start of the text, 0 when there is none.
double TextToNumber (const char* text);
