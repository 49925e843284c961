#include "framework/TsPaths.h"
#include "gui/look/TsImageStrip.h"

juce::File skinFile (const char* name)
{
    return getGuiImageFile (name);
}
