// The hum and buzz display: the hum analyser's live spectrum on a log frequency axis (20 Hz to 20 kHz) and over
// it the module's transfer curve, the notches on the hum harmonics and the two band limits, whose handles drag the
// band-limit frequencies. Message thread only.
#pragma once

#include "dsp/toolbox/FreqResp.h"
#include "gui/ModuleEditors.h"
#include "gui/display/TsAxis.h"
#include "gui/look/TsImageStrip.h"
#include "gui/views/SpectrumBuffers.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <vector>

class RestHumView : public juce::Component, public juce::Timer
{
public:
    explicit RestHumView (RestHumEditor&);
    ~RestHumView() override;

    /// Allocates everything the plot needs; the owner calls it from its resized.
    void setDisplayArea (juce::Rectangle<int>);
    juce::Rectangle<int> getDisplayArea() const { return plot; }
    void markForRecomputation();
    bool needsRecomputation() const { return recompute; }

    /// Whether the hum block's parameter `moduleIndex` (0 = the module's switch, as in the hum product's host
    /// indices) changes the transfer curve.
    static bool isTransferParam (int moduleIndex);

    /// The transfer curve in dB, one value per pixel column; computed when marked.
    const std::vector<float>& transferCurve();

    struct Handle
    {
        bool visible;
        int x, y; // plot coordinates
    };

    /// 0 the high-pass edge, 1 the low-pass edge.
    Handle handle (int which) const;
    bool isSpectrumFresh() const { return fresh; }

    void mouseDown (const juce::MouseEvent&) override;
    void mouseDrag (const juce::MouseEvent&) override;
    void mouseUp (const juce::MouseEvent&) override;
    void paint (juce::Graphics&) override;
    void resized() override {}
    void timerCallback() override;

private:
    void checkFormat();
    void computeTransfer();
    void buildTransfer (float rate);
    int freqParam (int which) const { return editor.getBandFreqParamIndex (which == 1); }
    int enableParam (int which) const { return editor.getBandEnableParamIndex (which == 1); }

    RestHumEditor& editor;
    TsProcessor* processor;
    juce::Rectangle<int> plot;
    TsAxis transferAxis, spectrumAxis, freqAxis;
    SpectrumBuffers buffers;
    bool fresh = false;
    double freshStamp = 0.0;

    float transferRate = 0.0f;
    Buffer<FreqRespPoint> points;
    std::vector<float> gains;
    bool ready = false, recompute = true;

    TsImageStrip handleStrips[2];
    bool dragging = false;
    int dragged = 0;
    int offsetX = 0;
};
