/*
 * Formats and parses floating-point numbers with to_chars and from_chars, which ignore the locale,
 * and leaves integers, characters, strings and pointers to snprintf. TextFormat() wraps its
 * arguments for TextFormatV(), where printAll() walks the format and feeds an Output piece by
 * piece. The Output goes on counting once the buffer is full, which is how the whole length can be
 * returned.
 */
#include "platform/NumberText.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string_view>

namespace
{
/// Counts everything it is given and keeps what fits.
struct Output
{
    char* buffer;
    std::size_t size;
    std::size_t length = 0;

    std::size_t room() const { return length < size ? size - length : 0; }

    template <typename Value>
    void print (const char* conversion, Value value)
    {
        const int written = std::snprintf (room() > 0 ? buffer + length : nullptr, room(), conversion, value);
        length += static_cast<std::size_t> (std::max (written, 0));
    }

    void append (std::string_view text)
    {
        if (room() > 0)
            buffer[length + text.copy (buffer + length, room() - 1)] = '\0';
        length += text.size();
    }
};

void printReal (Output& out, const char* conversion, char kind, double value)
{
    const char* point = std::strchr (conversion, '.');
    const int precision = point != nullptr ? std::clamp (std::atoi (point + 1), 0, 64) : 6;
    const auto style = kind == 'f'   ? std::chars_format::fixed
                       : kind == 'e' ? std::chars_format::scientific
                                     : std::chars_format::general;
    // Precision is held to 64, so the longest fixed text is a sign, 309 digits, the point and 64
    // decimals: 375 characters.
    char digits[400]; // the largest double has 309 digits before the point
    const char* end = std::to_chars (digits, digits + sizeof digits, value, style, precision).ptr;
    out.append ({ digits, static_cast<std::size_t> (end - digits) });
}

void printInteger (Output& out, const char* conversion, std::va_list& args)
{
    if (std::strstr (conversion, "ll") != nullptr)
        out.print (conversion, va_arg (args, long long));
    else if (std::strchr (conversion, 'l') != nullptr)
        out.print (conversion, va_arg (args, long));
    else if (std::strchr (conversion, 'z') != nullptr)
        out.print (conversion, va_arg (args, std::size_t));
    else
        out.print (conversion, va_arg (args, int));
}

// The list comes by reference so that what the helpers take with va_arg moves it on for the next
// conversion.
bool printAll (Output& out, const char* format, std::va_list& args)
{
    for (;;)
    {
        const std::size_t literal = std::strcspn (format, "%");
        out.append ({ format, literal });
        format += literal;
        if (*format == '\0')
            return true;

        char conversion[16] = {};
        // The 2 counts the percent sign and the kind: for "%08x" the run between them is 2 long,
        // length is 4 and kind is format[3].
        const std::size_t length = 2 + std::strspn (format + 1, "-+ #.0123456789lz");
        const char kind = format[length - 1];
        // A format that ends inside a conversion has to stop here, because strchr would match a
        // null kind with the terminator of "feg".
        if (kind == '\0' || length >= sizeof conversion)
            return false;
        std::memcpy (conversion, format, length);
        format += length;

        if (kind == '%')
            out.append ("%");
        else if (kind == 's')
            out.print (conversion, va_arg (args, const char*));
        else if (kind == 'p')
            out.print (conversion, va_arg (args, void*));
        else if (std::strchr ("feg", kind) != nullptr)
            printReal (out, conversion, kind, va_arg (args, double));
        else if (std::strchr ("diuxc", kind) != nullptr)
            printInteger (out, conversion, args);
        else
            return false;
    }
}
} // namespace

int TextFormatV (char* buffer, std::size_t size, const char* format, std::va_list args)
{
    Output out { buffer, size };
    // Where va_list is an array type, the parameter args is a pointer and cannot bind to va_list&.
    // A local copy can.
    std::va_list rest;
    va_copy (rest, args);
    const bool known = printAll (out, format, rest);
    va_end (rest);
    return known ? static_cast<int> (out.length) : -1;
}

int TextFormat (char* buffer, std::size_t size, const char* format, ...)
{
    std::va_list args;
    va_start (args, format);
    const int length = TextFormatV (buffer, size, format, args);
    va_end (args);
    return length;
}

double TextToNumber (const char* text)
{
    text += std::strspn (text, " \t\r\n");
    // from_chars accepts a minus but no plus. In "+-5" the plus stays, so parsing fails and the
    // result is 0.
    if (text[0] == '+' && text[1] != '-')
        ++text;

    double value = 0.0;
    const auto [end, error] = std::from_chars (text, text + std::strlen (text), value);
    if (error != std::errc::result_out_of_range)
        return value;

    // The search starts after the first character, so the number's own sign is not taken for the
    // exponent's: "-1e999" gives -HUGE_VAL, "1e-999" gives 0.
    const bool negativeExponent = std::find (text + 1, end, '-') != end;
    return std::copysign (negativeExponent ? 0.0 : HUGE_VAL, text[0] == '-' ? -1.0 : 1.0);
}
