// A small reader of texts: numbers, words and runs of characters, each copied into the tokenizer's own buffer.
// Used by the parameter parsers; any thread, one tokenizer to a thread.
#pragma once

inline bool IsSpace (char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

inline bool IsDigit (char c)
{
    return c >= '0' && c <= '9';
}

inline bool IsLetter (char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_';
}

inline bool IsIdentChar (char c)
{
    return IsLetter (c) || IsDigit (c);
}

/// A non-empty text of letters only.
bool IsWord (const char* text);

class Tokenizer
{
public:
    static constexpr int capacity = 128;

    enum Flags : int
    {
        Strict = 0x01 // a number must be followed by whitespace or the end of the text
    };

    explicit Tokenizer (int flagBits = 0) : flags (flagBits) {}

    /// Each read advances the cursor past what it took and leaves that, terminated, in Text().
    /// A number is an optional sign, digits, a point and digits (one of the two digit runs at least), and an
    /// exponent.
    bool ScanNumber (const char*& cursor);
    bool ReadFloat (const char*& cursor, float& value);
    bool ReadDouble (const char*& cursor, double& value);

    /// The run of characters in `set`; false when it is empty.
    bool ReadSpan (const char*& cursor, const char* set);
    bool ReadWord (const char*& cursor);

    static void SkipBlanks (const char*& cursor);
    static void SkipWhitespace (const char*& cursor);

    const char* Text() const { return buffer; }

private:
    void Rewind();
    void Append (const char* text, int length);

    int flags;
    char buffer[capacity + 1] = {};
    int writePos = 0;
};
