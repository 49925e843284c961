// The suite's editor: 768 x 547, the menu bar on top, one display area that shows the hum, click, noise or gate
// view, chosen by the tab strip or the modules' DISPLAY buttons, and around it the four modules' controls, their
// section preset rows, the output meters and the gate's meters with its threshold slider. Message thread only.
#pragma once

#include "gui/ModuleFaces.h"
#include "gui/TsPanelEditor.h"
#include "gui/meters/TsGateMeters.h"
#include "gui/views/ViewScales.h"

class DenoiseView;
class PlProcessor;
class RestClickView;
class RestGateView;
class RestHumView;
class SecPresetText;
class TsPlsHorizAxisCtl;
class TsPlsVertAxisCtl;

/// The views reach the editor through one interface each (gui/ModuleEditors.h); the four share names with
/// different answers, so each is a small member of its own (gui/ModuleFaces.h).
class PlEditor : public TsPanelEditor, public TsImageTab::Listener
{
public:
    explicit PlEditor (PlProcessor&);
    ~PlEditor() override;

    void resized() override;
    void applyPreferences() override;

    void tabChanged (TsImageTab*) override;

    /// 0 hum, 1 click, 2 noise, 3 gate; clamped, and stored as the preference.
    void selectView (int view);
    int getCurrentView() const { return viewTab.getTab(); }
    void updateDisplayGrid();
    void updateVertLabels();
    void updateHorizLabels();

    int getGridIndex() const { return gridShown; }
    DenoiseView& getDenoiseView() { return *denoiseView; }
    RestHumView& getHumView() { return *humView; }
    RestClickView& getClickView() { return *clickView; }
    RestGateView& getGateView() { return *gateView; }
    TsMeterSlider& getThresholdSlider() { return gateMeters.getSlider(); }
    SecPresetText& getSectionText (int i) { return *sectionTexts[i]; }
    TsImageButton& getSectionStep (int i) { return *sectionSteps[i]; }

    DenoiseEditor& denoiseFace() { return faces.denoise; }
    RestHumEditor& humFace() { return faces.hum; }
    RestClickEditor& clickFace() { return faces.click; }
    RestGateEditor& gateFace() { return faces.gate; }
    PlProcessor& getSuite() { return suite; }

private:
    /// The suite's faces: the whole table, the suite's preferences.
    struct Faces
    {
        Faces (PlEditor&, const PlProcessor&);

        DenoiseFace<PlProcessor> denoise;
        HumFace<PlProcessor> hum;
        ClickFace<PlProcessor> click;
        GateFace<PlProcessor> gate;
    };

    void paramChangedHook (int, float) override;
    void buttonRowClicked (int) override;
    bool otherButtonClicked (juce::Button*) override;
    void pollExtraMeters() override;
    void afterPoll() override;
    void dispModeChanged() override;
    void pageChanged() override;

    PlProcessor& suite;
    Faces faces;
    std::unique_ptr<RestHumView> humView;
    std::unique_ptr<RestClickView> clickView;
    std::unique_ptr<DenoiseView> denoiseView;
    std::unique_ptr<RestGateView> gateView;

    TsImageTab viewTab;
    std::unique_ptr<TsPlsVertAxisCtl> vertAxis;
    std::unique_ptr<TsPlsHorizAxisCtl> horizAxis;

    TsGateMeters gateMeters;

    std::unique_ptr<SecPresetText> sectionTexts[4];
    std::unique_ptr<TsImageButton> sectionSteps[4];

    juce::Image grids[ViewScales::NumGrids];
    int gridShown = -1;
};
