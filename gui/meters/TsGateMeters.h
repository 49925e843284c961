// The gate's meters in an editor: the level bar with the threshold slider riding beside it and the gain-reduction
// bar, fed from the data channel on the editor's poll. The slider edits the threshold as the editor's knobs do,
// inside a host gesture while dragged. Message thread only.
#pragma once

#include "gui/layout/PanelLayout.h"
#include "gui/meters/TsMeterBar.h"
#include "gui/meters/TsMeterVal.h"
#include "gui/widgets/TsMeterSlider.h"

#include <memory>

class TsImageStrip;
class TsPanelEditor;

class TsGateMeters : public TsMeterSlider::Listener
{
public:
    TsGateMeters (TsPanelEditor& owner, int thresholdParam, const TsImageStrip& thumb);
    ~TsGateMeters() override;

    void addTo (juce::Component& parent);
    void setBounds (const Layout::Rect& level, const Layout::Rect& reduction, const Layout::Rect& slider);

    /// Requests 122 and 123; a bar whose holder changed is repainted.
    void poll();

    /// The slider follows its parameter's normalised value.
    void parameterChanged (int hostIndex, float value);

    TsMeterSlider& getSlider() { return slider; }
    TsValidMeterVal& getLevel() { return level; }
    TsValidMeterVal& getReduction() { return reduction; }
    TsMeterBar& getLevelBar() { return *levelBar; }
    TsMeterBar& getReductionBar() { return *reductionBar; }

    void valueChanged (TsMeterSlider*) override;
    void dragStarted (TsMeterSlider*) override;
    void dragEnded (TsMeterSlider*) override;

private:
    TsPanelEditor& owner;
    TsValidMeterVal level { -96.0f }, reduction { 0.0f, true };
    std::unique_ptr<TsMeterBar> levelBar, reductionBar;
    TsMeterSlider slider;
};
