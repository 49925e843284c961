// An invisible click area over a view's axis labels: a click opens a menu of the axis ranges inside the editor,
// with the stored one ticked; a choice is stored as the preference and the view takes it up, and the labels
// follow whether or not anything was chosen. The views' menus are shared by the suite and the single products.
// Message thread only.
#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

class TsEditor;
class TsProcessor;

/// One axis menu: its items and the preference it stores, item - 1; a boolean preference is true for item 1, and
/// then the default is true when not 0.
struct AxisMenu
{
    const char* pref;
    int defaultValue; // of the preference, when it is not stored
    juce::StringArray items;
    bool boolean = false;

    /// Items 1 .. n; none is ticked when the stored value lies outside them.
    juce::PopupMenu build (const TsProcessor&) const;

    /// Stores item `id` (1 .. n).
    void store (TsProcessor&, int id) const;
};

namespace AxisMenus
{
/// The click and gate views' time span: "1 sec", "2 sec", "4 sec", as "ClickHorizAxis" and "GateHorizAxis".
extern const AxisMenu clickTime, gateTime;

/// The hum spectrum before or after the filters: "Spectrum Pre", "Spectrum Post", as "HumSpectPre".
extern const AxisMenu humSpect;

/// The level ranges: the click view's "40 dB", "80 dB" as "ClickVertAxis"; the noise view's 40 to 160 dB as
/// "DenoiseAxisRange", 80 dB unless stored; the gate view's "24 dB", "48 dB", "96 dB" as "GateVertAxis".
extern const AxisMenu clickLevel, noiseLevel, gateLevel;
} // namespace AxisMenus

class TsAxisMenuCtl : public juce::Component
{
public:
    TsAxisMenuCtl (TsEditor& owner, const AxisMenu&, std::function<void()> onChosen,
                   std::function<void()> updateLabels);

    /// The menu, the stored item ticked.
    juce::PopupMenu buildMenu() const;

    /// What a chosen item does (0: dismissed).
    void menuResult (int id);

    void mouseDown (const juce::MouseEvent&) override;
    void paint (juce::Graphics&) override {}

private:
    TsEditor& owner;
    const AxisMenu& menu;
    const std::function<void()> onChosen, updateLabels;
};
