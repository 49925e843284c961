/*
 * Checks the text form of presets by passing strings through the real writer and reader and
 * comparing the text, the values and the exact error messages. The helpers write and read each use
 * a temporary file of their own, so the tests share no file, and counting supplies records with
 * known values. Most cases are about the edges of the format: line length, odd numbers, locale,
 * damaged headers and names that must be cut. The last test covers the shift of a product's record
 * into a section, which involves no file.
 */
#include "framework/presets/PresetText.h"

#include "platform/Files.h"
#include "tests/support/CommaLocale.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <clocale>
#include <cmath>
#include <filesystem>
#include <limits>
#include <memory>
#include <utility>

namespace
{
struct MemoryFile
{
    // Rewinds after writing, so that a reader starts at the first character. Without text the file
    // is empty and ready for the writer.
    explicit MemoryFile (const std::string& text = {})
    {
        std::fputs (text.c_str(), file.get());
        std::rewind (file.get());
    }

    // Rewinds first, because the writer leaves the position at the end, where nothing could be
    // read.
    std::string text() const
    {
        std::rewind (file.get());
        std::string all;
        for (int c; (c = std::fgetc (file.get())) != EOF;)
            all += static_cast<char> (c);
        return all;
    }

    std::unique_ptr<std::FILE, int (*) (std::FILE*)> file { std::tmpfile(), std::fclose };
};

// The presets count even when ok is false: they are those completed before the error.
struct ReadResult
{
    bool ok;
    PresetList presets;
    std::string error;
};

ReadResult read (const std::string& text)
{
    MemoryFile file (text);
    ReadResult result;
    result.ok = PresetTextRead (file.file.get(), result.presets, result.error);
    return result;
}

// A failed write is recorded as a test failure, but the text written so far is still returned.
std::string write (const PresetRecord& record)
{
    MemoryFile file;
    EXPECT_TRUE (PresetTextWrite (file.file.get(), record));
    return file.text();
}

// Steps of one half are exact in binary and short in decimal, so the text can be compared
// literally: 13 values run from 0.5 to 6.5.
PresetRecord counting (const std::string& name, const std::string& plug, int count)
{
    PresetRecord record = PresetRecordCreate (name, plug, 609, count);
    for (int i = 0; i < count; ++i)
        record.values[std::size_t (i)] = static_cast<float> (i + 1) * 0.5f;
    return record;
}
} // namespace

TEST (PresetText, WritesAHeaderAndSixValuesToALine)
{
    // Thirteen values make two full lines and one of a single value. Six values end with their
    // line, with no empty one after it, and a record of none is its header alone.
    EXPECT_EQ (write (counting ("Tape", "Purlane 6 Gate", 13)),
               "preset name = \"Tape\", plug = Purlane 6 Gate, version = 609, numparam = 13\n"
               "0.5 1 1.5 2 2.5 3\n"
               "3.5 4 4.5 5 5.5 6\n"
               "6.5\n");
    EXPECT_EQ (write (counting ("A", "P", 6)), "preset name = \"A\", plug = P, version = 609, numparam = 6\n"
                                               "0.5 1 1.5 2 2.5 3\n");
    EXPECT_EQ (write (counting ("A", "P", 0)), "preset name = \"A\", plug = P, version = 609, numparam = 0\n");
}

TEST (PresetText, ReadsBackWhatItWroteToSixDigits)
{
    // The name has a comma, which must not end it inside the quotes, and letters of two bytes
    // each. The values run from about -54 to -5050, so they do not fit six digits exactly.
    PresetRecord floors = PresetRecordCreate ("LP33 Floor, \xc3\xa9t\xc3\xa9", "Purlane 6 Noise", 609, 117);
    for (int i = 0; i < floors.numparam(); ++i)
        floors.values[std::size_t (i)] = -53.84613f - 0.3712977f * static_cast<float> (i * i) + 1e-7f;
    const PresetRecord empty = PresetRecordCreate ("Empty", "Purlane 6", 609, 0);

    MemoryFile file;
    // The record without values stands between two long ones, so a reader that took values for it
    // would damage the record after it.
    for (const PresetRecord* record : { &std::as_const (floors), &empty, &std::as_const (floors) })
        ASSERT_TRUE (PresetTextWrite (file.file.get(), *record));
    const ReadResult result = read (file.text());

    ASSERT_TRUE (result.ok) << result.error;
    ASSERT_EQ (result.presets.size(), 3u);
    for (const PresetRecord* record : { &result.presets[0], &result.presets[2] })
    {
        EXPECT_EQ (record->name, floors.name);
        EXPECT_EQ (record->plug, floors.plug);
        EXPECT_EQ (record->version, 609);
        ASSERT_EQ (record->numparam(), 117);
        for (int i = 0; i < 117; ++i)
        {
            const float written = floors.values[std::size_t (i)];
            // Rounding to six significant digits is off by at most 5 parts in a million, the worst
            // case being a number just above a power of ten.
            EXPECT_NEAR (record->values[std::size_t (i)], written, std::fabs (written) * 5e-6f) << i;
        }
    }
    EXPECT_EQ (result.presets[1].name, "Empty");
    EXPECT_EQ (result.presets[1].numparam(), 0);
}

TEST (PresetText, UsesTheDecimalPointInAnyLocale)
{
    struct Restore
    {
        // The locale belongs to the whole process, so it is put back on every way out of the test,
        // the skip included.
        ~Restore() { std::setlocale (LC_ALL, "C"); }
    } restore;
    if (!useCommaLocale())
        GTEST_SKIP() << "no locale with a decimal comma";

    const std::string text = write (counting ("A", "P", 3));
    const ReadResult result = read (text);
    std::setlocale (LC_ALL, "C");

    // The text is checked as well as the values: a writer and a reader that both used "0,5" would
    // still agree with each other.
    EXPECT_EQ (text.substr (text.find ('\n') + 1), "0.5 1 1.5\n");
    ASSERT_EQ (result.presets.size(), 1u);
    EXPECT_EQ (result.presets[0].values, (std::vector<float> { 0.5f, 1.0f, 1.5f }));
}

TEST (PresetText, ReadsTheFormatAsItIsWritten)
{
    const ReadResult result = read ("; comment\n"
                                    "\n"
                                    "  \t \r\n"
                                    "preset name = \"Clicks, soft\", plug = Purlane 6, version = 609, numparam = 2\n"
                                    "1 2\n"
                                    "\tpreset numparam=x, plug = P\n");
    ASSERT_FALSE (result.ok) << "'numparam=x' is a key with '=' attached";
    // The key runs up to the next space, so it swallows "=x,"; the word after it is "plug", where
    // the equals sign had to be.
    EXPECT_EQ (result.error, "expected '=', line 6");
    ASSERT_EQ (result.presets.size(), 1u);
    EXPECT_EQ (result.presets[0].name, "Clicks, soft");
    EXPECT_EQ (result.presets[0].plug, "Purlane 6");
    EXPECT_EQ (result.presets[0].values, (std::vector<float> { 1, 2 }));

    // Keys come in any order, an unknown one is passed over and a missing version reads as 0. With
    // numparam 4, the 8 is a fifth number and is not taken.
    const ReadResult keys = read ("preset plug =  Gate x ,name = \"q\", numparam = 4, colour = red\n"
                                  "1 2 a 3\n"
                                  "-4.5e1 .5 8\n"
                                  "preset name = \"CRLF\", plug = P, version = 7\r\n");
    ASSERT_TRUE (keys.ok) << keys.error;
    ASSERT_EQ (keys.presets.size(), 2u);
    EXPECT_EQ (keys.presets[0].plug, "Gate x ") << "an unquoted value keeps its spaces";
    EXPECT_EQ (keys.presets[0].name, "q");
    EXPECT_EQ (keys.presets[0].version, 0);
    EXPECT_EQ (keys.presets[0].values, (std::vector<float> { 1, 2, -45, 0.5f })) << "'a' ends the line's numbers";
    EXPECT_EQ (keys.presets[1].name, "CRLF");
    EXPECT_EQ (keys.presets[1].plug, "P");
    EXPECT_EQ (keys.presets[1].version, 7);

    // A number is a run of minus signs, digits, points and digits, converted as its longest leading number;
    // an exponent without digits makes no number and ends the line.
    const ReadResult runs = read ("preset name = \"n\", plug = P, version = 1, numparam = 5\n"
                                  "1..5 --5 .5.\n"
                                  "2e5 3e 9\n"
                                  "7\n");
    ASSERT_TRUE (runs.ok) << runs.error;
    ASSERT_EQ (runs.presets.size(), 1u);
    // "1..5" gives 1, "--5" has no leading number and gives 0, and ".5." gives 0.5. In the second
    // line "3e" ends the numbers, so 9 is skipped and 7 comes from the next line.
    EXPECT_EQ (runs.presets[0].values, (std::vector<float> { 1, 0, 0.5f, 2e5f, 7 }));

    const ReadResult blank = read ("; only\n\n   \n;comments\n");
    EXPECT_TRUE (blank.ok);
    EXPECT_TRUE (blank.presets.empty());

    // A file that opens but cannot be read (here a folder, where the system allows opening one) is no success.
    if (const auto folder = FileOpen (std::filesystem::temp_directory_path().u8string(), "r"))
    {
        PresetList none;
        std::string error;
        EXPECT_FALSE (PresetTextRead (folder.get(), none, error));
        // The line is 0 because the error came before any line was read.
        EXPECT_EQ (error, "read error, line 0");
    }
}

TEST (PresetText, ReportsEachErrorWithItsLineAndKeepsThePresetsBefore)
{
    const std::string good = "preset name = \"G\", plug = P, version = 609, numparam = 1\n5\n";
    struct Case
    {
        const char* text;
        const char* error;
    };
    const Case cases[] = {
        { "presets name = \"x\"\n", "unknown command 'presets', line 3" },
        { "preset name \"x\"\n", "expected '=', line 3" },
        { "preset name = \"x, plug = P\n", "unterminated string, line 3" },
        { "preset name = \"x\", numparam = 3\n1 2\n; 3\n", "unexpected EOF, line 5" },
        { "preset name = \"x\", numparam = -1\n", "numparam out of range, line 3" },
        { "preset name = \"x\", numparam = 2147483647\n1 2 3\n", "numparam out of range, line 3" },
        { "preset name = \"x\", numparam = 99999999999999999999\n1\n", "numparam out of range, line 3" },
    };
    for (const Case& c : cases)
    {
        const ReadResult result = read (good + c.text);
        EXPECT_FALSE (result.ok) << c.text;
        EXPECT_EQ (result.error, c.error) << c.text;
        ASSERT_EQ (result.presets.size(), 1u) << c.text;
        EXPECT_EQ (result.presets[0].values, (std::vector<float> { 5 }));
    }
}

TEST (PresetText, ReadsLongLinesInPiecesAsBefore)
{
    // A line of 150 characters arrives as two pieces, each a line, so the "12" across the cut reads as 1 and 2.
    std::string values;
    for (int i = 0; i < 50; ++i)
        values += "12 ";
    // The first piece holds 127 characters: 42 times "12 " and the digit 1. The digit 2 opens the
    // next piece, followed by seven whole numbers, which makes 51 values out of 50.
    const ReadResult split = read ("preset name = \"x\", numparam = 51\n" + values + "\n");
    ASSERT_TRUE (split.ok) << split.error;
    EXPECT_EQ (split.presets[0].values[41], 12.0f);
    EXPECT_EQ (split.presets[0].values[42], 1.0f);
    EXPECT_EQ (split.presets[0].values[43], 2.0f);
    EXPECT_EQ (split.presets[0].values[50], 12.0f);

    // A header longer than a piece loses its end, which is then read as a command.
    const std::string longName (120, 'n');
    // Fifteen characters stand before the name, so its closing quote is the 136th of the line and
    // falls behind the cut.
    const ReadResult header = read ("preset name = \"" + longName + "\", plug = P, numparam = 0\n");
    EXPECT_FALSE (header.ok);
    EXPECT_EQ (header.error, "unterminated string, line 1");
}

TEST (PresetText, NumbersBeyondAFloatAreTheLargestAndWriteBack)
{
    // 1e39 is too large for a float, and -1e400 for a double as well. Both are limited with their
    // sign kept, and the 7 after them is still read.
    const ReadResult result = read ("preset name = \"x\", numparam = 3\n1e39 -1e400 7\n");
    ASSERT_TRUE (result.ok);
    EXPECT_EQ (result.presets[0].values, (std::vector<float> { FLT_MAX, -FLT_MAX, 7 }));

    PresetRecord odd = PresetRecordCreate ("odd", "P", 609, 4);
    odd.values = { std::numeric_limits<float>::quiet_NaN(), HUGE_VALF, -HUGE_VALF, 2 };
    const ReadResult back = read (write (odd));
    ASSERT_TRUE (back.ok) << back.error;
    EXPECT_EQ (back.presets[0].values[0], 0.0f);
    // A bound and not FLT_MAX itself, since six digits do not reproduce that number exactly. NaN
    // has no such neighbour and comes back as 0.
    EXPECT_GT (back.presets[0].values[1], 3e38f);
    EXPECT_LT (back.presets[0].values[2], -3e38f);
    EXPECT_EQ (back.presets[0].values[3], 2.0f);
}

TEST (PresetText, FitsANameIntoAHeaderThatReadsBack)
{
    const std::string plug = "Purlane 6 Noise";
    // Double quotes become single ones, and the tab and the DEL character become spaces, the last
    // of which stays at the end.
    EXPECT_EQ (PresetNameFit ("Say \"hi\"\tnow\x7f", plug, 609, 117), "Say 'hi' now ");
    EXPECT_EQ (PresetNameFit ("Short", plug, 609, 117), "Short");

    // Three-byte characters, cut to whole characters only.
    std::string euros;
    for (int i = 0; i < 60; ++i)
        euros += "\xe2\x82\xac";
    // The rest of this header takes 72 bytes with its line end. In a piece of 127 that leaves 55
    // for the name, so 18 characters of three bytes fit and a nineteenth does not.
    const std::string fit = PresetNameFit (euros, plug, 609, 117);
    EXPECT_EQ (fit.size() % 3, 0u);
    EXPECT_GT (fit.size(), 40u);

    PresetRecord record = PresetRecordCreate (fit, plug, 609, 117);
    const std::string text = write (record);
    EXPECT_LE (text.find ('\n') + 1, std::size_t (presetLineMax));
    const ReadResult result = read (text);
    ASSERT_TRUE (result.ok) << result.error;
    EXPECT_EQ (result.presets[0].name, fit);

    // The writer does not shorten a name itself, so PresetNameFit has to be applied before
    // writing.
    record.name = fit + "\xe2\x82\xac";
    EXPECT_FALSE (read (write (record)).ok) << "one character more no longer fits";
}

TEST (PresetRecord, ShiftsAProductPresetIntoASection)
{
    const PresetRecord ten = counting ("x", "PL Gate 6", 10);
    // The product's first value has no place in the section and is dropped: 0.5 to 5 becomes 1 to
    // 5.
    const PresetRecord nine = PresetRecordShiftToSection (ten, "Purlane 6 Gate", 609, 9);
    EXPECT_EQ (nine.values, std::vector<float> (ten.values.begin() + 1, ten.values.end()));
    EXPECT_EQ (nine.plug, "Purlane 6 Gate");

    // Five values leave four after the shift, and zeros fill the record up to nine. An empty
    // record has nothing to drop and becomes all zeros.
    const PresetRecord short5 = PresetRecordShiftToSection (counting ("x", "P", 5), "S", 609, 9);
    EXPECT_EQ (short5.values, (std::vector<float> { 1, 1.5f, 2, 2.5f, 0, 0, 0, 0, 0 }));
    EXPECT_EQ (PresetRecordShiftToSection (PresetRecord {}, "S", 609, 3).values, std::vector<float> (3));
}
