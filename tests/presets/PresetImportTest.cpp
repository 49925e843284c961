/*
 * Checks the import tables of the suite and of each product: which plugs they list, which row a
 * plug name finds, and what that row's converter makes of a preset. The source presets carry
 * values that encode their own index, so a result shows exactly which source value went where. The
 * tests first fix the order of the tables, then run the rules that shift values, then those for
 * the earlier line's noise settings. A last example spells out one conversion by hand.
 */
#include "plugs/PL6/PlPresetImport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace
{
/// Value k is 1000 + k, so that every result value tells where it came from.
PresetRecord source (const char* plug, int count)
{
    PresetRecord record = PresetRecordCreate ("Old one", plug, 412, count);
    // A result of 1003 can thus only be source value 3, and none of these values can be mistaken
    // for the 0 and 1 that converters fill in.
    for (int k = 0; k < count; ++k)
        record.values[std::size_t (k)] = 1000.0f + static_cast<float> (k);
    return record;
}

// Takes the table as an array, so its length comes from the type. An empty result means either
// that no row has the plug's name or that the converter refused the record.
template <std::size_t n>
std::optional<PresetRecord> import (const PresetImporter (&table)[n], const PresetRecord& record)
{
    const PresetImporter* row = PresetImporterFor (table, importerCount (table), record.plug);
    if (row == nullptr)
        return std::nullopt;
    return row->convert (record);
}

template <std::size_t n>
std::vector<std::string> plugs (const PresetImporter (&table)[n])
{
    std::vector<std::string> names;
    for (const PresetImporter& row : table)
        names.push_back (row.sourcePlug);
    return names;
}

/// The noise values of an earlier-line preset as the section lists them: switch, monitor... with `at` = 1 for
/// the noise product (module switch on), 0 for the suite's section (which starts with the monitor switch).
std::vector<float> ambrelExpected (const std::vector<float>& s, int f, int at, int count)
{
    std::vector<float> v;
    if (at == 1)
        v.push_back (1); // module on
    // Only three of these eight come from the source, s[f] to s[f + 2]; the rest are fixed
    // settings. With f = 1 they are s[1], s[2] and s[3], and the floors follow from s[4].
    v.insert (v.end(), { 0, 9, s[std::size_t (f)], 20, 100, 1, s[std::size_t (f + 1)], s[std::size_t (f + 2)] });
    v.insert (v.end(), { 0, 0, 0 });
    // Reads up to s[f + 64], so the source must hold at least f + 65 values.
    for (int band = 0; band < 62; ++band)
        v.push_back (s[std::size_t (f + 3 + band)]);
    // Everything after the floors is 1. The section has 73 values by here and is filled up to 117,
    // the product has 74 and is filled up to 118: 44 ones in both.
    v.resize (std::size_t (count), 1.0f);
    return v;
}
} // namespace

// Compares whole lists, so a row added, removed or moved in a table has to be entered here too.
// The tests below pass the lengths 13, 6 and 2 as plain numbers and must follow as well.
TEST (PresetImport, EveryProductListsItsSourcesInOrder)
{
    EXPECT_EQ (plugs (plSuiteImporters),
               (std::vector<std::string> { "Purlane", "PL Gate", "PL Gate 6", "PL Noise", "PL Noise 6", "PL Hum",
                                           "PL Hum 6", "PL Click", "PL Click 6", "Ambrel Noise", "Ambrel 2 Denoise",
                                           "Ambrel", "Ambrel 2" }));
    EXPECT_EQ (plugs (plnImporters), (std::vector<std::string> { "PL Noise", "Ambrel Noise", "Ambrel 2 Denoise",
                                                                 "Ambrel", "Ambrel 2", "Purlane 6 Noise" }));
    EXPECT_EQ (plugs (plcImporters), (std::vector<std::string> { "PL Click", "Purlane 6 Click" }));
    EXPECT_EQ (plugs (plhImporters), (std::vector<std::string> { "PL Hum", "Purlane 6 Hum" }));
    EXPECT_EQ (plugs (plgImporters), (std::vector<std::string> { "PL Gate", "Purlane 6 Gate" }));
    EXPECT_EQ (PresetImporterFor (plSuiteImporters, 13, "pl gate"), nullptr) << "plug names are compared exactly";
}

TEST (PresetImport, MovesProductAndSectionPresetsAcrossTheModuleSwitch)
{
    struct Row
    {
        // A plain pointer lets tables of different lengths share one array of cases, but it loses
        // the length, which is why the row count goes with it.
        const PresetImporter* table;
        int rows;
        const char* from;
        const char* to;
        int count;
        int shift; // result value i is source value i + shift; a result value before the source's is the switch, 1
    };
    const Row rows[] = {
        { plSuiteImporters, 13, "Purlane", "Purlane 6", 157, 0 },
        { plSuiteImporters, 13, "PL Gate", "Purlane 6 Gate", 9, 1 },
        { plSuiteImporters, 13, "PL Gate 6", "Purlane 6 Gate", 9, 1 },
        { plSuiteImporters, 13, "PL Noise", "Purlane 6 Noise", 117, 1 },
        { plSuiteImporters, 13, "PL Noise 6", "Purlane 6 Noise", 117, 1 },
        { plSuiteImporters, 13, "PL Hum", "Purlane 6 Hum", 14, 1 },
        { plSuiteImporters, 13, "PL Hum 6", "Purlane 6 Hum", 14, 1 },
        { plSuiteImporters, 13, "PL Click", "Purlane 6 Click", 10, 1 },
        { plSuiteImporters, 13, "PL Click 6", "Purlane 6 Click", 10, 1 },
        { plnImporters, 6, "PL Noise", "PL Noise 6", 118, 0 },
        { plnImporters, 6, "Purlane 6 Noise", "PL Noise 6", 118, -1 },
        { plcImporters, 2, "PL Click", "PL Click 6", 11, 0 },
        { plcImporters, 2, "Purlane 6 Click", "PL Click 6", 11, -1 },
        { plhImporters, 2, "PL Hum", "PL Hum 6", 15, 0 },
        { plhImporters, 2, "Purlane 6 Hum", "PL Hum 6", 15, -1 },
        { plgImporters, 2, "PL Gate", "PL Gate 6", 10, 0 },
        { plgImporters, 2, "Purlane 6 Gate", "PL Gate 6", 10, -1 },
    };
    for (const Row& row : rows)
        for (const int sourceCount : { 3, 200 })
        {
            const PresetRecord old = source (row.from, sourceCount);
            const PresetImporter* importer = PresetImporterFor (row.table, row.rows, row.from);
            ASSERT_NE (importer, nullptr) << row.from;
            const std::optional<PresetRecord> result = importer->convert (old);
            ASSERT_TRUE (result.has_value()) << row.from;

            EXPECT_EQ (result->name, "Old one");
            EXPECT_EQ (result->plug, row.to);
            // The source says 412, so this shows that the converter sets the version instead of
            // carrying it over.
            EXPECT_EQ (result->version, 609);
            ASSERT_EQ (result->numparam(), row.count) << row.from;
            for (int i = 0; i < row.count; ++i)
            {
                // With shift 1 the source's switch is dropped: PL Gate with three values gives
                // 1001, 1002 and then zeros. With shift -1 a switch is put in front: Purlane 6
                // Gate gives 1, 1000, 1001, 1002 and then zeros.
                const int k = i + row.shift;
                const float expected = k < 0 ? 1.0f : k < sourceCount ? 1000.0f + static_cast<float> (k) : 0.0f;
                EXPECT_EQ (result->values[std::size_t (i)], expected)
                    << row.from << " from " << sourceCount << ": " << i;
            }
        }
}

TEST (PresetImport, TakesTheNoiseSettingsOfTheEarlierLine)
{
    struct Row
    {
        const PresetImporter* table;
        int rows;
        const char* from;
        int f; // the source index of the amount
        const char* to;
        int count, at;
    };
    const Row rows[] = {
        { plSuiteImporters, 13, "Ambrel Noise", 1, "Purlane 6 Noise", 117, 0 },
        { plSuiteImporters, 13, "Ambrel 2 Denoise", 0, "Purlane 6 Noise", 117, 0 },
        { plSuiteImporters, 13, "Ambrel", 5, "Purlane 6 Noise", 117, 0 },
        { plSuiteImporters, 13, "Ambrel 2", 5, "Purlane 6 Noise", 117, 0 },
        { plnImporters, 6, "Ambrel Noise", 1, "PL Noise 6", 118, 1 },
        { plnImporters, 6, "Ambrel 2 Denoise", 0, "PL Noise 6", 118, 1 },
        { plnImporters, 6, "Ambrel", 5, "PL Noise 6", 118, 1 },
        { plnImporters, 6, "Ambrel 2", 5, "PL Noise 6", 118, 1 },
    };
    for (const Row& row : rows)
    {
        const PresetImporter* importer = PresetImporterFor (row.table, row.rows, row.from);
        ASSERT_NE (importer, nullptr);

        // The shortest source that still has its last floor, at index f + 64. For f = 5 that is 70
        // values.
        const PresetRecord old = source (row.from, row.f + 65);
        const std::optional<PresetRecord> result = importer->convert (old);
        ASSERT_TRUE (result.has_value()) << row.from;
        EXPECT_EQ (result->plug, row.to);
        EXPECT_EQ (result->version, 609);
        EXPECT_EQ (result->values, ambrelExpected (old.values, row.f, row.at, row.count)) << row.from;

        // One value less must be refused as a whole, unlike the rules above, which fill a short
        // source with zeros.
        EXPECT_FALSE (importer->convert (source (row.from, row.f + 64)).has_value())
            << row.from << ": too short for its floors";

        // More than the 70 values that the longest case needs, so a refusal here cannot be due to
        // the length.
        PresetRecord off = source (row.from, 80);
        // Index 4 is the module switch only where the amount is at 5. In the other layouts it is
        // one of the floors, the first for f = 1 and the second for f = 0, and a floor of 0 must
        // not drop the preset.
        off.values[4] = 0.0f;
        EXPECT_EQ (importer->convert (off).has_value(), row.f != 5) << row.from << ": module off";
        // NaN stands for a value the preset did not have. It must not count as 0, or presets
        // without the switch would be lost.
        off.values[4] = std::numeric_limits<float>::quiet_NaN();
        EXPECT_TRUE (importer->convert (off).has_value()) << row.from << ": a missing value does not drop";
    }
}

TEST (PresetImport, WorkedExampleOfTheNoiseProduct)
{
    // Here f is 1, so 66 values are exactly enough: the amount at 1, two learn settings at 2 and
    // 3, and the floors from 4 to 65.
    PresetRecord old = PresetRecordCreate ("Hiss", "Ambrel Noise", 300, 66);
    old.values[1] = 12;
    old.values[2] = 1;
    old.values[3] = 2;
    // Falls by 1 per band, from -60 to -121, so floors that are out of order or off by one would
    // show at either end.
    for (int band = 0; band < 62; ++band)
        old.values[std::size_t (4 + band)] = -60.0f - static_cast<float> (band);

    const std::optional<PresetRecord> result = import (plnImporters, old);
    ASSERT_TRUE (result.has_value());
    const std::vector<float>& v = result->values;
    EXPECT_EQ (v[0], 1) << "module on";
    EXPECT_EQ (v[1], 0) << "monitor off";
    EXPECT_EQ (v[2], 9) << "threshold";
    EXPECT_EQ (v[3], 12) << "amount";
    EXPECT_EQ (v[4], 20) << "attack";
    EXPECT_EQ (v[5], 100) << "release";
    EXPECT_EQ (v[6], 1) << "knee";
    EXPECT_EQ (v[7], 1) << "learn";
    EXPECT_EQ (v[8], 2) << "learn time";
    EXPECT_EQ (v[9], 0) << "auto attack";
    EXPECT_EQ (v[12], -60) << "first floor, left";
    // The floors start at 12, so band 61 lands at 73 and the ones begin right after it.
    EXPECT_EQ (v[73], -121) << "last floor, right";
    EXPECT_EQ (v[74], 1) << "scale curves";
    // The last of the 118 values, so the ones reach the end.
    EXPECT_EQ (v[117], 1);
}
