/*
 * Draws the denoiser's input, output and noise floor spectra and, on top, a floor or scale curve
 * whose points the mouse can drag. A timer reads new spectra into the buffers and asks for a
 * repaint; paint turns their levels into pixels of one or two lanes. The curves have no copy here:
 * each paint reads the parameters from the processor, and a drag writes them back and repaints. A
 * press opens a parameter edit that the release closes, or the destructor if the view goes first.
 */
#include "gui/views/DenoiseView.h"

#include "dsp/Param.h"
#include "framework/TsParameter.h"
#include "framework/TsProcessor.h"
#include "gui/look/TsImageStrip.h"
#include "gui/views/ViewScales.h"

namespace
{
const juce::Colour inputColour (0, 255, 0), outputColour (255, 0, 0), floorLineColour (255, 255, 0);
const juce::Colour floorCurveColour (255, 255, 0), scaleCurveColour (0, 120, 255);
const juce::Colour reductionFill (255, 165, 0), outputFill (255, 0, 0);
constexpr float fillOpacity = 0.5f, spectrumWidth = 2.0f, curveWidth = 1.5f;
constexpr double staleSeconds = 0.5;

int clampedMeterMsec (DenoiseEditor& e)
{
    TsProcessor* p = e.getProcessor();
    // Without a processor the period is 50 ms. The limits keep any preference between 50 and 2
    // updates a second.
    return juce::jlimit (20, 500, p != nullptr ? p->getIntPref ("MeterUpdateMsec", 50) : 50);
}
} // namespace

DenoiseView::DenoiseView (DenoiseEditor& e)
    : editor (e), processor (e.getProcessor()), floorHandle (skinFile ("Tessoric_displayhandle_small_03yellow.png"), 2),
      scaleHandle (skinFile ("Tessoric_displayhandle_small_07blue.png"), 2)
{
    startTimer (clampedMeterMsec (e));
}

DenoiseView::~DenoiseView()
{
    stopTimer();
    // A view destroyed in mid-drag gets no mouseUp, so the edit it opened has to be closed here.
    if (editOpen && processor != nullptr)
        processor->endParamEdit();
}

void DenoiseView::setLane (int lane, juce::Rectangle<int> r)
{
    lanes[lane] = r;
}

// Axes and buffers take their sizes from the lanes, so setLane has to be called for the lanes
// before this runs.
void DenoiseView::resized()
{
    updateVertAxis();
    freqAxis.set (20.0f, 20000.0f, true, lanes[Whole].getWidth());
    buffers.clear();
    checkFormat();
}

void DenoiseView::updateVertAxis()
{
    const int r = editor.getAxisRange();
    // The setting picks how far down the level axis reaches: 2 gives -120 to 0 dB, and a value
    // outside 1 to 3 gives -40 to 0. The scale axes stay at 0 to 2 whatever the setting.
    const float range = r == 1 ? 80.0f : r == 2 ? 120.0f : r == 3 ? 160.0f : 40.0f;
    for (int l = 0; l < 3; ++l)
    {
        levelAxes[l].set (-range, 0.0f, false, lanes[l].getHeight());
        scaleAxes[l].set (0.0f, 2.0f, false, lanes[l].getHeight());
    }
    repaint();
}

void DenoiseView::setPage (int p)
{
    page = p;
    numPoints = p == Spectra ? 0 : p == Floor ? numFloorBands : numScalePoints;
    repaint();
}

// The scale parameters lie in four consecutive blocks of numScalePoints, and a page that is not
// Amount, Attack or Release maps to the first. If a block had 5 points and scaleFirst were 40,
// Attack would start at 40 + 5 * 2 = 50.
int DenoiseView::scaleBlockFirst (int scaleFirst, int p)
{
    const int block = p == Amount ? 1 : p == Attack ? 2 : p == Release ? 3 : 0;
    return scaleFirst + numScalePoints * block;
}

bool DenoiseView::isCurveParam (int i) const
{
    if (page == Floor)
        return i >= editor.getFloorParamIndex() && i < editor.getFloorParamIndex() + numFloorValues;
    // All four blocks count, so a change in a block that is not on show repaints too. The test
    // relies on Amount and the page values above it being scale pages.
    if (page >= Amount)
        return i >= editor.getScaleParamIndex() && i < editor.getScaleParamIndex() + 4 * numScalePoints;
    return false;
}

void DenoiseView::parameterChanged (int i)
{
    if (isCurveParam (i))
        repaint();
}

// Rebuilds the buffers when the stream format, the sample rate or the lane width no longer
// matches. With no processor, info stays as constructed, and the size test below must return
// before the processor is used.
void DenoiseView::checkFormat()
{
    SpectDataInfo info;
    if (processor != nullptr)
        editor.readDisplayInfo (info);
    if (info.fftSize <= 0 || info.channels <= 0)
    {
        if (buffers.isReady())
            buffers.clear();
        return;
    }
    const float rate = processor->getSampleRate();
    const int points = lanes[Whole].getWidth();
    if (!buffers.matches (info, rate, points))
    {
        buffers.build (info, rate, points, NumStreams);
        // The pixel arrays must have as many entries as the buffers have points, because
        // paintSpectra indexes both with one counter.
        for (auto& y : pixelY)
            y.assign (static_cast<std::size_t> (juce::jmax (0, points)), 0.0f);
        // The new buffers have received no spectrum yet, so paint must skip them until the timer
        // reads one.
        fresh = false;
    }
}

void DenoiseView::timerCallback()
{
    checkFormat();
    bool arrived = false;
    if (buffers.isReady())
    {
        const int ch = buffers.channels(), bins = buffers.bins();
        // All three streams are read on each tick, whether or not the others delivered. One
        // arrival is enough to renew the common time stamp, and only the streams that delivered
        // are mapped again.
        const bool got[NumStreams] = { editor.readFirstSpectrum (buffers.binPointers (Input), ch, bins),
                                       editor.readSecondSpectrum (buffers.binPointers (Output), ch, bins),
                                       editor.readThirdSpectrum (buffers.binPointers (NoiseFloor), ch, bins) };
        for (int s = 0; s < NumStreams; ++s)
            if (got[s])
            {
                buffers.map (s);
                arrived = true;
            }
    }
    if (arrived)
    {
        freshStamp = nowSeconds();
        fresh = true;
        repaint();
    }
    else if (fresh && nowSeconds() - freshStamp > staleSeconds)
    {
        // Clearing the flag makes this a single repaint, which removes the old spectra after half
        // a second without data.
        fresh = false;
        repaint();
    }
}

// A normalised 1 is the top of the lane: with the lane at y 100, height 200 and a normalised value
// of 0.75, the result is 300 - 150 = 150.
float DenoiseView::yOf (int lane, float dB) const
{
    const auto& r = lanes[lane];
    return static_cast<float> (r.getY() + r.getHeight()) -
           static_cast<float> (r.getHeight()) * levelAxes[lane].valueToNorm (dB);
}

void DenoiseView::paintSpectra (juce::Graphics& g, int channel, int lane)
{
    if (channel >= buffers.channels())
        return;
    const auto& r = lanes[lane];
    const int n = buffers.points();
    // The end of each line is extrapolated from the last two points, so fewer than two cannot be
    // drawn.
    if (n < 2)
        return;
    juce::Graphics::ScopedSaveState save (g);
    g.reduceClipRegion (r);
    const float x0 = static_cast<float> (r.getX()), bottom = static_cast<float> (r.getBottom());

    // Scratch space shared by all calls: each call overwrites it for its own channel and lane, so
    // nothing may be kept in it between calls.
    auto& y = pixelY;
    for (int s = 0; s < NumStreams; ++s)
    {
        const float* dB = buffers.display (s, channel);
        for (int i = 0; i < n; ++i)
            y[s][static_cast<std::size_t> (i)] = yOf (lane, dB[i]);
    }

    if (editor.getFillSpect())
    {
        juce::Path under;
        under.startNewSubPath (x0, bottom);
        for (int i = 0; i < n; ++i)
            under.lineTo (x0 + static_cast<float> (i), y[Output][static_cast<std::size_t> (i)]);
        under.lineTo (x0 + static_cast<float> (r.getWidth()), bottom);
        under.closeSubPath();
        g.setColour (outputFill.withAlpha (fillOpacity));
        g.fillPath (under);

        juce::Path reduction;
        reduction.startNewSubPath (x0, y[Input][0]);
        for (int i = 1; i < n; ++i)
            reduction.lineTo (x0 + static_cast<float> (i), y[Input][static_cast<std::size_t> (i)]);
        // The outline returns along the lower of the two curves on screen, so only places where
        // the output is below the input are filled. Input at y 40 and output at 90 fill 40 to 90;
        // output at 30 gives max(40, 30) = 40, which retraces the input and encloses nothing.
        for (int i = n; --i >= 0;)
        {
            const auto k = static_cast<std::size_t> (i);
            reduction.lineTo (x0 + static_cast<float> (i), juce::jmax (y[Input][k], y[Output][k]));
        }
        reduction.closeSubPath();
        g.setColour (reductionFill.withAlpha (fillOpacity));
        g.fillPath (reduction);
    }

    const juce::Colour colours[NumStreams] = { inputColour, outputColour, floorLineColour };
    for (int s = 0; s < NumStreams; ++s)
    {
        // On this page the editable floor curve is drawn instead, in the same yellow.
        if (s == NoiseFloor && page == Floor)
            continue;
        const auto& ys = y[s];
        juce::Path line;
        line.startNewSubPath (x0, ys[0]);
        // The last real point is replaced by one a pixel further on, continuing the slope so that
        // the line reaches the lane's right edge. Final values of 50 and 53 end at 2 * 53 - 50 =
        // 56, and the segment still passes through 53.
        for (int i = 1; i <= n - 2; ++i)
            line.lineTo (x0 + static_cast<float> (i), ys[static_cast<std::size_t> (i)]);
        line.lineTo (x0 + static_cast<float> (n),
                     2.0f * ys[static_cast<std::size_t> (n - 1)] - ys[static_cast<std::size_t> (n - 2)]);
        g.setColour (colours[s]);
        g.strokePath (line, juce::PathStrokeType (spectrumWidth));
    }
}

// Draws `count` consecutive parameters from `first`, evenly spaced with the first on the left edge
// and the last on the right: 5 points over 400 pixels are 100 apart. A count below 2 would make
// the divisor count - 1 zero or negative.
void DenoiseView::paintCurve (juce::Graphics& g, int lane, int first, int count, bool floor, int channel)
{
    if (processor == nullptr || count < 2)
        return;
    const auto& r = lanes[lane];
    const TsAxis& axis = floor ? levelAxes[lane] : scaleAxes[lane];
    juce::Graphics::ScopedSaveState save (g);
    g.reduceClipRegion (r);

    juce::Path path;
    const float step = static_cast<float> (r.getWidth()) / static_cast<float> (count - 1);
    for (int i = 0; i < count; ++i)
    {
        const float v = processor->getParamPlain (first + i);
        const float x = static_cast<float> (r.getX()) + static_cast<float> (i) * step;
        const float y =
            (1.0f - axis.valueToNorm (v)) * static_cast<float> (r.getHeight()) + static_cast<float> (r.getY());
        if (i == 0)
            path.startNewSubPath (x, y);
        else
            path.lineTo (x, y);
    }
    g.setColour (floor ? floorCurveColour : scaleCurveColour);
    g.strokePath (path, juce::PathStrokeType (curveWidth));

    const TsImageStrip& handle = floor ? floorHandle : scaleHandle;
    // A second pass, so that the handles lie over the finished line.
    for (int i = 0; i < count; ++i)
    {
        const float v = processor->getParamPlain (first + i);
        const int x = r.getX() + roundHalfAway (static_cast<double> (i) * r.getWidth() / (count - 1));
        const int y = r.getY() + r.getHeight() - axis.valueToPixel (v);
        // Floor points belong to one channel, so the channel has to match as well. The scale curve
        // shows the same parameters in both lanes, and its hot point lights up in both.
        const bool hot = hovering && active.point == i && (!floor || active.channel == channel);
        handle.drawFrameCentred (g, hot ? 1 : 0, { x, y });
    }
}

void DenoiseView::paint (juce::Graphics& g)
{
    const int m = editor.getDispMode();
    // Only the spectra depend on fresh data and an active module; the curves below are drawn
    // without either. Modes 0 and 1 show channel 0, mode 2 shows channel 1, and the stereo mode
    // puts one channel in each lane.
    if (buffers.isReady() && fresh && editor.isModuleActive() && m >= 0)
    {
        if (m == 0 || m == 1)
            paintSpectra (g, 0, Whole);
        else if (m == 2)
            paintSpectra (g, 1, Whole);
        else if (m == ViewScales::noiseStereoDisplay)
        {
            paintSpectra (g, 0, Upper);
            paintSpectra (g, 1, Lower);
        }
    }
    if (page == Floor)
    {
        if (m == 0 || m == 1)
            paintCurve (g, Whole, floorFirst (0), numFloorBands, true, 0);
        else if (m == 2)
            paintCurve (g, Whole, floorFirst (1), numFloorBands, true, 1);
        else if (m == ViewScales::noiseStereoDisplay)
        {
            paintCurve (g, Upper, floorFirst (0), numFloorBands, true, 0);
            paintCurve (g, Lower, floorFirst (1), numFloorBands, true, 1);
        }
    }
    else if (page >= Amount)
    {
        if (m >= 0 && m <= 2)
            paintCurve (g, Whole, pageScaleFirst(), numScalePoints, false, 0);
        else if (m == ViewScales::noiseStereoDisplay)
        {
            paintCurve (g, Upper, pageScaleFirst(), numScalePoints, false, 0);
            paintCurve (g, Lower, pageScaleFirst(), numScalePoints, false, 0);
        }
    }
}

// Takes the nearest point of the active curve; an x beyond the lane gives the first or last point.
// With 5 points over 400 pixels, an offset of 160 gives 160 / 400 * 4 = 1.6, which is point 2.
int DenoiseView::pointAt (int x) const
{
    const auto& r = lanes[active.lane];
    if (r.getWidth() <= 0)
        return 0;
    const double t = static_cast<double> (x - r.getX()) / r.getWidth() * (active.count - 1);
    return juce::jlimit (0, active.count - 1, roundHalfAway (t));
}

// The whole lane is sensitive: the nearest point horizontally is hit, however far the pointer is
// from the curve vertically. An empty lane contains no position, so the width divided by below is
// not zero.
DenoiseView::Hit DenoiseView::hitTest (juce::Point<int> p) const
{
    Hit h;
    if (page == Spectra)
        return h;
    const int m = editor.getDispMode();
    const bool floor = page == Floor;
    int lane = Whole, channel = m == 2 ? 1 : 0;
    if (m == ViewScales::noiseStereoDisplay)
    {
        if (lanes[Upper].contains (p))
            lane = Upper, channel = 0;
        else if (lanes[Lower].contains (p))
            lane = Lower, channel = 1;
        else
            return h;
    }
    else if (!lanes[Whole].contains (p))
        return h;

    h.hit = true;
    h.lane = lane;
    h.floor = floor;
    h.channel = floor ? channel : 0;
    h.count = floor ? numFloorBands : numScalePoints;
    h.first = floor ? floorFirst (channel) : pageScaleFirst();
    const auto& r = lanes[lane];
    const double t = static_cast<double> (p.x - r.getX()) / r.getWidth() * (h.count - 1);
    h.point = juce::jlimit (0, h.count - 1, roundHalfAway (t));
    return h;
}

void DenoiseView::hover (juce::Point<int> p)
{
    const Hit h = hitTest (p);
    if (h.hit != hovering || h.point != active.point || h.channel != active.channel)
    {
        hovering = h.hit;
        // A miss leaves the old target in place; `hovering` alone then turns the highlight off.
        if (h.hit)
            active = h;
        repaint();
    }
}

void DenoiseView::mouseMove (const juce::MouseEvent& e)
{
    hover (e.getPosition());
}

void DenoiseView::mouseEnter (const juce::MouseEvent& e)
{
    hover (e.getPosition());
}

void DenoiseView::mouseExit (const juce::MouseEvent&)
{
    hovering = false;
    repaint();
}

void DenoiseView::mouseDown (const juce::MouseEvent& e)
{
    const Hit h = hitTest (e.getPosition());
    if (!h.hit || processor == nullptr)
        return;
    active = h;
    dragging = hovering = true;
    // The edit must be open before dragTo writes the first value. The press itself already moves
    // the point to the pointer.
    processor->beginParamEdit();
    editOpen = true;
    dragTo (e.getPosition());
}

// The lane and curve stay those of the press, but the point is chosen again at each move, so a
// sideways drag draws across the curve. Points skipped by a fast move keep their values.
void DenoiseView::dragTo (juce::Point<int> p)
{
    const auto& r = lanes[active.lane];
    active.point = pointAt (p.x);
    const TsAxis& axis = active.floor ? levelAxes[active.lane] : scaleAxes[active.lane];
    // The axis counts pixels up from the lane's bottom: with the lane at y 100 and height 200, a
    // pointer at 150 passes 150.
    float v = axis.pixelToValue (static_cast<float> (r.getY() + r.getHeight() - p.y));
    const int index = active.first + active.point;
    // The pointer can leave the lane during a drag, so the value is held to the parameter's own
    // range.
    if (TsParameter* param = processor->getHostParam (index))
        v = juce::jlimit (param->getMinimum(), param->getMaximum(), v);
    processor->setParamPlainEdited (index, v);
    repaint();
}

void DenoiseView::mouseDrag (const juce::MouseEvent& e)
{
    if (dragging)
        dragTo (e.getPosition());
}

void DenoiseView::mouseUp (const juce::MouseEvent& e)
{
    dragging = false;
    if (processor != nullptr)
        processor->endParamEdit();
    editOpen = false;
    // Tests the release position again, because the drag may have ended outside the lane or over
    // another point.
    hover (e.getPosition());
}
