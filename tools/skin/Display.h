// The display area's images: the four grids under the views, the label strips beside and above them and the tab
// strip under them. Every line and label is placed with the views' own axes.
#pragma once

#include "Canvas.h"

namespace Skin
{
/// Where the views draw, as the editors lay them out: the view, its plot and lanes, the label strips.
struct DisplayGeometry
{
    Layout::Rect view, plot, upperLane, lowerLane;
    Layout::Rect vertLabels, horizLabels, tab;
};

enum class GridKind
{
    Frequency,
    StereoFrequency,
    Time,
    StereoTime
};

juce::Image drawGrid (const DisplayGeometry&, GridKind);

/// The 14 frames of the vertical labels, in the editors' order.
juce::Image drawVerticalLabels (const DisplayGeometry&);

/// 1 s, 2 s, 4 s and 20 Hz to 20 kHz.
juce::Image drawHorizontalLabels (const DisplayGeometry&);

/// The view tab: frame k shows tab k chosen.
juce::Image drawViewTab (const DisplayGeometry&, const juce::StringArray& names);
} // namespace Skin
