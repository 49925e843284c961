#include "framework/presets/PresetText.h"

#include "platform/NumberText.h"

#include <algorithm>
#include <cfloat>
#include <climits>
#include <cmath>
#include <cstring>
#include <limits>

namespace
{
constexpr const char* headerFormat = "preset name = \"%s\", plug = %s, version = %d, numparam = %d\n";
constexpr int valuesPerLine = 6;
constexpr const char* blanks = " \t";
constexpr const char* whitespace = " \t\r\n";

/// One piece of a line as fgets gives it, and a cursor over it.
struct Line
{
    char text[presetLineMax + 1];
    const char* at = text;

    void skip (const char* set) { at += std::strspn (at, set); }
    bool atEnd() const { return *at == '\0'; }

    std::string takeUntil (const char* set)
    {
        const std::size_t length = std::strcspn (at, set);
        std::string word (at, length);
        at += length;
        return word;
    }
};

class Reader
{
public:
    Reader (std::FILE* file, std::string& error) : file (file), error (error) {}

    bool next (Line& line)
    {
        if (std::fgets (line.text, sizeof line.text, file) == nullptr)
            return false;
        line.at = line.text;
        ++lineNumber;
        return true;
    }

    bool fail (const char* format, const char* word = nullptr)
    {
        char message[256];
        if (word != nullptr)
            TextFormat (message, sizeof message, format, word, lineNumber);
        else
            TextFormat (message, sizeof message, format, lineNumber);
        error = message;
        return false;
    }

    std::FILE* const file;
    std::string& error;
    int lineNumber = 0;
};

/// As atoi, but a number beyond the range of int gives the nearest int.
int leadingInteger (const std::string& text)
{
    const char* at = text.c_str() + std::strspn (text.c_str(), whitespace);
    const bool negative = *at == '-';
    if (*at == '-' || *at == '+')
        ++at;
    long long value = 0;
    for (; *at >= '0' && *at <= '9'; ++at)
        value = std::min (value * 10 + (*at - '0'), static_cast<long long> (INT_MAX) + 1);
    value = negative ? -value : value;
    return static_cast<int> (
        std::max (std::min (value, static_cast<long long> (INT_MAX)), static_cast<long long> (INT_MIN)));
}

bool isDigit (char c)
{
    return c >= '0' && c <= '9';
}

/// A run of minus signs, a run of digits, a run of decimal points and a run of digits, with at least one digit;
/// then an optional exponent, which must have digits. Text after the number may follow. Null when no number
/// starts at `at`. The token converts as its longest leading number ("1..5" is 1, "--5" is 0).
const char* scanNumber (const char* at)
{
    const char* end = at;
    while (*end == '-')
        ++end;
    const char* digits = end;
    while (isDigit (*end))
        ++end;
    bool anyDigit = end != digits;
    while (*end == '.')
        ++end;
    const char* fraction = end;
    while (isDigit (*end))
        ++end;
    anyDigit = anyDigit || end != fraction;
    if (!anyDigit)
        return nullptr;

    if (*end == 'e' || *end == 'E')
    {
        const char* exponent = end + 1 + (end[1] == '-' || end[1] == '+' ? 1 : 0);
        if (!isDigit (*exponent))
            return nullptr;
        for (end = exponent; isDigit (*end); ++end)
            ;
    }
    return end;
}

float presetValue (const char* number, const char* end)
{
    char token[presetLineMax + 1];
    const auto length = static_cast<std::size_t> (end - number);
    std::memcpy (token, number, length);
    token[length] = '\0';
    // Beyond the range of a float the value is the largest one, which the parameter then limits to its own.
    return static_cast<float> (std::clamp (TextToNumber (token), -double (FLT_MAX), double (FLT_MAX)));
}

/// Reads the header's key = value pairs into the record. The command word has been read.
bool readHeader (Reader& reader, Line& line, PresetRecord& record, int& numparam)
{
    for (;;)
    {
        line.skip (whitespace);
        if (line.atEnd())
            return true;

        const std::string key = line.takeUntil (whitespace);
        line.skip (whitespace);
        if (*line.at != '=')
            return reader.fail ("expected '=', line %d");
        ++line.at;
        line.skip (whitespace);

        std::string value;
        if (*line.at == '"')
        {
            const char* close = std::strchr (++line.at, '"');
            if (close == nullptr)
                return reader.fail ("unterminated string, line %d");
            value.assign (line.at, close);
            line.at = close + 1;
        }
        else
            value = line.takeUntil (",\r\n");

        if (*line.at == ',')
            ++line.at;

        if (key == "name")
            record.name = value;
        else if (key == "plug")
            record.plug = value;
        else if (key == "version")
            record.version = leadingInteger (value);
        else if (key == "numparam")
            numparam = leadingInteger (value);
    }
}

/// Reads the values from the lines that follow the header; the rest of the line with the last one is ignored.
bool readValues (Reader& reader, PresetRecord& record, int numparam)
{
    Line line;
    while (record.numparam() < numparam)
    {
        if (!reader.next (line))
            return reader.fail ("unexpected EOF, line %d");

        for (;;)
        {
            line.skip (whitespace);
            const char* end = scanNumber (line.at);
            if (end == nullptr)
                break;
            record.values.push_back (presetValue (line.at, end));
            line.at = end;
            if (record.numparam() == numparam)
                break;
        }
    }
    return true;
}
} // namespace

bool PresetTextWrite (std::FILE* file, const PresetRecord& record)
{
    char text[presetLineMax + 1024];
    const int length = TextFormat (text, sizeof text, headerFormat, record.name.c_str(), record.plug.c_str(),
                                   record.version, record.numparam());
    bool written = length >= 0 && static_cast<std::size_t> (length) < sizeof text && std::fputs (text, file) >= 0;

    for (int i = 0; i < record.numparam() && written; ++i)
    {
        const float value = record.values[static_cast<std::size_t> (i)];
        const bool endsLine = i % valuesPerLine == valuesPerLine - 1 || i == record.numparam() - 1;
        // No value that the reader would stop at: not a number is written as 0, infinity as the largest float.
        const double number =
            std::isnan (value) ? 0.0 : std::clamp (double (value), -double (FLT_MAX), double (FLT_MAX));
        TextFormat (text, sizeof text, "%g", number);
        written = std::fputs (text, file) >= 0 && std::fputc (endsLine ? '\n' : ' ', file) != EOF;
    }
    return written;
}

bool PresetTextRead (std::FILE* file, PresetList& out, std::string& error)
{
    Reader reader (file, error);
    Line line;
    while (reader.next (line))
    {
        if (line.text[0] == ';')
            continue;
        line.skip (blanks);
        const std::string command = line.takeUntil (whitespace);
        if (command.empty())
            continue;
        if (command != "preset")
            return reader.fail ("unknown command '%s', line %d", command.c_str());

        PresetRecord record;
        int numparam = 0;
        if (!readHeader (reader, line, record, numparam))
            return false;
        if (numparam < 0 || numparam > presetValuesMax)
            return reader.fail ("numparam out of range, line %d");
        if (!readValues (reader, record, numparam))
            return false;
        out.push_back (std::move (record));
    }
    if (std::ferror (file) != 0)
        return reader.fail ("read error, line %d");
    return true;
}

std::string PresetNameFit (const std::string& name, const std::string& plug, int version, int numparam)
{
    std::string fit;
    for (const char c : name)
    {
        const auto byte = static_cast<unsigned char> (c);
        fit += c == '"' ? '\'' : byte < 0x20 || byte == 0x7f ? ' ' : c;
    }

    char header[presetLineMax + 1024];
    const int emptyLength = TextFormat (header, sizeof header, headerFormat, "", plug.c_str(), version, numparam);
    const auto room = static_cast<std::size_t> (std::max (presetLineMax - emptyLength, 0));
    if (fit.size() > room)
    {
        std::size_t cut = room;
        while (cut > 0 && (static_cast<unsigned char> (fit[cut]) & 0xc0) == 0x80)
            --cut;
        fit.resize (cut);
    }
    return fit;
}
