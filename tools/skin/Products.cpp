#include "Products.h"

#include "dsp/Param.h"
#include "plugs/PL6/PlEditorLayout.h"

namespace Skin
{
namespace
{
std::vector<Layout::Rect> sectionRects (bool steps)
{
    std::vector<Layout::Rect> r;
    for (const auto& s : PlLayout::sections)
        r.push_back (steps ? s.step : s.text);
    return r;
}

PanelSpec suitePanel()
{
    namespace L = PlLayout;
    PanelSpec p;
    p.file = L::panelImage;
    p.productName = "Purlane 6";
    p.width = L::width;
    p.height = L::height;
    p.menuBar = L::menuBarBounds;
    p.knobs = L::knobs;
    p.buttons = L::buttons;
    p.choices = L::choices;
    p.sectionSteps = sectionRects (true);
    p.sectionTexts = sectionRects (false);
    p.captions = {
        { Param::HumFreq, "FREQ" },
        { Param::HumHarmonics, "HARMONICS" },
        { Param::HumWidth, "WIDTH" },
        { Param::BuzzFreq, "FREQ" },
        { Param::BuzzWidth, "WIDTH" },
        { Param::BwHiFreq, "FREQ" },
        { Param::BwLoFreq, "FREQ" },
        { Param::HumEnable, "HUM" },
        { Param::BuzzEnable, "BUZZ" },
        { Param::BwHiEnable, "LO CUT" },
        { Param::BwLoEnable, "HI CUT" },
        { Param::ClickEnable, "CLICK" },
        { Param::ClickThresh, "THRESH" },
        { Param::ClickTime, "TIME" },
        { Param::CrackEnable, "CRACKLE" },
        { Param::CrackThresh, "THRESH" },
        { Param::OnsetThresh, "ONSET" },
        { Param::GateModule, "GATE" },
        { Param::GateThresh, "THRESH" },
        { Param::GateRatio, "RATIO" },
        { Param::GateAttack, "ATTACK" },
        { Param::GateRelease, "RELEASE" },
        { Param::GateLook, "LOOKAHEAD" },
        { Param::GateKnee, "KNEE" },
        { Param::NoiseModule, "ACTIVE" },
        { Param::NoiseAmount, "AMOUNT" },
        { Param::NoiseThresh, "THRESH" },
        { Param::NoiseAttack, "ATTACK" },
        { Param::NoiseRelease, "RELEASE" },
        { Param::NoiseKnee, "KNEE" },
        { Param::NoiseLearnTime, "LEARN TIME" },
        { Param::Gain, "GAIN" },
    };
    p.dispModeCaption = "SHOW";
    p.moduleSwitchButton = 11;
    p.display = { L::viewBounds,      L::plotArea,         L::upperLane,    L::lowerLane,
                  L::vertLabelBounds, L::horizLabelBounds, L::viewTabBounds };
    p.hasTab = true;
    p.meters[0] = L::meterBounds[0];
    p.meters[1] = L::meterBounds[1];
    p.peaks[0] = L::peakBounds[0];
    p.peaks[1] = L::peakBounds[1];
    p.hasGateMeters = true;
    p.gateMeters[0] = L::gateLevelBounds;
    p.gateMeters[1] = L::gateReductionBounds;
    p.gateSlider = L::gateSliderBounds;
    p.groups = {
        { nullptr,
          { L::gainKnob },
          {},
          {},
          {},
          { L::vertLabelBounds, L::horizLabelBounds, L::viewBounds, L::viewTabBounds, L::peakResetBounds,
            L::meterBounds[0], L::meterBounds[1] } },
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
} // namespace

const std::vector<PanelSpec>& productPanels()
{
    static const std::vector<PanelSpec> panels { suitePanel() };
    return panels;
}
} // namespace Skin
