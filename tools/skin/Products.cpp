/*
 * Turns the layout tables of each product's editor into one PanelTables record per product. In
 * each builder, TABLES_OF gathers the layout's fields into a Tables value, commonPanel copies them
 * and sets defaults, and the builder then adds captions, display areas and control groups. Groups
 * name controls by row number in the layout's tables, so the order of those rows matters here.
 * productPanels runs the builders once and hands out the shared result.
 */
#include "Products.h"

#include "dsp/Param.h"
#include "plugs/PL6/PlEditorLayout.h"
#include "plugs/PLC6/PlcEditorLayout.h"
#include "plugs/PLG6/PlgEditorLayout.h"
#include "plugs/PLH6/PlhEditorLayout.h"
#include "plugs/PLN6/PlnEditorLayout.h"

#include <algorithm>

namespace Skin
{
namespace
{
/// The caption of every control, by record of the parameter table; a product shifts it to its own host index.
constexpr std::pair<int, const char*> captionsByRecord[] = {
    { Param::Gain, "GAIN" },          { Param::HumEnable, "HUM" },
    { Param::HumFreq, "FREQ" },       { Param::HumHarmonics, "HARMONICS" },
    { Param::HumWidth, "WIDTH" },     { Param::BuzzEnable, "BUZZ" },
    { Param::BuzzFreq, "FREQ" },      { Param::BuzzWidth, "WIDTH" },
    { Param::BwHiEnable, "LO CUT" }, // the high-pass
    { Param::BwHiFreq, "FREQ" },      { Param::BwLoEnable, "HI CUT" },
    { Param::BwLoFreq, "FREQ" },      { Param::HumGain, "GAIN" },
    { Param::ClickEnable, "CLICK" },  { Param::ClickThresh, "THRESH" },
    { Param::ClickTime, "TIME" },     { Param::CrackEnable, "CRACKLE" },
    { Param::CrackThresh, "THRESH" }, { Param::OnsetThresh, "ONSET" },
    { Param::ClickGain, "GAIN" },     { Param::NoiseModule, "ACTIVE" },
    { Param::NoiseAmount, "AMOUNT" }, { Param::NoiseThresh, "THRESH" },
    { Param::NoiseAttack, "ATTACK" }, { Param::NoiseRelease, "RELEASE" },
    { Param::NoiseKnee, "KNEE" },     { Param::NoiseLearnTime, "LEARN TIME" },
    { Param::NoiseGain, "GAIN" },     { Param::GateModule, "GATE" },
    { Param::GateThresh, "THRESH" },  { Param::GateRatio, "RATIO" },
    { Param::GateAttack, "ATTACK" },  { Param::GateRelease, "RELEASE" },
    { Param::GateLook, "LOOKAHEAD" }, { Param::GateKnee, "KNEE" },
    { Param::GateGain, "GAIN" },
};

// Kept apart from the record table, so captionsFor neither filters nor shifts it; commonPanel
// gives the same text to every product.
constexpr const char* dispModeCaption = "SHOW";

// Keeps the captions whose record lies in the product's window and rebases each on the window's
// first record. With a window that starts at record 20, for example, a control at record 23 gets
// index 3. The result follows the order of captionsByRecord, not necessarily that of the indices,
// and the texts are string literals, so the pointers stay valid for the whole run.
std::vector<std::pair<int, const char*>> captionsFor (const ParamWindow& window)
{
    std::vector<std::pair<int, const char*>> c;
    for (const auto& [record, text] : captionsByRecord)
        if (window.contains (record))
            c.push_back ({ record - window.first, text });
    return c;
}

// Numbers the rows of a table from 0, so a table of three rows gives 0, 1, 2. Groups that take a
// whole table use this and follow the layout when rows are added or removed.
template <typename T>
std::vector<int> rowsOf (const T& table)
{
    std::vector<int> r;
    for (int i = 0; i < static_cast<int> (std::size (table)); ++i)
        r.push_back (i);
    return r;
}

// The same numbering without one row; the others keep their own numbers instead of closing up.
// Four rows without row 2 give 0, 1, 3. A number that matches no row leaves the list whole. The
// single-module panels use it to keep the gain knob out of their control group, since displayGroup
// already holds it.
template <typename T>
std::vector<int> rowsExcept (const T& table, int except)
{
    auto r = rowsOf (table);
    r.erase (std::remove (r.begin(), r.end(), except), r.end());
    return r;
}

/// What every product's tables give alike: the menu bar, the display with its labels and the output meters.
struct Tables
{
    // TABLES_OF fills these fields by position, so their order must match the macro's list; two
    // neighbours of the same type, if swapped, would still compile.
    const char* panelImage;
    int width, height;
    Layout::Rect menuBar;
    Rows<Layout::KnobRow> knobs;
    Rows<Layout::ButtonRow> buttons;
    Rows<int> images;
    Rows<Layout::ChoiceRow> choices;
    // A row number in knobs, not a parameter index.
    int gainKnob;
    Layout::Rect view, vertLabels, horizLabels, meters[2], peaks[2], peakReset;
};

// Every product's layout names these the same; the choices, where it has them, are added on.
#define TABLES_OF(L)                                                                                                   \
    Tables                                                                                                             \
    {                                                                                                                  \
        L::panelImage, L::width, L::height, L::menuBarBounds, L::knobs, L::buttons, L::imageRows, {}, L::gainKnob,     \
            L::viewBounds, L::vertLabelBounds, L::horizLabelBounds, { L::meterBounds[0], L::meterBounds[1] },          \
            { L::peakBounds[0], L::peakBounds[1] }, L::peakResetBounds                                                 \
    }

// Fills in what all products share. Captions, display and groups are left to the caller, and so
// are the choices: TABLES_OF leaves them empty, so a product that has some must assign them
// afterwards.
PanelTables commonPanel (const Tables& t, const char* productName)
{
    PanelTables p;
    p.file = t.panelImage;
    p.productName = productName;
    p.width = t.width;
    p.height = t.height;
    p.menuBar = t.menuBar;
    p.knobs = t.knobs;
    p.buttons = t.buttons;
    p.images = t.images;
    p.choices = t.choices;
    p.dispModeCaption = dispModeCaption;
    // No button has row -1, so this stands for none; only the suite replaces it.
    p.moduleSwitchButton = -1;
    for (int ch = 0; ch < 2; ++ch)
    {
        p.meters[ch] = t.meters[ch];
        p.peaks[ch] = t.peaks[ch];
    }
    p.hasTab = false;
    p.hasGateMeters = false;
    return p;
}

/// The display and the output meters with the output gain.
Group displayGroup (const Tables& t, std::vector<Layout::Rect> more = {})
{
    // The areas in `more` go after the common ones; the suite passes its view tab this way.
    std::vector<Layout::Rect> extra { t.vertLabels, t.horizLabels, t.view, t.peakReset, t.meters[0], t.meters[1] };
    extra.insert (extra.end(), more.begin(), more.end());
    return { nullptr, { t.gainKnob }, {}, {}, {}, extra };
}

// The one panel with sections, a view tab and several titled groups. Its groups list their rows by
// hand: between them they take knobs 0 to 17 and buttons 0 to 24 once each, besides the gain knob
// in the display group. A row inserted into the layout's tables shifts the later numbers, so these
// lists and moduleSwitchButton must be changed with it.
PanelTables suitePanel()
{
    namespace L = PlLayout;
    const Tables t = TABLES_OF (L);
    PanelTables p = commonPanel (t, "Purlane 6");
    p.choices = L::choices;
    for (const auto& s : L::sections)
    {
        // Steps and texts are parallel lists: entry i of both comes from the same section, so they
        // must grow together.
        p.sectionSteps.push_back (s.step);
        p.sectionTexts.push_back (s.text);
    }
    p.captions = captionsFor (suiteWindow);
    p.moduleSwitchButton = 11; // "PLGate enable": the gate's panel has no room for a title above it
    p.display = { L::viewBounds,      L::plotArea,         L::upperLane,    L::lowerLane,
                  L::vertLabelBounds, L::horizLabelBounds, L::viewTabBounds };
    p.hasTab = true;
    p.hasGateMeters = true;
    p.gateMeters[0] = L::gateLevelBounds;
    p.gateMeters[1] = L::gateReductionBounds;
    p.gateSlider = L::gateSliderBounds;
    p.groups = {
        displayGroup (t, { L::viewTabBounds }),
        { nullptr,
          { 10, 11, 12, 13 },
          { 11, 12, 13 },
          { 1, 2 },
          { 3 },
          { L::gateLevelBounds, L::gateReductionBounds, L::gateSliderBounds } },
        { "HUM & BUZZ", { 0, 1, 2, 3, 4, 5 }, { 0, 1, 2, 3, 4, 5 }, { 0 }, { 0 }, {} },
        { "CLICK & CRACKLE", { 6, 7, 8, 9 }, { 6, 7, 8, 9, 10 }, {}, { 1 }, {} },
        { "NOISE", { 14, 15, 16, 17 }, { 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24 }, { 3, 4, 5 }, { 2 }, {} },
    };
    return p;
}

// Splits its controls over two groups by hand: buttons 0 and 1 go with the knobs, 2 to 8 into the
// row below.
PanelTables noisePanel()
{
    namespace L = PlnLayout;
    const Tables t = TABLES_OF (L);
    PanelTables p = commonPanel (t, "PL Noise 6");
    p.choices = L::choices;
    p.captions = captionsFor (L::window);
    p.display = { L::viewBounds, L::plotArea, L::upperLane, L::lowerLane, L::vertLabelBounds, L::horizLabelBounds, {} };
    // The last two numbers of a group refer to other groups by their position in this list, with
    // -1 for none: the second group points to group 2, the row under it, and the third to group 0,
    // the display. Reordering the groups means changing these too.
    p.groups = {
        displayGroup (t),
        // The controls on the right reach as far as the row under them; that row starts under the display.
        { nullptr, { 0, 1, 2, 3 }, { 0, 1 }, { 0 }, {}, {}, -1, 2 },
        { nullptr, {}, { 2, 3, 4, 5, 6, 7, 8 }, { 1, 2 }, {}, {}, 0, -1 },
    };
    return p;
}

// One group takes every control but the gain knob, so new layout rows join it without a change
// here.
PanelTables humPanel()
{
    namespace L = PlhLayout;
    const Tables t = TABLES_OF (L);
    PanelTables p = commonPanel (t, "PL Hum 6");
    p.choices = L::choices;
    p.captions = captionsFor (L::window);
    // The fields go by position, so the empty braces hold the places of the two lanes and the view
    // tab, which this panel lacks.
    p.display = { L::viewBounds, L::plotArea, {}, {}, L::vertLabelBounds, L::horizLabelBounds, {} };
    p.groups = {
        displayGroup (t),
        { nullptr, rowsExcept (L::knobs, L::gainKnob), rowsOf (L::buttons), rowsOf (L::choices), {}, {} },
    };
    return p;
}
PanelTables clickPanel()
{
    namespace L = PlcLayout;
    const Tables t = TABLES_OF (L);
    PanelTables p = commonPanel (t, "PL Click 6");
    p.captions = captionsFor (L::window);
    // Here the plot area is the empty place and the two lanes are filled, the reverse of the hum
    // panel.
    p.display = { L::viewBounds, {}, L::upperLane, L::lowerLane, L::vertLabelBounds, L::horizLabelBounds, {} };
    p.groups = {
        displayGroup (t),
        { nullptr, rowsExcept (L::knobs, L::gainKnob), rowsOf (L::buttons), {}, {}, {} },
    };
    return p;
}

PanelTables gatePanel()
{
    namespace L = PlgLayout;
    const Tables t = TABLES_OF (L);
    PanelTables p = commonPanel (t, "PL Gate 6");
    p.choices = L::choices;
    p.captions = captionsFor (L::window);
    p.display = { L::viewBounds, L::plotArea, {}, {}, L::vertLabelBounds, L::horizLabelBounds, {} };
    // The flag goes with the two meter areas and the slider set below it; the suite sets the same
    // four.
    p.hasGateMeters = true;
    p.gateMeters[0] = L::gateLevelBounds;
    p.gateMeters[1] = L::gateReductionBounds;
    p.gateSlider = L::gateSliderBounds;
    p.groups = {
        displayGroup (t),
        { nullptr,
          rowsExcept (L::knobs, L::gainKnob),
          rowsOf (L::buttons),
          rowsOf (L::choices),
          {},
          { L::gateLevelBounds, L::gateReductionBounds, L::gateSliderBounds } },
    };
    return p;
}
} // namespace

// The list is built on the first call and kept, so later calls return the same vector and
// references into it stay valid until the program's statics are destroyed.
const std::vector<PanelTables>& productPanels()
{
    static const std::vector<PanelTables> panels { suitePanel(), noisePanel(), clickPanel(), humPanel(), gatePanel() };
    return panels;
}
} // namespace Skin
