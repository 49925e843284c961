// The suite editor's layout: 768 x 547, the four modules' knobs, switches and choices around one display area.
// Plain data, shared with the skin generator.
#pragma once

#include "dsp/Param.h"
#include "gui/layout/PanelLayout.h"

namespace PlLayout
{
using namespace Layout;

inline constexpr int width = 768, height = 547;

namespace View
{
enum : int
{
    // The order is shared: these values are the numbers PlEditor::selectView takes, and the rows
    // of sections follow it too. Moving one means moving its section row.
    Hum,
    Click,
    Noise,
    Gate,
    Count
};
}

inline constexpr const char* panelImage = "Tessoric_PL_Panel.png";

/// The image list: every row of the family's.
inline constexpr auto& imageRows = everyImage;

// Each row gives the parameter and its bounds as x, y, width, height; the two frequency knobs of
// the hum and buzz filters add a third value. Rows are also addressed by position, so a new row
// placed before the last one shifts gainKnob.
inline constexpr KnobRow knobs[] = {
    { Param::HumFreq, { 16, 367, 44, 36 }, 100 },  { Param::HumWidth, { 206, 367, 44, 36 } },
    { Param::BuzzFreq, { 16, 470, 44, 36 }, 100 }, { Param::BuzzWidth, { 78, 470, 44, 36 } },
    { Param::BwHiFreq, { 138, 470, 44, 36 } },     { Param::BwLoFreq, { 206, 470, 44, 36 } },
    { Param::ClickThresh, { 274, 367, 44, 36 } },  { Param::ClickTime, { 387, 367, 44, 36 } },
    { Param::CrackThresh, { 274, 470, 44, 36 } },  { Param::OnsetThresh, { 387, 470, 44, 36 } },
    { Param::GateThresh, { 655, 121, 44, 36 } },   { Param::GateRatio, { 708, 121, 44, 36 } },
    { Param::GateAttack, { 655, 201, 44, 36 } },   { Param::GateRelease, { 708, 201, 44, 36 } },
    { Param::NoiseAmount, { 455, 368, 44, 36 } },  { Param::NoiseThresh, { 508, 368, 44, 36 } },
    { Param::NoiseAttack, { 561, 368, 44, 36 } },  { Param::NoiseRelease, { 614, 368, 44, 36 } },
    { Param::Gain, { 464, 192, 44, 36 } },
};

// Position of the Param::Gain row in knobs, counted from 0: eighteen rows stand before it.
inline constexpr int gainKnob = 18;

// The first rectangle is the 32 x 32 button, the second the text field to its left. The field ends
// one pixel short of the button: in the first row 89 + 54 = 143, and the button starts at 144.
inline constexpr ChoiceRow choices[] = {
    { Param::HumHarmonics, { 144, 369, 32, 32 }, { 89, 372, 54, 24 } },
    { Param::GateLook, { 721, 73, 32, 32 }, { 656, 76, 64, 24 } },
    { Param::GateKnee, { 614, 116, 32, 32 }, { 549, 119, 64, 24 } },
    { Param::NoiseKnee, { 721, 369, 32, 32 }, { 666, 372, 54, 24 } },
    { Param::NoiseLearnTime, { 509, 471, 32, 32 }, { 454, 474, 54, 24 } },
    { Param::None, { 721, 471, 32, 32 }, { 666, 474, 54, 24 } },
};

// The last row of choices has no parameter to be found by, so it is known by its position; keep
// the two in step.
inline constexpr int dispModeChoice = 5;

// A row with a parameter switches that parameter, and a role adds or replaces behaviour. Rows with
// Param::None rely on the role alone: for Display the last value is the view to show, for Page it
// is a page number from 1 to 5. The noise module's switch and Learn have both a parameter and a
// role.
inline constexpr ButtonRow buttons[] = {
    { Image::Enable, Param::HumEnable, true, { 9, 334, 58, 32 } },
    { Image::Monitor, Param::HumMon, true, { 199, 276, 58, 32 } },
    { Image::Display, Param::None, true, { 199, 304, 58, 32 }, Role::Display, View::Hum },
    { Image::Enable, Param::BuzzEnable, true, { 9, 436, 58, 32 } },
    { Image::Enable, Param::BwHiEnable, true, { 131, 436, 58, 32 } },
    { Image::Enable, Param::BwLoEnable, true, { 199, 436, 58, 32 } },
    { Image::Enable, Param::ClickEnable, true, { 267, 334, 58, 32 } },
    { Image::Monitor, Param::ClickMon, true, { 380, 276, 58, 32 } },
    { Image::Display, Param::None, true, { 380, 304, 58, 32 }, Role::Display, View::Click },
    { Image::Enable, Param::CrackEnable, true, { 267, 436, 58, 32 } },
    { Image::Bypass, Param::OnsetBypass, true, { 327, 493, 58, 32 } },
    { Image::Enable, Param::GateModule, true, { 542, 38, 58, 32 } },
    { Image::Monitor, Param::GateMon, true, { 647, 38, 58, 32 } },
    { Image::Display, Param::None, true, { 703, 38, 58, 32 }, Role::Display, View::Gate },
    { Image::Enable, Param::NoiseModule, true, { 448, 334, 58, 32 }, Role::ViewSwitch },
    { Image::Monitor, Param::NoiseMon, true, { 701, 276, 58, 32 } },
    { Image::Display, Param::None, true, { 701, 304, 58, 32 }, Role::Display, View::Noise },
    { Image::Auto, Param::NoiseAutoAttack, true, { 669, 400, 54, 32 } },
    { Image::Learn, Param::NoiseLearn, true, { 543, 469, 58, 32 }, Role::Learn },
    { Image::Floor, Param::None, true, { 480, 506, 49, 32 }, Role::Page, 1 },
    { Image::Amount, Param::None, true, { 529, 506, 42, 32 }, Role::Page, 2 },
    { Image::Thres, Param::None, true, { 571, 506, 42, 32 }, Role::Page, 3 },
    { Image::Attack, Param::None, true, { 613, 506, 42, 32 }, Role::Page, 4 },
    { Image::Release, Param::None, true, { 655, 506, 49, 32 }, Role::Page, 5 },
    { Image::Reset, Param::None, false, { 703, 506, 58, 32 }, Role::Reset },
};

/// The parameters whose monitor switches re-bind the gain knob to the monitor gain.
inline constexpr int monitorParams[] = { Param::NoiseMon, Param::HumMon, Param::ClickMon, Param::GateMon };

/// The display area and what lies around it.
inline constexpr Rect menuBarBounds { 0, 0, width, 30 };
// The pieces around the view meet its edges: the tab strip starts at 63 + 177 = 240, the vertical
// labels end at 19 + 22 = 41, and the horizontal labels end at 50 + 13 = 63. Moving or resizing
// the view means moving these as well.
inline constexpr Rect viewBounds { 41, 63, 393, 177 };
inline constexpr Rect viewTabBounds { 41, 240, 393, 12 };
inline constexpr Rect vertLabelBounds { 19, 60, 22, 184 };
// Same column as the vertical labels, but 10 pixels taller at each end: 50 to 254 against 60 to
// 244.
inline constexpr Rect vertAxisBounds { 19, 50, 22, 204 };
inline constexpr Rect horizLabelBounds { 36, 50, 399, 13 };
// Entry i here belongs with entry i of peakBounds; in both arrays the second lies 47 pixels to the
// right of the first.
inline constexpr Rect meterBounds[] = { { 457, 68, 11, 109 }, { 504, 68, 11, 109 } };
inline constexpr Rect peakBounds[] = { { 452, 48, 18, 15 }, { 499, 48, 18, 15 } };
// One area that encloses both peak fields, 446 to 523 across and 44 to 67 down.
inline constexpr Rect peakResetBounds { 446, 44, 77, 23 };
inline constexpr Rect gateLevelBounds { 562, 177, 11, 73 };
inline constexpr Rect gateReductionBounds { 609, 177, 11, 73 };
// Reaches past the level meter beside it, 171 to 258 against 177 to 250, so the two do not share
// end points.
inline constexpr Rect gateSliderBounds { 547, 171, 14, 87 };

/// The module sections' preset rows: step button, preset name. In the order hum, click, noise, gate.
struct SectionRow
{
    Rect step, text;
};

// Indexed by the View values. As in choices, the text ends one pixel before its button: 16 + 64 =
// 80, then 81.
inline constexpr SectionRow sections[] = {
    { { 81, 303, 32, 32 }, { 16, 306, 64, 24 } },
    { { 340, 303, 32, 32 }, { 275, 306, 64, 24 } },
    { { 520, 303, 32, 32 }, { 455, 306, 64, 24 } },
    { { 615, 73, 32, 32 }, { 550, 76, 64, 24 } },
};

/// Plot areas inside the views (view coordinates).
inline constexpr Rect plotArea { 1, 1, 391, 175 };
// The two lanes split plotArea's height with a gap between them: 79 + 17 + 79 = 175, so the lower
// one starts at 1 + 79 + 17 = 97.
inline constexpr Rect upperLane { 1, 1, 391, 79 };
inline constexpr Rect lowerLane { 1, 97, 391, 79 };
} // namespace PlLayout
