// Writing a file that must never be left half-written: the user's presets and the exports of them. Files by UTF-8
// path. Message thread.
#pragma once

#include <cstdio>
#include <functional>
#include <string>

/// Writes a new file beside `path` through `write`, and puts it in the place of `path` only when `write` succeeded
/// and everything is on the disk. Otherwise `path` is as it was and the new file is gone. `mode` is fopen's: text
/// by default, so that lines end as the system's text files do.
bool FileWriteReplacing (const std::string& path, const std::function<bool (std::FILE*)>& write,
                         const char* mode = "w");

/// Copies the file to a name beside it that no file has yet: "Name (backup 1).txt", "Name (backup 2).txt" and so
/// on. The copy's path, or an empty text when no copy could be made.
std::string FileKeepCopy (const std::string& path);

bool FileExists (const std::string& path);
