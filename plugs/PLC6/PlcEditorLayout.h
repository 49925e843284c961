// The click product's editor layout: 722 x 268, the click view with its two lanes on the left, the output meters
// beside it, and on the right the click, crackle and onset knobs, the output gain and the four switches.
// Parameters are the product's host indices. Plain data, shared with the skin generator.
#pragma once

#include "dsp/Param.h"
#include "gui/layout/PanelLayout.h"

namespace PlcLayout
{
using namespace Layout;

inline constexpr int width = 722, height = 268;

/// The product's window of the parameter table: host index = record - first.
inline constexpr ParamWindow window = clickWindow;

constexpr int host (int record)
{
    return record - window.first;
}

inline constexpr const char* panelImage = "tessoric_PL-CLICK_panel.png";

/// The editor's own image list, as rows of the family's, and where each of them stands in it.
inline constexpr int imageRows[] = { Layout::Image::Enable, Layout::Image::Bypass, Layout::Image::Monitor,
                                     Layout::Image::LabelsHorizontal, Layout::Image::LabelsVertical };

namespace Image
{
inline constexpr int Enable = rowIn (imageRows, Layout::Image::Enable);
inline constexpr int Bypass = rowIn (imageRows, Layout::Image::Bypass);
inline constexpr int Monitor = rowIn (imageRows, Layout::Image::Monitor);
} // namespace Image

inline constexpr KnobRow knobs[] = {
    { host (Param::ClickThresh), { 549, 72, 44, 36 } },  { host (Param::ClickTime), { 662, 72, 44, 36 } },
    { host (Param::CrackThresh), { 549, 192, 44, 36 } }, { host (Param::OnsetThresh), { 662, 192, 44, 36 } },
    { host (Param::ClickGain), { 464, 192, 44, 36 } },
};

inline constexpr int gainKnob = 4;

inline constexpr ButtonRow buttons[] = {
    { Image::Enable, host (Param::ClickEnable), true, { 542, 38, 58, 32 } },
    { Image::Monitor, host (Param::ClickMon), true, { 599, 132, 58, 32 } },
    { Image::Enable, host (Param::CrackEnable), true, { 542, 158, 58, 32 } },
    { Image::Bypass, host (Param::OnsetBypass), true, { 600, 215, 58, 32 } },
};

inline constexpr int monitorParams[] = { host (Param::ClickMon) };

inline constexpr Rect menuBarBounds { 0, 0, width, 30 };
inline constexpr Rect viewBounds { 41, 67, 393, 177 };
inline constexpr Rect vertLabelBounds { 19, 64, 22, 184 };
inline constexpr Rect vertAxisBounds { 19, 54, 22, 194 };
inline constexpr Rect horizLabelBounds { 36, 54, 399, 13 };
inline constexpr Rect horizAxisBounds { 36, 50, 399, 13 };
inline constexpr Rect meterBounds[] = { { 457, 67, 11, 109 }, { 504, 67, 11, 109 } };
inline constexpr Rect peakBounds[] = { { 452, 48, 18, 15 }, { 499, 48, 18, 15 } };
inline constexpr Rect peakResetBounds { 448, 48, 77, 19 };

/// The click view's lanes, one to a channel (view coordinates).
inline constexpr Rect upperLane { 1, 1, 391, 79 };
inline constexpr Rect lowerLane { 1, 97, 391, 79 };
} // namespace PlcLayout
