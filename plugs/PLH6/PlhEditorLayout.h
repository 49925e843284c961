// The hum product's editor layout: 798 x 268, the hum view on the left, the output meters beside it, and the hum,
// buzz and band-limit controls on the right. Parameters are the product's host indices. Plain data, shared with
// the skin generator.
#pragma once

#include "dsp/Param.h"
#include "gui/layout/PanelLayout.h"

namespace PlhLayout
{
using namespace Layout;

inline constexpr int width = 798, height = 268;

/// The product's window of the parameter table: host index = record - first.
inline constexpr ParamWindow window = humWindow;

constexpr int host (int record)
{
    return record - window.first;
}

inline constexpr const char* panelImage = "tessoric_PL-HUM_panel.png";

/// The editor's own image list, as rows of the family's, and where each of them stands in it.
inline constexpr int imageRows[] = { Layout::Image::Enable, Layout::Image::Monitor, Layout::Image::LabelsHorizontal,
                                     Layout::Image::LabelsVertical, Layout::Image::Select };

namespace Image
{
inline constexpr int Enable = rowIn (imageRows, Layout::Image::Enable);
inline constexpr int Monitor = rowIn (imageRows, Layout::Image::Monitor);
} // namespace Image

/// The two frequency knobs turn 100 times finer with Shift, Ctrl or the right button; the rest 10 times.
inline constexpr KnobRow knobs[] = {
    { host (Param::HumFreq), { 549, 73, 44, 36 }, 100 },   { host (Param::HumWidth), { 738, 73, 44, 36 } },
    { host (Param::BuzzFreq), { 550, 193, 44, 36 }, 100 }, { host (Param::BuzzWidth), { 602, 193, 44, 36 } },
    { host (Param::BwHiFreq), { 670, 193, 44, 36 } },      { host (Param::BwLoFreq), { 738, 193, 44, 36 } },
    { host (Param::HumGain), { 464, 192, 44, 36 } },
};

inline constexpr int gainKnob = 6;

inline constexpr ButtonRow buttons[] = {
    { Image::Enable, host (Param::HumEnable), true, { 542, 39, 58, 32 } },
    { Image::Monitor, host (Param::HumMon), true, { 637, 116, 58, 32 } },
    { Image::Enable, host (Param::BuzzEnable), true, { 542, 159, 58, 32 } },
    { Image::Enable, host (Param::BwHiEnable), true, { 662, 159, 58, 32 } },
    { Image::Enable, host (Param::BwLoEnable), true, { 731, 159, 58, 32 } },
};

inline constexpr ChoiceRow choices[] = {
    { host (Param::HumHarmonics), { 678, 74, 32, 32 }, { 623, 77, 54, 24 } },
};

inline constexpr int monitorParams[] = { host (Param::HumMon) };

inline constexpr Rect menuBarBounds { 0, 0, width, 30 };
inline constexpr Rect viewBounds { 41, 67, 393, 177 };
inline constexpr Rect vertLabelBounds { 19, 64, 22, 184 };
inline constexpr Rect vertAxisBounds { 19, 54, 22, 194 };
inline constexpr Rect horizLabelBounds { 36, 54, 399, 13 };
inline constexpr Rect meterBounds[] = { { 457, 67, 11, 109 }, { 504, 67, 11, 109 } };
inline constexpr Rect peakBounds[] = { { 452, 48, 18, 15 }, { 499, 48, 18, 15 } };
inline constexpr Rect peakResetBounds { 446, 44, 77, 23 };

/// The plot area inside the view (view coordinates).
inline constexpr Rect plotArea { 1, 1, 391, 175 };
} // namespace PlhLayout
