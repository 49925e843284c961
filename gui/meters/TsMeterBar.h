// The level display: bars cut from a lit-bar skin image, the numeric peak readouts beside them and the click area
// that resets the readouts. The editor's poll fills the holders; these read them when they paint.
// Message thread only.
#pragma once

#include "gui/display/TsAxis.h"
#include "gui/widgets/TsStaticText.h"

class TsEditor;
class TsMeterVal;

/// One meter style.
struct TsMeterSkin
{
    const char* imageFile;
    bool horizontal;
    bool fromTop; // lit from the level to the far end
    bool peakMarker;
    const CurvePoint* curve;
    int curveCount;
};

class TsMeterBar : public juce::Component
{
public:
    TsMeterBar (const TsMeterSkin&, TsMeterVal& level, TsMeterVal* peak);

    void setImage (juce::Image i) { image = std::move (i); }

    /// The lit span in pixels along the bar, from its near end: [start, end).
    juce::Range<int> litSpan() const;
    int peakMarkerPixel() const;

    void paint (juce::Graphics&) override;

private:
    void drawSpan (juce::Graphics&, int start, int end) const;
    int length() const { return skin.horizontal ? getWidth() : getHeight(); }

    TsMeterSkin skin;
    TsValueCurve curve;
    juce::Image image;
    TsMeterVal& level;
    TsMeterVal* peak;
};

class TsPeakText : public TsStaticText
{
public:
    TsPeakText (const TsImageFont& normal, const TsImageFont& over);

    /// Only a new peak counts.
    void updatePeak (float level);
    virtual void resetPeak();
    float getPeak() const { return peak; }

    void setBlankOnReset (bool on) { blankOnReset = on; }
    void setLowerIsPeak (bool on) { lowerIsPeak = on; }
    void setBlankUnlessOver (bool on) { blankUnlessOver = on; }

    static juce::String formatPeak (float level);

    void mouseDown (const juce::MouseEvent&) override { resetPeak(); }

private:
    const TsImageFont& normalFont;
    const TsImageFont& overFont;
    bool blankOnReset = false, lowerIsPeak = false, blankUnlessOver = false;
    float peak = -96.0f;
};

class TsPeakResetCtl : public juce::Component
{
public:
    TsPeakResetCtl (TsEditor&, int argument);
    void setShowArea (bool on) { showArea = on; }
    void mouseDown (const juce::MouseEvent&) override;
    void paint (juce::Graphics&) override;

private:
    TsEditor& owner;
    int argument;
    bool showArea = false;
};
