// The committed skin put where the editors look for it, for as long as a test holds it, and snapshots of what
// they draw, to look at by eye: written as PNG only when PURLANE_SNAPSHOT_DIR names a folder. The test target
// defines PURLANE_SKIN_DIR as the committed skin's folder.
#pragma once

#include "framework/TsPaths.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <cstdlib>

struct CommittedSkin
{
    CommittedSkin()
    {
        folder.createDirectory();
        for (const auto& f : juce::File (PURLANE_SKIN_DIR).findChildFiles (juce::File::findFiles, false, "*.png"))
            f.copyFileTo (folder.getChildFile (f.getFileName()));
    }
    ~CommittedSkin() { folder.deleteRecursively(); }
    const juce::File folder = getGuiImageFile ("x").getParentDirectory();
};

inline void saveSnapshot (const juce::Image& image, const char* name)
{
    const char* dir = std::getenv ("PURLANE_SNAPSHOT_DIR");
    if (dir == nullptr)
        return;
    const juce::File file = juce::File (dir).getChildFile (name);
    file.deleteFile();
    juce::FileOutputStream out (file);
    juce::PNGImageFormat().writeImageToStream (image, out);
}

inline void saveSnapshot (juce::Component& c, const char* name)
{
    saveSnapshot (c.createComponentSnapshot (c.getLocalBounds()), name);
}

/// Pixels that a snapshot shows drawn at all: those over a transparent ground that are not transparent.
inline int litPixels (const juce::Image& shot)
{
    int n = 0;
    for (int y = 0; y < shot.getHeight(); ++y)
        for (int x = 0; x < shot.getWidth(); ++x)
            n += shot.getPixelAt (x, y).getAlpha() > 0 ? 1 : 0;
    return n;
}
