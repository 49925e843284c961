/*
 * Checks opening, committing, replacing and logging with paths given as UTF-8 text, and that
 * missing files are reported as failures. Each test works in its own ForeignFolder, writes through
 * the functions under test and reads back through std::filesystem, so a wrongly converted name
 * shows up as a missing file.
 */
#include "platform/Files.h"
#include "platform/TsLog.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>

namespace
{
namespace fs = std::filesystem;

/// A folder named as a user outside ASCII might be, removed afterwards.
struct ForeignFolder
{
    ForeignFolder() { fs::create_directories (path); }
    // Removes root, which takes the inner folder with it.
    ~ForeignFolder() { fs::remove_all (root); }

    std::string utf8 (const char* name) const { return (path / fs::u8path (name)).u8string(); }

    const fs::path root = fs::temp_directory_path() / ("purlane-" + std::to_string (std::random_device()()));
    // Must stay below root, since members are initialised in the order of their declaration.
    const fs::path path = root / fs::u8path ("J\xc3\xbcrgen \xe5\xb1\xb1\xe7\x94\xb0");
};

// A file that cannot be opened gives an empty string.
std::string contents (const fs::path& file)
{
    std::ostringstream all;
    all << std::ifstream (file, std::ios::binary).rdbuf();
    return all.str();
}
} // namespace

TEST (Files, OpenReplaceAndLogByUtf8Path)
{
    // The inner block closes the handle before the replacement, as Windows does not rename a file
    // held open.
    const ForeignFolder folder;
    {
        const FileHandle file = FileOpen (folder.utf8 ("Presets \xc3\xa9t\xc3\xa9.txt.new"), "wb");
        ASSERT_NE (file, nullptr);
        std::fputs ("written", file.get());
        EXPECT_TRUE (FileCommit (file.get()));
    }
    ASSERT_TRUE (
        FileReplace (folder.utf8 ("Presets \xc3\xa9t\xc3\xa9.txt.new"), folder.utf8 ("Presets \xc3\xa9t\xc3\xa9.txt")));
    EXPECT_EQ (contents (folder.path / fs::u8path ("Presets \xc3\xa9t\xc3\xa9.txt")), "written");
    EXPECT_FALSE (fs::exists (folder.path / fs::u8path ("Presets \xc3\xa9t\xc3\xa9.txt.new")));

    const int decor = TsLogGetDecor();
    TsLogSetDecor (LogDecor::LineEnd);
    ASSERT_TRUE (TsLogOpenFile (folder.utf8 ("log \xe2\x9c\x93.txt")));
    TsLogCritical ("Files", "a line");
    // Closed before reading, so that the line has reached the file.
    TsLogClose();
    TsLogSetDecor (decor);
    EXPECT_NE (contents (folder.path / fs::u8path ("log \xe2\x9c\x93.txt")).find ("a line"), std::string::npos);
}

TEST (Files, MissingFilesAreReportedNotOpened)
{
    const ForeignFolder folder;
    EXPECT_EQ (FileOpen (folder.utf8 ("none/such.txt"), "rb"), nullptr);
    EXPECT_FALSE (FileReplace (folder.utf8 ("none.txt"), folder.utf8 ("other.txt")));
    EXPECT_FALSE (FileOpenDocument (folder.utf8 ("none.pdf")));
    // A folder that exists is refused as well.
    EXPECT_FALSE (FileOpenDocument (folder.path.u8string()));
}
