// What every editor of the family does, driven by its layout tables: knobs with entry fields, switches, choice
// fields with select buttons, the output meters with peak readouts, the menu bar and the preset model, the poll
// that brings the controls in line with the parameters, the output-gain knob that follows the monitor switches,
// noise learning and the noise view's curve pages. A product's editor gives its tables and adds what only it has.
// Message thread only.
#pragma once

#include "framework/presets/TsPluginPresetMgr.h"
#include "gui/PanelTables.h"
#include "gui/TsEditor.h"
#include "gui/TsPluginMenuBar.h"
#include "gui/layout/PanelLayout.h"
#include "gui/look/TsImageStrip.h"
#include "gui/look/TsLookAndFeel.h"
#include "gui/meters/TsMeterBar.h"
#include "gui/meters/TsMeterVal.h"
#include "gui/widgets/TsEditText.h"
#include "gui/widgets/TsImageButton.h"
#include "gui/widgets/TsImageTab.h"
#include "gui/widgets/TsSlider.h"
#include "gui/widgets/TsStaticTextPopupCtl.h"

#include <memory>
#include <vector>

class DenoiseView;

class TsPanelEditor : public TsEditor,
                      public juce::Slider::Listener,
                      public juce::Button::Listener,
                      public juce::ChangeListener,
                      protected juce::Timer
{
public:
    /// The module sections come in order after the whole plug-in's, which the editor makes itself.
    TsPanelEditor (TsProcessor&, const PanelTables&, std::vector<std::unique_ptr<TsPresetMgr>> moduleSections);
    ~TsPanelEditor() override;

    void resized() override;

    void setKnobDragMode (int mode) override;
    void setMeterUpdateMsec (int msec) override;
    void resetPeaks (int id) override;

    /// Brings everything that shows the parameter in line with its value.
    void parameterChanged (int hostIndex);

    /// The poll: every parameter that differs from what was last shown, then the meters and the learn check.
    void timerCallback() override;

    void sliderValueChanged (juce::Slider*) override;
    void sliderDragStarted (juce::Slider*) override;
    void sliderDragEnded (juce::Slider*) override;
    void buttonClicked (juce::Button*) override;
    void changeListenerCallback (juce::ChangeBroadcaster*) override;

    /// The noise view's page: 0 spectra, 1 floor, 2 amount, 3 threshold, 4 attack, 5 release.
    void selectDenoisePage (int buttonRow);
    void resetDenoiseCurves();

    /// The noise display mode as stored, after the rule for the channel count.
    int getDispMode() const;

    /// After the processor has re-created its effect: the display-mode choice follows the channel count.
    void effectChanged();

    // For tests and the skin check
    TsImageKnob* getKnob (int row) const { return knobs[row]; }
    TsEditText* getEntry (int row) const { return entries[row]; }
    TsImageButton* getButton (int row) const { return buttons[row]; }
    TsImageButton* getStepButton (int row) const { return stepButtons[row]; }
    TsStaticTextPopupCtl* getChoice (int row) const { return choiceFields[row]; }
    TsPluginMenuBar& getMenuBar() { return *menuBar; }
    TsPluginPresetMgr& getPresetMgr() { return *presetMgr; }
    TsPresetMgr& getSection (int i)
    {
        return i == 0 ? *mainSection : *moduleSections[static_cast<std::size_t> (i - 1)];
    }
    TsPeakText& getPeakText (int ch) { return *peakTexts[ch]; }
    TsMeterBar& getMeterBar (int ch) { return *meterBars[ch]; }
    TsValidMeterVal& getLevelValue (int ch) { return *levels[ch]; }
    int getNumSections() const { return 1 + static_cast<int> (moduleSections.size()); }
    int getNumImages() const { return images.size(); }
    const TsImageStrip& getImage (int row) const { return image (row); }
    TsImageStripComponent& getVertLabels() { return vertLabels; }
    TsImageStripComponent& getHorizLabels() { return horizLabels; }
    int getVertLabelFrame() const { return vertLabels.getFrame(); }
    int getHorizLabelFrame() const { return horizLabels.getFrame(); }

protected:
    /// The rest of construction, once the derived editor has added its own parts.
    void finishConstruction();

    // What a derived editor adds to the shared behaviour
    virtual void paramChangedHook (int, float) {}
    virtual void buttonRowClicked (int) {}
    virtual bool otherButtonClicked (juce::Button*) { return false; }
    virtual void pollExtraMeters() {}
    virtual void afterPoll() {}
    virtual void dispModeChanged() {}
    virtual void pageChanged() {}

    /// The display's axis labels on the skin's label strips, added here in the derived editor's order, so that
    /// what it adds later (the axis menus' click areas) lies over them.
    void addAxisLabels();

    /// A label strip's frame; one already shown is not drawn again.
    void showVertLabel (int frame);
    void showHorizLabel (int frame);

    void addViewTimer (juce::Timer* t) { viewTimers.push_back (t); }
    void setDenoiseView (DenoiseView* v) { denoiseView = v; }
    bool hasEffect() const;
    int numInputChannels() const;
    const TsImageStrip& image (int row) const { return *images[row]; }
    juce::File skin (const char* name) const { return skinFile (name); }

    const PanelTables& tables;

    TsImageStrip dialStrip, stepStrip;
    juce::OwnedArray<TsImageStrip> images;
    TsImageFont blueFont, blueNegFont, redFont;

    std::unique_ptr<TsPresetMgr> mainSection;
    std::vector<std::unique_ptr<TsPresetMgr>> moduleSections;
    std::unique_ptr<TsPluginPresetMgr> presetMgr;
    std::unique_ptr<TsPluginMenuBar> menuBar;

    TsLookAndFeel lookAndFeel;
    juce::OwnedArray<TsImageKnob> knobs;
    juce::OwnedArray<TsEditText> entries;
    juce::OwnedArray<TsImageButton> buttons;
    juce::OwnedArray<TsImageButton> stepButtons;
    juce::OwnedArray<TsStaticTextPopupCtl> choiceFields;

    std::unique_ptr<TsValidMeterVal> levels[2];
    std::unique_ptr<TsPeakIndMeterVal> peakValues[2];
    std::unique_ptr<TsMeterBar> meterBars[2];
    std::unique_ptr<TsPeakText> peakTexts[2];
    std::unique_ptr<TsPeakResetCtl> peakReset;

    TsBackgroundImageComponent background;
    juce::ImageComponent grid;
    TsImageStripComponent vertLabels, horizLabels;

    std::vector<float> paramCache;
    int denoisePage = 0;

private:
    void bindGainKnob();
    void enableDispModes();
    void checkLearnComplete();
    void pollOutputMeters();

    DenoiseView* denoiseView = nullptr;
    int channelsShown = 0;
    std::vector<juce::Timer*> viewTimers;
};
