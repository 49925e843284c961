// The types of an editor's layout tables: where each knob, switch, choice and meter sits, which parameter it shows
// and which skin image draws it. Plain data without the framework, so that the skin generator can read the same
// tables as the editors.
#pragma once

namespace Layout
{
struct Rect
{
    int x, y, w, h;
};

/// A cell grid of one skin image.
struct ImageRow
{
    const char* file;
    int columns, rows;
};

/// A knob, with its entry field below it: 44 x 14 at (x, y + 36) for the standard knob.
struct KnobRow
{
    int param;
    Rect bounds;
    int fineFactor = 10;
};

inline constexpr int entryHeight = 14;

enum class Role
{
    Switch,    // toggles its parameter
    Learn,     // toggles noise learning, and switches the noise module on with it
    Display,   // shows a module view; `arg` is the view
    Page,      // a curve page of the noise view; `arg` is the page
    Reset,     // resets the shown curves
    ViewSwitch // a module switch that also repaints the noise view
};

struct ButtonRow
{
    int image; // into the image list
    int param; // -1 for none
    bool toggles;
    Rect bounds;
    Role role = Role::Switch;
    int arg = 0;
};

/// A choice field with its select button; `param` -1 is the noise display mode, with items of its own.
struct ChoiceRow
{
    int param;
    Rect step;
    Rect field;
};

struct MeterCurvePoint
{
    float position, value;
};

/// The curves of the three meter styles: output level, gate level and gate reduction.
inline constexpr MeterCurvePoint outputMeterCurve[] = { { 0.0f, -96.0f },        { 1.0f / 6.0f, -48.0f },
                                                        { 1.0f / 3.0f, -24.0f }, { 0.5f, -12.0f },
                                                        { 2.0f / 3.0f, -6.0f },  { 5.0f / 6.0f, -3.0f },
                                                        { 1.0f, 0.0f } };
inline constexpr MeterCurvePoint gateLevelCurve[] = { { 0.0f, -72.0f },        { 1.0f / 6.0f, -60.0f },
                                                      { 1.0f / 3.0f, -48.0f }, { 0.5f, -36.0f },
                                                      { 2.0f / 3.0f, -24.0f }, { 5.0f / 6.0f, -12.0f },
                                                      { 1.0f, 0.0f } };
inline constexpr MeterCurvePoint gateReductionCurve[] = { { 0.0f, -36.0f },        { 1.0f / 6.0f, -30.0f },
                                                          { 1.0f / 3.0f, -24.0f }, { 0.5f, -18.0f },
                                                          { 2.0f / 3.0f, -12.0f }, { 5.0f / 6.0f, -6.0f },
                                                          { 1.0f, 0.0f } };

inline constexpr const char* outputMeterImage = "Tessoric_KV_OUTPUTmeter.png";
inline constexpr const char* gateLevelMeterImage = "Tessoric_HX_dynmeter_brightgreen.png";
inline constexpr const char* gateReductionMeterImage = "Tessoric_HX_dynmeter_darkblue.png";

/// The family's image list, in order: the suite and the noise product load all of it, the other products their
/// own rows of it.
inline constexpr ImageRow imageList[] = {
    { "Tessoric_STANDARD_enablebutton.png", 1, 4 },
    { "Tessoric_Bypass_button.png", 1, 4 },
    { "Tessoric_PL_AUTO_button.png", 1, 4 },
    { "Tessoric_PL_button_AMOUNT.png", 1, 4 },
    { "Tessoric_PL_button_ATTACK.png", 1, 4 },
    { "Tessoric_PL_button_FLOOR.png", 1, 4 },
    { "Tessoric_PL_button_RELEASE.png", 1, 4 },
    { "Tessoric_PL_button_RESET.png", 1, 2 },
    { "Tessoric_PL_button_THRES.png", 1, 4 },
    { "Tessoric_PL_DISPLAYbutton.png", 1, 4 },
    { "Tessoric_PL_EDITbutton.png", 1, 4 },
    { "Tessoric_PL_LEARNbutton.png", 1, 4 },
    { "Tessoric_PL_MONITORbutton.png", 1, 4 },
    { "Tessoric_displayhandle_HP.png", 1, 2 },
    { "Tessoric_displayhandle_LP.png", 1, 2 },
    { "Tessoric_PL_DISPLAYlabels_HORIZONTAL.png", 1, 4 },
    { "Tessoric_PL_DISPLAYlabels_VERTICAL.png", 1, 14 },
    { "Tessoric_PL_DISPLAYselector.png", 1, 4 },
    { "Tessoric_Standards_SelectButton.png", 1, 2 },
    { "Tessoric_STANDARD_meterslider_L.png", 1, 1 },
};

namespace Image
{
enum : int
{
    Enable,
    Bypass,
    Auto,
    Amount,
    Attack,
    Floor,
    Release,
    Reset,
    Thres,
    Display,
    Edit,
    Learn,
    Monitor,
    HandleHP,
    HandleLP,
    LabelsHorizontal,
    LabelsVertical,
    Selector,
    Select,
    MeterSlider,
    Count
};
}

static_assert (sizeof (imageList) / sizeof (imageList[0]) == Image::Count);

/// An editor's own image list is a list of rows of the one above, in the editor's order; this one is every row.
inline constexpr int everyImage[] = { Image::Enable,         Image::Bypass,   Image::Auto,     Image::Amount,
                                      Image::Attack,         Image::Floor,    Image::Release,  Image::Reset,
                                      Image::Thres,          Image::Display,  Image::Edit,     Image::Learn,
                                      Image::Monitor,        Image::HandleHP, Image::HandleLP, Image::LabelsHorizontal,
                                      Image::LabelsVertical, Image::Selector, Image::Select,   Image::MeterSlider };

static_assert (sizeof (everyImage) / sizeof (everyImage[0]) == Image::Count);

/// Where row `row` of the list above stands in an editor's own list; -1 where that list lacks it.
template <int count>
constexpr int rowIn (const int (&list)[count], int row)
{
    for (int i = 0; i < count; ++i)
        if (list[i] == row)
            return i;
    return -1;
}

inline constexpr const char* dialStrip = "Tessoric_STANDARDS_dial.png";
inline constexpr int dialFrames = 131;
inline constexpr const char* stepStrip = "Tessoric_Standards_SelectButton.png";
inline constexpr int stepFrames = 2;
inline constexpr const char* blueFont = "Tessoric_STANDARDS_displayfont_blue.png";
inline constexpr const char* blueNegFont = "Tessoric_STANDARDS_displayfont_blueneg.png";
inline constexpr const char* redFont = "Tessoric_STANDARDS_displayfont_red.png";

inline constexpr const char* gridFreq = "Tessoric_PL_DISPLAYgridFREQ.png";
inline constexpr const char* gridStereoFreq = "Tessoric_PL_DISPLAYgridSTEREOFREQ.png";
inline constexpr const char* gridMono = "Tessoric_PL_DISPLAYgridMONO.png";
inline constexpr const char* gridStereo = "Tessoric_PL_DISPLAYgridSTEREO.png";

/// The strip along the top of every editor.
struct MenuBarRow
{
    const char* file; // none for the name field
    Rect bounds;
    int frames;
};

inline constexpr MenuBarRow menuBar[] = {
    { "Tessoric_STANDARDS_TB_BYPASS.png", { 0, 0, 47, 30 }, 4 },
    { "Tessoric_STANDARDS_TB_UNDO.png", { 47, 0, 41, 30 }, 2 },
    { "Tessoric_STANDARDS_TB_COPY.png", { 87, 0, 41, 30 }, 2 },
    { "Tessoric_STANDARDS_TB_CACHE_A.png", { 127, 0, 21, 30 }, 4 },
    { "Tessoric_STANDARDS_TB_CACHE_B.png", { 147, 0, 21, 30 }, 4 },
    { "Tessoric_STANDARDS_TB_PREVIOUS.png", { 167, 0, 21, 30 }, 2 },
    { nullptr, { 187, 6, 174, 18 }, 0 },
    { "Tessoric_STANDARDS_TB_NEXT.png", { 361, 0, 21, 30 }, 2 },
    { "Tessoric_STANDARDS_TB_PRESET_2st.png", { 381, 0, 41, 30 }, 2 },
    { "Tessoric_STANDARDS_TB_TOOLS_2st.png", { 421, 0, 41, 30 }, 2 },
};

namespace MenuBarItem
{
enum : int
{
    Bypass,
    Undo,
    Copy,
    BankA,
    BankB,
    Previous,
    Name,
    Next,
    Preset,
    Tools,
    Count
};
}
} // namespace Layout
