/*
 * Checks on real files that a write replaces its target only when it succeeds, and that backup
 * copies do not overwrite one another. Each test works in its own temporary folder, which is
 * removed when the test ends. Files are set up and read back with plain binary streams rather than
 * the functions under test, so the bytes compare exactly. The number of names in the folder shows
 * whether a stray file was left.
 */
#include "framework/presets/PresetFile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>

namespace fs = std::filesystem;

namespace
{
struct Folder
{
    Folder() { fs::create_directories (path); }
    ~Folder() { fs::remove_all (path); }

    std::string file (const std::string& name) const { return (path / fs::u8path (name)).u8string(); }

    std::vector<std::string> names() const
    {
        std::vector<std::string> all;
        for (const auto& entry : fs::directory_iterator (path))
            all.push_back (entry.path().filename().u8string());
        std::sort (all.begin(), all.end());
        return all;
    }

    // The random number keeps apart the folders of tests that run at the same time. Members are
    // initialised before the constructor's body, so the path is ready when the folder is created.
    const fs::path path = fs::temp_directory_path() / ("purlane-files-" + std::to_string (std::random_device()()));
};

std::string contents (const std::string& path)
{
    std::ostringstream all;
    all << std::ifstream (fs::u8path (path), std::ios::binary).rdbuf();
    return all.str();
}

void put (const std::string& path, const std::string& text)
{
    std::ofstream (fs::u8path (path), std::ios::binary) << text;
}
} // namespace

TEST (PresetFile, ReplacesTheFileOnlyWhenAllWasWritten)
{
    Folder folder;
    const std::string path = folder.file ("Purlane 6 Presets \xc3\xa9.txt");
    put (path, "old");

    // Writes its bytes and then returns false whatever fputs gave, which stands for a write that
    // fails halfway.
    EXPECT_FALSE (FileWriteReplacing (path, [] (std::FILE* file) { return std::fputs ("half", file) >= 0 && false; }));
    EXPECT_EQ (contents (path), "old");
    EXPECT_EQ (folder.names().size(), 1u) << "the unfinished file is removed";

    EXPECT_TRUE (FileWriteReplacing (path, [] (std::FILE* file) { return std::fputs ("new", file) >= 0; }));
    EXPECT_EQ (contents (path), "new");
    EXPECT_EQ (folder.names().size(), 1u);

    // The writer would succeed, so the false can only come from the folder that does not exist.
    EXPECT_FALSE (FileWriteReplacing (folder.file ("missing/x.txt"), [] (std::FILE*) { return true; }));
}

TEST (PresetFile, KeepsEveryCopyUnderANewName)
{
    Folder folder;
    const std::string path = folder.file ("Purlane 6 Presets.txt");
    EXPECT_EQ (FileKeepCopy (path), "") << "nothing to copy";

    put (path, "first");
    EXPECT_EQ (FileKeepCopy (path), folder.file ("Purlane 6 Presets (backup 1).txt"));
    put (path, "second");
    EXPECT_EQ (FileKeepCopy (path), folder.file ("Purlane 6 Presets (backup 2).txt"));

    EXPECT_EQ (contents (folder.file ("Purlane 6 Presets (backup 1).txt")), "first");
    EXPECT_EQ (contents (folder.file ("Purlane 6 Presets (backup 2).txt")), "second");
    EXPECT_EQ (contents (path), "second");
    EXPECT_EQ (folder.names().size(), 3u);

    // Without an extension the number goes at the very end, not before a dot.
    const std::string bare = folder.file ("presets");
    put (bare, "x");
    EXPECT_EQ (FileKeepCopy (bare), folder.file ("presets (backup 1)"));
}
