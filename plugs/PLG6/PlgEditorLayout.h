// The gate product's editor layout: 768 x 268, the gate view on the left, the output meters beside it, the
// threshold slider by the gate level bar, the gain reduction bar, and on the right the gate knobs, MONITOR and the
// look-ahead and knee choices. Parameters are the product's host indices. Plain data, shared with the skin
// generator.
#pragma once

#include "dsp/Param.h"
#include "gui/layout/PanelLayout.h"

namespace PlgLayout
{
using namespace Layout;

inline constexpr int width = 768, height = 268;

/// The product's window of the parameter table: host index = record - first.
inline constexpr ParamWindow window = gateWindow;

constexpr int host (int record)
{
    return record - window.first;
}

inline constexpr const char* panelImage = "tessoric_PL-GATE_panel.png";

/// The editor's own image list, as rows of the family's, and where each of them stands in it.
inline constexpr int imageRows[] = { Layout::Image::Monitor, Layout::Image::LabelsHorizontal,
                                     Layout::Image::LabelsVertical, Layout::Image::Select, Layout::Image::MeterSlider };

namespace Image
{
inline constexpr int Monitor = rowIn (imageRows, Layout::Image::Monitor);
inline constexpr int MeterSlider = rowIn (imageRows, Layout::Image::MeterSlider);
} // namespace Image

inline constexpr KnobRow knobs[] = {
    { host (Param::GateThresh), { 655, 101, 44, 36 } }, { host (Param::GateRatio), { 708, 101, 44, 36 } },
    { host (Param::GateAttack), { 655, 191, 44, 36 } }, { host (Param::GateRelease), { 708, 191, 44, 36 } },
    { host (Param::GateGain), { 464, 192, 44, 36 } },
};

inline constexpr int gainKnob = 4;

inline constexpr ButtonRow buttons[] = {
    { Image::Monitor, host (Param::GateMon), true, { 565, 90, 58, 32 } },
};

inline constexpr ChoiceRow choices[] = {
    { host (Param::GateLook), { 722, 42, 32, 32 }, { 657, 45, 64, 24 } },
    { host (Param::GateKnee), { 615, 42, 32, 32 }, { 550, 45, 64, 24 } },
};

inline constexpr int monitorParams[] = { host (Param::GateMon) };

inline constexpr Rect menuBarBounds { 0, 0, width, 30 };
inline constexpr Rect viewBounds { 41, 67, 393, 177 };
inline constexpr Rect vertLabelBounds { 19, 64, 22, 184 };
inline constexpr Rect vertAxisBounds { 19, 54, 22, 194 };
inline constexpr Rect horizLabelBounds { 36, 54, 399, 13 };
inline constexpr Rect horizAxisBounds { 36, 50, 399, 13 };
inline constexpr Rect meterBounds[] = { { 457, 67, 11, 109 }, { 504, 67, 11, 109 } };
inline constexpr Rect peakBounds[] = { { 452, 48, 18, 15 }, { 499, 48, 18, 15 } };
inline constexpr Rect peakResetBounds { 446, 44, 77, 23 };
inline constexpr Rect gateLevelBounds { 562, 158, 11, 73 };
inline constexpr Rect gateReductionBounds { 609, 158, 11, 73 };
inline constexpr Rect gateSliderBounds { 548, 151, 14, 88 };

/// The plot area inside the view (view coordinates).
inline constexpr Rect plotArea { 1, 1, 391, 175 };
} // namespace PlgLayout
