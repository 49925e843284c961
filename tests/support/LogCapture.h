// Sends the log to a file of its own for as long as it lives, undecorated but for the tag.
#pragma once

#include "platform/TsLog.h"

#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>

class LogCapture
{
public:
    explicit LogCapture (int level)
    {
        TsLogSetLevel (level);
        TsLogSetDecor (LogDecor::Tag | LogDecor::LineEnd);
        TsLogOpenFile (path.u8string());
        bannerLength = text().size();
    }

    ~LogCapture()
    {
        TsLogClose();
        TsLogSetLevel (savedLevel);
        TsLogSetDecor (savedDecor);
        std::filesystem::remove (path);
    }

    /// Everything logged so far.
    std::string text() const
    {
        std::fflush (nullptr);
        std::ostringstream all;
        all << std::ifstream (path).rdbuf();
        return all.str().substr (bannerLength);
    }

private:
    const std::filesystem::path path =
        std::filesystem::temp_directory_path() / ("purlane-log-" + std::to_string (std::random_device()()));
    const int savedLevel = tsLogLevel;
    const int savedDecor = TsLogGetDecor();
    std::size_t bannerLength = 0;
};
