/*
 * Replaces a file by way of a temporary one beside it, and keeps numbered copies by the same
 * route. The new content goes to the temporary name, is committed and closed, and then takes the
 * target's name; on failure the temporary file is removed. The caller's function does the writing.
 */
#include "framework/presets/PresetFile.h"

#include "platform/Files.h"

#include <atomic>
#include <chrono>
#include <filesystem>

namespace
{
/// A name beside `path` for a file that is being written.
std::string temporaryName (const std::string& path)
{
    static std::atomic<unsigned> serial { 0 };
    const auto ticks = std::chrono::steady_clock::now().time_since_epoch().count();
    // The count sits in the top 16 bits, so two names asked for within one clock tick still
    // differ.
    const auto unique = static_cast<unsigned long long> (ticks) ^ (static_cast<unsigned long long> (++serial) << 48);
    return path + "." + std::to_string (unique) + ".tmp";
}

/// `path` with " (backup n)" before its extension.
std::string backupName (const std::string& path, int n)
{
    const std::size_t folder = path.find_last_of ("/\\");
    const std::size_t dot = path.find_last_of ('.');
    // A dot in a folder name or at the start of the file name is no extension: "a.b/Name" and
    // "a/.Name" get the suffix at their end.
    const bool hasExtension = dot != std::string::npos && (folder == std::string::npos || dot > folder + 1);
    const std::size_t at = hasExtension ? dot : path.size();
    return path.substr (0, at) + " (backup " + std::to_string (n) + ")" + path.substr (at);
}

bool copyBytes (std::FILE* from, std::FILE* to)
{
    char block[16384];
    std::size_t got;
    while ((got = std::fread (block, 1, sizeof block, from)) > 0)
        if (std::fwrite (block, 1, got, to) != got)
            return false;
    // fread gives 0 at the end and on an error alike; ferror tells them apart.
    return std::ferror (from) == 0;
}
} // namespace

bool FileExists (const std::string& path)
{
    std::error_code error;
    return std::filesystem::exists (std::filesystem::u8path (path), error);
}

bool FileWriteReplacing (const std::string& path, const std::function<bool (std::FILE*)>& write, const char* mode)
{
    const std::string temporary = temporaryName (path);
    FileHandle file = FileOpen (temporary, mode);
    if (file == nullptr)
        return false;

    const bool written = write (file.get()) && FileCommit (file.get());
    // Runs after a failed write too, so that the file is closed before it is replaced or removed.
    const bool closed = std::fclose (file.release()) == 0;
    if (written && closed && FileReplace (temporary, path))
        return true;
    FileRemove (temporary);
    return false;
}

std::string FileKeepCopy (const std::string& path)
{
    FileHandle original = FileOpen (path, "rb");
    if (original == nullptr)
        return {};

    constexpr int maxCopies = 10000;
    for (int n = 1; n <= maxCopies; ++n)
    {
        const std::string copy = backupName (path, n);
        if (FileExists (copy))
            continue;
        const auto copyAll = [&] (std::FILE* to) { return copyBytes (original.get(), to); };
        return FileWriteReplacing (copy, copyAll, "wb") ? copy : std::string();
    }
    return {};
}
