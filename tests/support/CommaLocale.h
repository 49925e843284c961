// Switches the process to a locale with a decimal comma, as a host in much of Europe runs, made for the test in a
// folder of its own. False when none can be made here; the caller then skips. Restore with setlocale (LC_ALL, "C").
#pragma once

#include "platform/Files.h"

#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

inline bool inCommaLocale()
{
    char text[16];
    std::snprintf (text, sizeof text, "%.1f", 1.5);
    return std::string (text) == "1,5";
}

inline bool useCommaLocale()
{
    // The system's own, where it has one.
    for (const char* system : { "de_DE.UTF-8", "German_Germany.1252" })
        if (std::setlocale (LC_ALL, system) != nullptr && inCommaLocale())
            return true;

    const std::filesystem::path folder = std::filesystem::temp_directory_path() / "purlane-test-locales";
    const std::string name = "de_DE.UTF-8";
    if (!std::filesystem::exists (folder / name))
    {
        std::filesystem::create_directories (folder);
        const std::string command = "localedef -i de_DE -f UTF-8 '" + (folder / name).string() + "' >/dev/null 2>&1";
        std::system (command.c_str());
    }
    EnvironmentSet ("LOCPATH", folder.string());
    return std::setlocale (LC_ALL, name.c_str()) != nullptr && inCommaLocale();
}
