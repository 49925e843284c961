// An editor's layout tables as one value: where its controls and meters sit and which host parameters it treats
// specially. Editors build it at compile time from their layout namespaces with `makePanelTables`, then add what
// only some panels have (choice fields, noise learning). Plain data; `toRect` turns a layout row's rectangle into
// the framework's.
#pragma once

#include "gui/layout/PanelLayout.h"

#include <juce_graphics/juce_graphics.h>

#include <cstddef>

/// An editor's tables and the indices of the parameters it treats specially (host indices; -1 for none).
struct PanelTables
{
    int width, height;
    const char* logTag;
    const char* panelImage;
    Layout::Rect menuBar;

    /// The editor's own image list, as rows of the family's (`Layout::imageList`); the buttons' rows and the
    /// label strips' index this list.
    const int* images;
    int numImages;
    int vertLabelsImage, horizLabelsImage;

    const Layout::KnobRow* knobs;
    int numKnobs;
    const Layout::ButtonRow* buttons;
    int numButtons;
    const Layout::ChoiceRow* choices;
    int numChoices;
    int dispModeChoice; // the choice row with the noise display mode's items

    int gainKnob;
    int gainParam, monGainParam;
    const int* monitorParams;
    int numMonitorParams;

    int bypassParam; // whose value 0 shows the menu bar's bypass on

    // Noise learning and the noise view's curves
    int noiseModuleParam;
    int learnParam;
    int floorFirst, scaleFirst;

    Layout::Rect meters[2];
    Layout::Rect peaks[2];
    Layout::Rect peakReset;
};

/// The knob that shows the output gain, and the two parameters it shows: the gain, and the monitor gain while a
/// monitor switch is on.
struct PanelGain
{
    int knob, param, monParam;
};

/// A panel's tables from its tables; no choice fields and no noise learning until `withChoices` and `withNoise`.
template <int numImages, std::size_t numKnobs, std::size_t numButtons, std::size_t numMonitors>
constexpr PanelTables
makePanelTables (int width, int height, const char* logTag, const char* panelImage, const int (&images)[numImages],
                 Layout::Rect menuBar, const Layout::KnobRow (&knobs)[numKnobs],
                 const Layout::ButtonRow (&buttons)[numButtons], const int (&monitorParams)[numMonitors],
                 PanelGain gain, int bypassParam, const Layout::Rect (&meters)[2], const Layout::Rect (&peaks)[2],
                 Layout::Rect peakReset)
{
    PanelTables s {};
    s.width = width;
    s.height = height;
    s.logTag = logTag;
    s.panelImage = panelImage;
    s.images = images;
    s.numImages = numImages;
    s.vertLabelsImage = Layout::rowIn (images, Layout::Image::LabelsVertical);
    s.horizLabelsImage = Layout::rowIn (images, Layout::Image::LabelsHorizontal);
    s.menuBar = menuBar;
    s.knobs = knobs;
    s.numKnobs = static_cast<int> (numKnobs);
    s.buttons = buttons;
    s.numButtons = static_cast<int> (numButtons);
    s.choices = nullptr;
    s.numChoices = 0;
    s.dispModeChoice = -1;
    s.gainKnob = gain.knob;
    s.gainParam = gain.param;
    s.monGainParam = gain.monParam;
    s.monitorParams = monitorParams;
    s.numMonitorParams = static_cast<int> (numMonitors);
    s.bypassParam = bypassParam;
    s.noiseModuleParam = -1;
    s.learnParam = -1;
    s.floorFirst = -1;
    s.scaleFirst = -1;
    for (int ch = 0; ch < 2; ++ch)
    {
        s.meters[ch] = meters[ch];
        s.peaks[ch] = peaks[ch];
    }
    s.peakReset = peakReset;
    return s;
}

/// The tables with choice fields; `dispModeChoice` is the row with the noise display mode's items, or -1.
template <std::size_t numChoices>
constexpr PanelTables withChoices (PanelTables s, const Layout::ChoiceRow (&choices)[numChoices],
                                   int dispModeChoice = -1)
{
    s.choices = choices;
    s.numChoices = static_cast<int> (numChoices);
    s.dispModeChoice = dispModeChoice;
    return s;
}

/// The tables with noise learning and the noise view's curves.
constexpr PanelTables withNoise (PanelTables s, int moduleParam, int learnParam, int floorFirst, int scaleFirst)
{
    s.noiseModuleParam = moduleParam;
    s.learnParam = learnParam;
    s.floorFirst = floorFirst;
    s.scaleFirst = scaleFirst;
    return s;
}

inline juce::Rectangle<int> toRect (const Layout::Rect& r)
{
    return { r.x, r.y, r.w, r.h };
}
