/*
 * Builds a library's path from product and format and hands it to that format's opener; any format
 * but "VST3" is opened as VST2.
 */
#include "RawPlugIn.h"

#include <cstdlib>

std::string pluginFolder()
{
    const char* given = std::getenv ("PURLANE_PLUGIN_DIR");
    // A variable that is set but empty counts as unset.
    return given != nullptr && *given != '\0' ? given : PURLANE_PLUGIN_DIR;
}

std::unique_ptr<RawPlugIn> openProduct (const std::string& deliverable, const std::string& format, std::string& error,
                                        HandlerGiven given)
{
    const std::string plugins = pluginFolder();
    if (format == "VST3")
        return openVst3 (plugins + "/VST3/" + deliverable + ".vst3/Contents/" PURLANE_VST3_ARCH "/" + deliverable +
                             ".so",
                         error, given);
    return openVst2 (plugins + "/VST2/" + deliverable + ".so", error);
}
