/*
 * Carries out file operations with wide-character calls on Windows, after widen has converted the
 * UTF-8 text, and with POSIX calls elsewhere. To replace a file as a whole, write the new content
 * under another name, call FileCommit, close the handle and then call FileReplace.
 */
#include "platform/Files.h"

#ifdef _WIN32
#include <io.h>
#include <windows.h>

#include <shellapi.h>

static std::wstring widen (const std::string& utf8)
{
    const int bytes = static_cast<int> (utf8.size());
    // UTF-16 never needs more units than UTF-8 has bytes, so this is room enough; the resize then
    // trims it to the units written. A two-byte letter leaves one unit.
    std::wstring wide (utf8.size(), L'\0');
    wide.resize (static_cast<std::size_t> (MultiByteToWideChar (CP_UTF8, 0, utf8.data(), bytes, wide.data(), bytes)));
    return wide;
}

FileHandle FileOpen (const std::string& path, const char* mode)
{
    return FileHandle (_wfopen (widen (path).c_str(), widen (mode).c_str()));
}

static bool syncToDisk (std::FILE* file)
{
    // This reaches only bytes that have left the stream's own buffer, hence the fflush before it
    // in FileCommit.
    return FlushFileBuffers (reinterpret_cast<HANDLE> (_get_osfhandle (_fileno (file)))) != 0;
}

bool FileReplace (const std::string& from, const std::string& to)
{
    // Without the first flag the move fails when the target exists; the second holds the call
    // until the move has reached the disk.
    const DWORD flags = MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH;
    return MoveFileExW (widen (from).c_str(), widen (to).c_str(), flags) != 0;
}

bool FileRemove (const std::string& path)
{
    return DeleteFileW (widen (path).c_str()) != 0;
}

bool FileOpenDocument (const std::string& path)
{
    const std::wstring wide = widen (path);
    const DWORD attributes = GetFileAttributesW (wide.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0)
        return false;

    // ShellExecuteW returns no real handle: values up to 32 are errors, greater ones mean success.
    constexpr INT_PTR highestErrorCode = 32;
    const HINSTANCE result = ShellExecuteW (nullptr, L"open", wide.c_str(), nullptr, nullptr, SW_SHOWDEFAULT);
    return reinterpret_cast<INT_PTR> (result) > highestErrorCode;
}

std::string CommonDataFolderOverride()
{
    return {};
}

bool EnvironmentSet (const std::string& name, const std::string& value)
{
    return _wputenv_s (widen (name).c_str(), widen (value).c_str()) == 0;
}
#else
#include <cstdlib>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

FileHandle FileOpen (const std::string& path, const char* mode)
{
    return FileHandle (std::fopen (path.c_str(), mode));
}

static bool syncToDisk (std::FILE* file)
{
    return fsync (fileno (file)) == 0;
}

bool FileReplace (const std::string& from, const std::string& to)
{
    // POSIX rename swaps the name atomically, but only within one file system.
    return std::rename (from.c_str(), to.c_str()) == 0;
}

bool FileRemove (const std::string& path)
{
    return std::remove (path.c_str()) == 0;
}

bool FileOpenDocument (const std::string& path)
{
    struct stat status;
    if (stat (path.c_str(), &status) != 0 || S_ISDIR (status.st_mode))
        return false;

    // The shell leaves the viewer running and ends at once, so the host neither waits nor keeps a zombie.
    // The path is an argument of the script, never part of it.
    const char* args[] = { "sh", "-c", "xdg-open \"$1\" &", "sh", path.c_str(), nullptr };
    pid_t shell;
    if (posix_spawn (&shell, "/bin/sh", nullptr, nullptr, const_cast<char* const*> (args), environ) != 0)
        return false;
    // Only the short-lived shell is waited for; the result says that it started, not that a viewer
    // opened.
    waitpid (shell, nullptr, 0);
    return true;
}

std::string CommonDataFolderOverride()
{
    const char* folder = std::getenv ("TESSORIC_DATA_DIR");
    // getenv gives null for an unset variable, and a std::string must not be built from null.
    return folder != nullptr ? folder : "";
}

bool EnvironmentSet (const std::string& name, const std::string& value)
{
    // The 1 lets a new value overwrite an existing one, as _wputenv_s does.
    return setenv (name.c_str(), value.c_str(), 1) == 0;
}
#endif

bool FileCommit (std::FILE* file)
{
    // The order matters: fflush hands the buffered bytes to the system, ferror catches a write
    // that failed earlier, and only then is the sync worth doing.
    return std::fflush (file) == 0 && std::ferror (file) == 0 && syncToDisk (file);
}
