// A product's background panel, drawn from its layout tables: the menu bar's strip with the product's name, the
// module panels around their controls, a caption at every knob, switch and choice, the recessed value fields, the
// display's bezel and the scales beside the meters.
#pragma once

#include "Display.h"

#include <vector>

namespace Skin
{
template <typename T>
struct Rows
{
    const T* rows = nullptr;
    int count = 0;

    Rows() = default;
    template <int N>
    Rows (const T (&r)[N]) : rows (r), count (N)
    {
    }
    const T* begin() const { return rows; }
    const T* end() const { return rows + count; }
    const T& operator[] (int i) const { return rows[i]; }
};

/// One module panel: the controls it holds, by row of their tables, and its title (none for a product's one module).
struct Group
{
    const char* title;
    std::vector<int> knobs, buttons, choices, sections;
    std::vector<Layout::Rect> extra;
    int sameLeftAs = -1, sameRightAs = -1; // another group whose edge this one lines up with
};

struct PanelTables
{
    const char* file;
    const char* productName;
    int width, height;
    Layout::Rect menuBar;

    Rows<Layout::KnobRow> knobs;
    Rows<Layout::ButtonRow> buttons;
    Rows<int> images; // the editor's own image list, as rows of the family's: what the buttons' rows index
    Rows<Layout::ChoiceRow> choices;
    std::vector<Layout::Rect> sectionSteps, sectionTexts; // the module preset rows, where a product has them

    /// Captions by host parameter; the noise display mode (no parameter) as `dispModeCaption`.
    std::vector<std::pair<int, const char*>> captions;
    const char* dispModeCaption;
    /// The key switch of the module's own enable: its caption is the module's title.
    int moduleSwitchButton;

    DisplayGeometry display;
    bool hasTab;
    Layout::Rect meters[2], peaks[2];
    bool hasGateMeters;
    Layout::Rect gateMeters[2], gateSlider;

    std::vector<Group> groups;
};

juce::Image drawPanel (const PanelTables&);
} // namespace Skin
