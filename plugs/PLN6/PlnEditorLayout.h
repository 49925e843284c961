// The noise product's editor layout: 687 x 311, the denoise view on the left, the output meters beside it, the four
// denoise knobs, the output gain, MONITOR, AUTO and the knee on the right, and below the view the learn row and the
// curve pages. Parameters are the product's host indices. Plain data, shared with the skin generator.
#pragma once

#include "dsp/Param.h"
#include "gui/layout/PanelLayout.h"

namespace PlnLayout
{
using namespace Layout;

inline constexpr int width = 687, height = 311;

/// The product's window of the parameter table: host index = record - first.
inline constexpr ParamWindow window = noiseWindow;

constexpr int host (int record)
{
    return record - window.first;
}

inline constexpr const char* panelImage = "Tessoric_PL-NOISE_panel.png";

/// The image list: every row of the family's.
inline constexpr auto& imageRows = everyImage;

inline constexpr KnobRow knobs[] = {
    { host (Param::NoiseAmount), { 549, 72, 44, 36 } },  { host (Param::NoiseThresh), { 627, 72, 44, 36 } },
    { host (Param::NoiseAttack), { 549, 143, 44, 36 } }, { host (Param::NoiseRelease), { 627, 143, 44, 36 } },
    { host (Param::NoiseGain), { 464, 192, 44, 36 } },
};

inline constexpr int gainKnob = 4;

inline constexpr ButtonRow buttons[] = {
    { Image::Monitor, host (Param::NoiseMon), true, { 542, 38, 58, 32 } },
    { Image::Auto, host (Param::NoiseAutoAttack), true, { 583, 193, 54, 32 } },
    { Image::Learn, host (Param::NoiseLearn), true, { 180, 269, 58, 32 }, Role::Learn },
    { Image::Floor, Param::None, true, { 400, 269, 49, 32 }, Role::Page, 1 },
    { Image::Amount, Param::None, true, { 449, 269, 42, 32 }, Role::Page, 2 },
    { Image::Thres, Param::None, true, { 491, 269, 42, 32 }, Role::Page, 3 },
    { Image::Attack, Param::None, true, { 533, 269, 42, 32 }, Role::Page, 4 },
    { Image::Release, Param::None, true, { 575, 269, 49, 32 }, Role::Page, 5 },
    { Image::Reset, Param::None, false, { 621, 269, 58, 32 }, Role::Reset },
};

inline constexpr ChoiceRow choices[] = {
    { host (Param::NoiseKnee), { 641, 229, 32, 32 }, { 575, 232, 65, 24 } },
    { host (Param::NoiseLearnTime), { 148, 271, 32, 32 }, { 92, 274, 55, 24 } },
    { Param::None, { 333, 271, 32, 32 }, { 277, 274, 55, 24 } },
};

inline constexpr int dispModeChoice = 2;

inline constexpr int monitorParams[] = { host (Param::NoiseMon) };

inline constexpr Rect menuBarBounds { 0, 0, width, 30 };
inline constexpr Rect viewBounds { 41, 67, 393, 177 };
inline constexpr Rect vertLabelBounds { 19, 64, 22, 184 };
inline constexpr Rect vertAxisBounds { 19, 54, 22, 204 };
inline constexpr Rect horizLabelBounds { 36, 54, 399, 13 };
inline constexpr Rect meterBounds[] = { { 457, 67, 11, 109 }, { 504, 67, 11, 109 } };
inline constexpr Rect peakBounds[] = { { 452, 48, 18, 15 }, { 499, 48, 18, 15 } };
inline constexpr Rect peakResetBounds { 446, 44, 77, 23 };

/// Plot areas inside the view (view coordinates).
inline constexpr Rect plotArea { 1, 1, 391, 175 };
inline constexpr Rect upperLane { 1, 1, 391, 79 };
inline constexpr Rect lowerLane { 1, 97, 391, 79 };
} // namespace PlnLayout
