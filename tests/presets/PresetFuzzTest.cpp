// A bounded fuzz run of the preset reader and the import converters: valid files, mutated at random from a fixed
// seed. Whatever the reader accepts must convert, and what we then store must read back. Built with the
// address and undefined-behaviour sanitizers it also finds what a crash would not show.
// PRESET_FUZZ_INPUTS and PRESET_FUZZ_SEED set the size of the run.
#include "framework/presets/PresetText.h"
#include "tests/presets/ImportTables.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <random>

namespace
{
// A variable that is set but holds no number gives 0, as strtol does, and not the fallback.
long fromEnvironment (const char* name, long fallback)
{
    const char* text = std::getenv (name);
    return text != nullptr ? std::strtol (text, nullptr, 10) : fallback;
}

/// One preset of every import row's plug, in the text of a file.
std::vector<std::string> seedPresets (std::mt19937& random)
{
    std::vector<std::string> seeds;
    for (const ImportTable& table : importTables)
        for (int row = 0; row < table.count; ++row)
        {
            // From 0 to 159 values, so the seeds include short presets as well as long ones,
            // whatever the plug's own count is.
            const int count = int (random() % 160);
            const char* plug = table.rows[row].sourcePlug;
            // Quotes, a comma and a full stop in the name make the writer and reader deal with
            // punctuation inside a name from the start.
            const std::string name = PresetNameFit ("Preset, \"no\". " + std::to_string (row), plug, 609, count);
            PresetRecord record = PresetRecordCreate (name, plug, 609, count);
            for (float& value : record.values)
                value = std::uniform_real_distribution<float> (-200.0f, 9000.0f) (random);

            // The deleter closes the file on every way out, and a tmpfile vanishes when closed, so
            // long runs leave nothing on the disk.
            std::unique_ptr<std::FILE, int (*) (std::FILE*)> file (std::tmpfile(), std::fclose);
            PresetTextWrite (file.get(), record);
            std::string text = random() % 2 == 0 ? "; comment\n" : "";
            std::rewind (file.get());
            // An int, since a char could not tell EOF from a byte of the same value.
            for (int c; (c = std::fgetc (file.get())) != EOF;)
                text += char (c);
            seeds.push_back (text);
        }
    return seeds;
}

// Makes one to three edits, each at a position drawn from the text as the edit before left it.
void mutate (std::string& text, std::mt19937& random)
{
    // Pieces of the format's own syntax get further into the reader than random bytes do. Among
    // the numbers are the largest 32-bit int, one too large for it, and 1e40, which is beyond a
    // float.
    static const char* const tokens[] = {
        "preset ", "name", " = ", "\"", ",",      "numparam = ", "plug = ",       "version",
        "-",       "1e",   "e-",  ".",  "\n",     ";",           "\r\n",          "2147483647",
        "-9",      "1e40", "\t",  "0",  "Ambrel", "PL Gate 6",   "99999999999999"
    };
    const int edits = 1 + int (random() % 3);
    for (int e = 0; e < edits; ++e)
    {
        // An earlier erase may have emptied the text, and a remainder by zero is undefined.
        // Position 0 is still valid for the insertions and the erase below.
        const std::size_t at = text.empty() ? 0 : random() % text.size();
        switch (random() % 5)
        {
            case 0:
                if (!text.empty())
                    text[at] = char (random());
                break;
            case 1: text.insert (at, tokens[random() % std::size (tokens)]); break;
            case 2: text.erase (at, random() % 64); break;
            // Copies up to 199 characters from elsewhere in the text, which can repeat whole
            // lines. The + 1 keeps the divisor above zero and allows the end position, which
            // substr accepts.
            case 3: text.insert (at, text.substr (random() % (text.size() + 1), random() % 200)); break;
            default: text.insert (at, std::string (1 + random() % 200, char (' ' + random() % 95))); break;
        }
    }
}

// The list is returned even when the read fails, so whatever the reader had stored by then is put
// through the converters too.
PresetList read (const std::string& text, bool& ok, std::string& error)
{
    std::unique_ptr<std::FILE, int (*) (std::FILE*)> file (std::tmpfile(), std::fclose);
    std::fwrite (text.data(), 1, text.size(), file.get());
    std::rewind (file.get());
    PresetList presets;
    ok = PresetTextRead (file.get(), presets, error);
    return presets;
}

/// What the preset manager does with a converted record before it stores it: it must read back as written.
void expectStoredReadsBack (PresetRecord record)
{
    // The name is fitted again because the converter may have changed the plug, version and number
    // of values that it is fitted to.
    record.name = PresetNameFit (record.name, record.plug, record.version, record.numparam());
    std::unique_ptr<std::FILE, int (*) (std::FILE*)> file (std::tmpfile(), std::fclose);
    ASSERT_TRUE (PresetTextWrite (file.get(), record));
    std::rewind (file.get());

    PresetList back;
    std::string error;
    ASSERT_TRUE (PresetTextRead (file.get(), back, error)) << error << " for \"" << record.name << "\"";
    ASSERT_EQ (back.size(), 1u);
    EXPECT_EQ (back[0].name, record.name);
    EXPECT_EQ (back[0].plug, record.plug);
    ASSERT_EQ (back[0].numparam(), record.numparam());
    for (std::size_t i = 0; i < back[0].values.size(); ++i)
    {
        // A NaN is expected back as 0. For other values the text keeps limited digits, so the
        // tolerance grows with the value: 9000 may be off by about 0.09. The tiny constant leaves
        // a little room at zero.
        const float written = std::isnan (record.values[i]) ? 0.0f : record.values[i];
        EXPECT_NEAR (back[0].values[i], written, std::fabs (written) * 1e-5f + 1e-30f);
    }
}
} // namespace

TEST (PresetFuzz, ReaderAndConvertersTakeAnyFile)
{
    const long inputs = fromEnvironment ("PRESET_FUZZ_INPUTS", 10000);
    // One generator drives the seeds and the mutations, so the same seed and size repeat a failing
    // run.
    std::mt19937 random (static_cast<unsigned> (fromEnvironment ("PRESET_FUZZ_SEED", 1)));
    const std::vector<std::string> seeds = seedPresets (random);

    long records = 0, converted = 0, failures = 0;
    // HasFatalFailure also sees an ASSERT that failed inside expectStoredReadsBack, which by
    // itself would only leave that function.
    for (long input = 0; input < inputs && !HasFatalFailure(); ++input)
    {
        std::string text;
        // Joins one to four presets, so that a mutation in one can also affect how its neighbours
        // are read.
        for (int n = 1 + int (random() % 4); n > 0; --n)
            text += seeds[random() % seeds.size()];
        mutate (text, random);
        bool ok;
        std::string error;
        const PresetList presets = read (text, ok, error);
        failures += ok ? 0 : 1;
        ASSERT_LT (error.size(), 256u);

        for (const PresetRecord& record : presets)
        {
            ++records;
            ASSERT_LE (record.numparam(), presetValuesMax);
            // A value takes at least one character of text, so a short file that claims numparam =
            // 2147483647 must not produce that many values.
            ASSERT_LE (std::size_t (record.numparam()), text.size()) << "memory in proportion to the file";
            // Every rule sees every record; what the reader would store must read back.
            for (const ImportTable& table : importTables)
                for (int row = 0; row < table.count; ++row)
                    if (const std::optional<PresetRecord> result = table.rows[row].convert (record))
                    {
                        ++converted;
                        // A rule must survive any record, but its result is held to the round trip
                        // only for the plug it is meant for.
                        if (record.plug == table.rows[row].sourcePlug)
                            expectStoredReadsBack (*result);
                    }
        }
    }
    RecordProperty ("records", std::to_string (records));
    std::printf ("%ld inputs, %ld records read, %ld conversions, %ld read errors\n", inputs, records, converted,
                 failures);
    // At the default 10000 inputs, more than 10000 records must be read and more than 1000 reads
    // must fail. Otherwise the mutations are too harsh or too mild to test much.
    EXPECT_GT (records, inputs) << "the mutations leave many presets readable";
    EXPECT_GT (failures, inputs / 10) << "and break some";
}
