/*
 * Shows a level as the lit part of a skin image and, separately, a peak level as text. At each
 * paint a bar turns its holder's value into a pixel span through the skin's curve and copies that
 * part of the image; the text keeps its own peak until it is reset.
 */
#include "gui/meters/TsMeterBar.h"

#include "gui/TsEditor.h"
#include "gui/look/TsImageStrip.h"
#include "gui/meters/TsMeterVal.h"
#include "platform/NumberText.h"

TsMeterBar::TsMeterBar (const TsMeterSkin& s, TsMeterVal& l, TsMeterVal* p)
    : skin (s), curve (s.curve, s.curveCount), level (l), peak (p)
{
    image = juce::ImageFileFormat::loadFrom (skinFile (skin.imageFile));
    setInterceptsMouseClicks (false, false);
}

// At 200 pixels and a curve result of 0.75 the split is at 150: [0, 150) is lit, or [150, 200)
// with fromTop.
juce::Range<int> TsMeterBar::litSpan() const
{
    const int size = length();
    const int p = roundHalfAway (static_cast<double> (curve.lookup (level.get())) * size);
    return skin.fromTop ? juce::Range<int> (p, size) : juce::Range<int> (0, p);
}

int TsMeterBar::peakMarkerPixel() const
{
    const float q = curve.lookup (peak->get());
    return static_cast<int> (q * static_cast<float> (length())) - (skin.fromTop ? 0 : 1);
}

void TsMeterBar::drawSpan (juce::Graphics& g, int start, int end) const
{
    if (end <= start)
        return;
    if (skin.horizontal)
    {
        g.drawImage (image, start, 0, end - start, getHeight(), start, 0, end - start, image.getHeight());
        return;
    }
    // Spans count up from the bottom while y counts down, so both ends are flipped. With both
    // heights 200, [0, 150) copies rows 50 to 199 without vertical scaling.
    const int h = getHeight(), ih = image.getHeight();
    g.drawImage (image, 0, h - end, getWidth(), end - start, 0, ih - end, image.getWidth(), end - start);
}

void TsMeterBar::paint (juce::Graphics& g)
{
    if (image.isNull())
        return;
    const auto span = litSpan();
    drawSpan (g, span.getStart(), span.getEnd());
    if (skin.peakMarker && peak != nullptr)
    {
        const int m = peakMarkerPixel();
        drawSpan (g, m, m + 1);
    }
}

TsPeakText::TsPeakText (const TsImageFont& normal, const TsImageFont& over)
    : TsStaticText (normal), normalFont (normal), overFont (over)
{
    setJustification (Centre);
    centreVertically();
    // The virtual call runs this class's version here. A later setLowerIsPeak leaves the peak at
    // -96 until resetPeak runs again.
    resetPeak();
}

juce::String TsPeakText::formatPeak (float level)
{
    char text[32];
    if (std::abs (level) < 0.05f)
        return "0";
    // From 9.95 up, one decimal would print as 10.0, so whole numbers take over: 9.97 gives 10.
    TextFormat (text, sizeof text, std::abs (level) < 9.95f ? "%.1f" : "%.0f", static_cast<double> (level));
    return text;
}

void TsPeakText::updatePeak (float level)
{
    // The negated comparisons also reject NaN.
    if (lowerIsPeak ? !(level < peak) : !(level > peak))
        return;
    peak = level;
    // The over font then stays until resetPeak.
    if (level > 0.0f)
    {
        setFont (overFont);
        repaint();
    }
    setText (peak <= 0.0f && blankUnlessOver ? juce::String() : formatPeak (level));
}

void TsPeakText::resetPeak()
{
    peak = lowerIsPeak ? 0.0f : -96.0f;
    setText (blankOnReset ? juce::String() : lowerIsPeak ? "0" : "-96");
    setFont (normalFont);
    repaint();
}

TsPeakResetCtl::TsPeakResetCtl (TsEditor& e, int arg) : owner (e), argument (arg) {}

void TsPeakResetCtl::mouseDown (const juce::MouseEvent&)
{
    owner.resetPeaks (argument);
}

void TsPeakResetCtl::paint (juce::Graphics& g)
{
    if (showArea)
        g.fillAll (juce::Colour (0, 128, 0).withAlpha (0.6f));
}
