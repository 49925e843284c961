/*
 * Reads numbers, words and character runs from terminated text by moving the caller's cursor. Each
 * read starts with Rewind and copies what it took through Append into one shared buffer, so it
 * overwrites the text of the read before. ReadFloat rests on ReadDouble, which converts what
 * ScanNumber left in the buffer. A failed number read leaves the cursor where it was.
 */
#include "dsp/Tokenizer.h"

#include "platform/NumberText.h"

#include <cstring>

bool IsWord (const char* text)
{
    // Without this test an empty text would fall through the loop and count as a word.
    if (*text == '\0')
        return false;
    for (; *text != '\0'; ++text)
        if (!IsLetter (*text))
            return false;
    return true;
}

void Tokenizer::Rewind()
{
    writePos = 0;
    buffer[0] = '\0';
}

void Tokenizer::Append (const char* text, int length)
{
    // Keeps at most 127 characters, so the terminator has room.
    for (int i = 0; i < length && writePos < capacity - 1; ++i)
        buffer[writePos++] = text[i];
    buffer[writePos] = '\0';
}

void Tokenizer::SkipBlanks (const char*& cursor)
{
    while (*cursor == ' ' || *cursor == '\t')
        ++cursor;
}

void Tokenizer::SkipWhitespace (const char*& cursor)
{
    while (IsSpace (*cursor))
        ++cursor;
}

static const char* skipRun (const char* p, bool (*inRun) (char))
{
    // Needs no end test, because IsDigit and IsLetter both refuse the terminator.
    while (inRun (*p))
        ++p;
    return p;
}

bool Tokenizer::ScanNumber (const char*& cursor)
{
    Rewind();
    const char* p = cursor;
    SkipWhitespace (p);
    const char* start = p;

    if (*p == '+')
        ++p;
    else
        while (*p == '-')
            ++p;
    const char* digits = p;
    p = skipRun (p, IsDigit);
    bool anyDigit = p != digits;
    while (*p == '.')
        ++p;
    const char* fraction = p;
    p = skipRun (p, IsDigit);
    // "5." and ".5" pass, a lone "." does not.
    anyDigit = anyDigit || p != fraction;
    if (!anyDigit)
        return false;

    if (*p == 'e' || *p == 'E')
    {
        ++p;
        if (*p == '+' || *p == '-')
            ++p;
        const char* exponent = p;
        p = skipRun (p, IsDigit);
        // An exponent mark without digits fails the whole number: "2e" is not read as 2.
        if (p == exponent)
            return false;
    }

    Append (start, static_cast<int> (p - start));
    cursor = p;
    return true;
}

bool Tokenizer::ReadDouble (const char*& cursor, double& value)
{
    const char* p = cursor;
    // With Strict "12dB" fails; without it the value is 12 and the cursor stops at "dB".
    if (!ScanNumber (p) || ((flags & Strict) != 0 && *p != '\0' && !IsSpace (*p)))
        return false;
    value = TextToNumber (buffer);
    cursor = p;
    return true;
}

bool Tokenizer::ReadFloat (const char*& cursor, float& value)
{
    double number = 0.0;
    if (!ReadDouble (cursor, number))
        return false;
    value = static_cast<float> (number);
    return true;
}

bool Tokenizer::ReadSpan (const char*& cursor, const char* set)
{
    Rewind();
    const std::size_t length = std::strspn (cursor, set);
    Append (cursor, static_cast<int> (length));
    cursor += length;
    return length > 0;
}

bool Tokenizer::ReadWord (const char*& cursor)
{
    Rewind();
    const char* end = skipRun (cursor, IsLetter);
    Append (cursor, static_cast<int> (end - cursor));
    const bool any = end != cursor;
    cursor = end;
    return any;
}
