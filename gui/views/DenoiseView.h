// The noise reduction's display and curve editor: the input, output and noise-floor spectra on a log frequency
// axis (20 Hz to 20 kHz) and, on its editing pages, the per-band curves as points to drag: the 31-point floor of
// each channel and the four 11-point scale curves. A drag is one undoable edit. Message thread only.
#pragma once

#include "gui/ModuleEditors.h"
#include "gui/display/TsAxis.h"
#include "gui/look/TsImageStrip.h"
#include "gui/views/SpectrumBuffers.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <vector>

class DenoiseView : public juce::Component, public juce::Timer
{
public:
    enum Page
    {
        Spectra,
        Floor,
        Amount,
        Threshold,
        Attack,
        Release
    };

    enum Lane
    {
        Whole,
        Upper,
        Lower
    };

    explicit DenoiseView (DenoiseEditor&);
    ~DenoiseView() override;

    void setLane (int lane, juce::Rectangle<int>);
    juce::Rectangle<int> getLane (int lane) const { return lanes[lane]; }
    void updateVertAxis();
    void setPage (int);
    int getPage() const { return page; }
    int getNumPoints() const { return numPoints; }

    /// The first host index of the page's scale block.
    static int scaleBlockFirst (int scaleFirst, int page);

    /// Whether the parameter is one of the curves the page shows.
    bool isCurveParam (int hostIndex) const;

    /// Repaints when the parameter is on a shown curve.
    void parameterChanged (int hostIndex);

    const TsAxis& levelAxis (int lane) const { return levelAxes[lane]; }
    const TsAxis& frequencyAxis() const { return freqAxis; }
    bool isSpectrumFresh() const { return fresh; }
    const SpectrumBuffers& spectra() const { return buffers; }

    struct Hit
    {
        bool hit = false;
        int lane = 0, point = 0, channel = 0, first = 0, count = 0;
        bool floor = false;
    };

    Hit hitTest (juce::Point<int>) const;
    const Hit& getHover() const { return active; }
    bool isHovering() const { return hovering; }

    void mouseMove (const juce::MouseEvent&) override;
    void mouseEnter (const juce::MouseEvent&) override;
    void mouseExit (const juce::MouseEvent&) override;
    void mouseDown (const juce::MouseEvent&) override;
    void mouseDrag (const juce::MouseEvent&) override;
    void mouseUp (const juce::MouseEvent&) override;
    void paint (juce::Graphics&) override;
    void resized() override;
    void timerCallback() override;

private:
    enum Stream
    {
        Input,
        Output,
        NoiseFloor,
        NumStreams
    };

    void checkFormat();
    void hover (juce::Point<int>);
    void dragTo (juce::Point<int>);
    int pointAt (int x) const;
    void paintSpectra (juce::Graphics&, int channel, int lane);
    void paintCurve (juce::Graphics&, int lane, int first, int count, bool floor, int channel);
    float yOf (int lane, float dB) const;
    int floorFirst (int channel) const { return editor.getFloorParamIndex() + 31 * channel; }
    int pageScaleFirst() const { return scaleBlockFirst (editor.getScaleParamIndex(), page); }

    DenoiseEditor& editor;
    TsProcessor* processor;
    int page = Spectra;
    int numPoints = 0;
    juce::Rectangle<int> lanes[3];
    TsAxis freqAxis;
    TsAxis levelAxes[3], scaleAxes[3];
    TsImageStrip floorHandle, scaleHandle;
    SpectrumBuffers buffers;
    std::vector<float> pixelY[NumStreams]; // one lane's y of each display point, reused by every paint
    bool fresh = false;
    double freshStamp = 0.0;
    bool dragging = false, hovering = false, editOpen = false;
    Hit active;
};
