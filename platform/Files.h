// Files by UTF-8 path, so that any user name works. Any thread but the audio thread.
#pragma once

#include <cstdio>
#include <memory>
#include <string>

struct FileCloser
{
    void operator() (std::FILE* file) const { std::fclose (file); }
};

using FileHandle = std::unique_ptr<std::FILE, FileCloser>;

/// As fopen; null on failure.
FileHandle FileOpen (const std::string& path, const char* mode);

/// Flushes the stream and waits until its bytes are on the disk. False when any write to it has failed.
bool FileCommit (std::FILE*);

/// Gives `from` the name `to` in one step, replacing the file of that name.
bool FileReplace (const std::string& from, const std::string& to);

/// Deletes a file. False when it could not.
bool FileRemove (const std::string& path);

/// Opens an existing file, not a folder, in the system's default application.
bool FileOpenDocument (const std::string& path);

/// Sets a variable of the process's environment; tests point the user's folders somewhere of their own with it.
bool EnvironmentSet (const std::string& name, const std::string& value);

/// The folder that replaces the common application-data folder, or an empty text. Outside Windows it is
/// TESSORIC_DATA_DIR, for tests and for installs without root.
std::string CommonDataFolderOverride();
