/*
 * Draws the backgrounds of the graph views and the strips of labels beside and below them. Grid
 * and labels are separate images that must line up on screen, so both place frequency and time
 * through a TsAxis with the same range and width, and level labels fall on the quarters where the
 * grid has its stronger lines. The label and tab functions return stacked frames, whose order is
 * the index a caller selects by. Rectangles come from DisplayGeometry, with the plot and lanes
 * measured from the view's corner.
 */
#include "Display.h"

#include "gui/display/TsAxis.h"

namespace Skin
{
namespace
{
// Shared by the grid lines and the frequency labels, which would drift apart if the two used
// different limits.
constexpr float fmin = 20.0f, fmax = 20000.0f;

/// A level or scale axis of one lane: `top` at the lane's top, `bottom` at its bottom.
struct LaneScale
{
    float top, bottom;
    bool signedTop; // +24 carries its sign
};

// One choice of vertical scale: a single lane uses the plot, two use the upper and lower lanes
// with the same scale in both.
struct VerticalFrame
{
    int lanes;
    LaneScale scale;
};

// The order the editors choose the frames in.
constexpr VerticalFrame verticalFrames[] = {
    { 1, { 0.0f, -24.0f, false } },  { 1, { 24.0f, -24.0f, true } },  { 1, { 0.0f, -40.0f, false } },
    { 1, { 0.0f, -48.0f, false } },  { 1, { 0.0f, -80.0f, false } },  { 1, { 0.0f, -96.0f, false } },
    { 1, { 0.0f, -120.0f, false } }, { 1, { 0.0f, -160.0f, false } }, { 2, { 0.0f, -40.0f, false } },
    { 2, { 0.0f, -80.0f, false } },  { 2, { 0.0f, -120.0f, false } }, { 2, { 0.0f, -160.0f, false } },
    { 1, { 2.0f, 0.0f, false } },    { 2, { 2.0f, 0.0f, false } },
};

// Four steps make five labels, at the lane's edges and quarters. drawLevelLines stresses every
// second of its eighths, so the two must change together.
constexpr float labelDivisions = 4.0f;

/// The channels' names between the lanes stay as dim as the grid, below any trace.
const juce::Colour laneName { 0xff5b646d };

/// The y of a value in a lane, as the views compute it.
float laneY (const Layout::Rect& lane, const LaneScale& s, float v)
{
    TsAxis axis;
    axis.set (s.bottom, s.top, false, lane.h);
    // The norm counts up from the bottom and y down from the top, hence the 1 - norm. For a lane
    // at y = 10 with h = 200, a norm of 0.75 gives 60.
    return static_cast<float> (lane.y) + static_cast<float> (lane.h) * (1.0f - axis.valueToNorm (v));
}

juce::String levelText (float v, const LaneScale& s)
{
    // A top of 2 occurs only in the factor frames of the table, so it serves as their mark. The
    // labels become 2, 1.5, 1, 0.5 and 0.
    if (s.top == 2.0f) // the scale curves' factor
        return juce::String (v, v == std::floor (v) ? 0 : 1);
    const int n = juce::roundToInt (v);
    // The sign goes to each positive label of such a frame, so the 24 to -24 scale reads +24, +12,
    // 0, -12, -24.
    return (n > 0 && s.signedTop ? "+" : "") + juce::String (n);
}

/// A number with no more decimals than it needs: -0.75, -1.5, -2.
juce::String trimmed (float v)
{
    auto text = juce::String (v, 2);
    // Strips "-1.50" to "-1.5" and "-2.00" to "-2". Once the point is gone the loop stops, so
    // "-10.00" ends as "-10" and keeps its zero.
    while (text.containsChar ('.') && (text.endsWithChar ('0') || text.endsWithChar ('.')))
        text = text.dropLastCharacters (1);
    return text == "-0" ? juce::String ("0") : text;
}

juce::Font labelFont()
{
    return font (fonts().medium, 7.8f, 0.02f);
}

void fillColumn (juce::Graphics& g, float x, const juce::Rectangle<float>& lane, juce::Colour c)
{
    g.setColour (c);
    // Rounding down puts the line on a whole editor pixel; at a fraction it would blur over two.
    g.fillRect (juce::Rectangle<float> (std::floor (x), lane.getY(), 1.0f, lane.getHeight()));
}

void fillRow (juce::Graphics& g, float y, const juce::Rectangle<float>& lane, juce::Colour c)
{
    g.setColour (c);
    g.fillRect (juce::Rectangle<float> (lane.getX(), std::floor (y), lane.getWidth(), 1.0f));
}

void drawFrequencyLines (juce::Graphics& g, const juce::Rectangle<float>& lane)
{
    TsAxis axis;
    axis.set (fmin, fmax, true, juce::roundToInt (lane.getWidth()));
    for (float decade = 10.0f; decade <= 10000.0f; decade *= 10.0f)
        for (int k = 1; k <= 9; ++k)
        {
            const float f = decade * static_cast<float> (k);
            // Drops 10 and the two limits, which lie on the lane's edges, and what is above 20000.
            // The first line drawn is 30 and the last 10000.
            if (f <= fmin || f >= fmax)
                continue;
            // Lines at 1, 2 and 5 times a decade are the ones that get labels. The decades are
            // brightest, 2 and 5 lie halfway, the rest are faint.
            const bool major = k == 1 || k == 2 || k == 5;
            fillColumn (g, lane.getX() + static_cast<float> (axis.valueToPixel (f)), lane,
                        k == 1  ? Colour::gridMajor
                        : major ? Colour::gridMajor.interpolatedWith (Colour::gridMinor, 0.5f)
                                : Colour::gridMinor);
        }
}

void drawTimeLines (juce::Graphics& g, const juce::Rectangle<float>& lane)
{
    TsAxis axis;
    // A span of one unit stands for any length of time: the labels for 1, 2 and 4 seconds divide
    // their span into the same quarters, so one grid serves all three.
    axis.set (-1.0f, 0.0f, false, juce::roundToInt (lane.getWidth()));
    for (int k = 1; k < 8; ++k)
        fillColumn (g, lane.getX() + static_cast<float> (axis.valueToPixel (-1.0f + static_cast<float> (k) / 8.0f)),
                    lane, k % 2 == 0 ? Colour::gridMajor : Colour::gridMinor);
}

void drawLevelLines (juce::Graphics& g, const juce::Rectangle<float>& lane)
{
    for (int k = 1; k < 8; ++k)
        fillRow (g, lane.getY() + lane.getHeight() * static_cast<float> (k) / 8.0f, lane,
                 k % 2 == 0 ? Colour::gridMajor : Colour::gridMinor);
}

void drawLane (juce::Graphics& g, const juce::Rectangle<float>& lane, bool frequency)
{
    g.setGradientFill (juce::ColourGradient (Colour::screen.brighter (0.12f), 0.0f, lane.getY(), Colour::screen, 0.0f,
                                             lane.getBottom(), false));
    // The fill is opaque and has to come before the lines.
    g.fillRect (lane);
    drawLevelLines (g, lane);
    if (frequency)
        drawFrequencyLines (g, lane);
    else
        drawTimeLines (g, lane);
}
} // namespace

// The image has the view's size, and the area outside the lanes keeps the near-black fill. A kind
// that isn't one of the two frequency kinds gets time lines.
juce::Image drawGrid (const DisplayGeometry& d, GridKind kind)
{
    Canvas canvas (d.view.w, d.view.h);
    auto& g = canvas.g;
    const bool frequency = kind == GridKind::Frequency || kind == GridKind::StereoFrequency;
    const bool stereo = kind == GridKind::StereoFrequency || kind == GridKind::StereoTime;

    g.setColour (juce::Colour (0xff050607));
    g.fillAll();
    if (stereo)
    {
        const auto upper = toFloat (d.upperLane), lower = toFloat (d.lowerLane);
        // Between the lanes: the channels' names.
        g.setColour (juce::Colour (0xff101418));
        // The strip's height is the distance between the lanes, so the upper lane must end above
        // the start of the lower one.
        g.fillRect (upper.getX(), upper.getBottom(), upper.getWidth(), lower.getY() - upper.getBottom());
        drawLane (g, upper, frequency);
        drawLane (g, lower, frequency);
        const auto gap =
            juce::Rectangle<float> (upper.getX() + 4.0f, upper.getBottom(), 60.0f, lower.getY() - upper.getBottom());
        // Each name takes the half of the gap next to its own lane: LEFT under the upper, RIGHT
        // above the lower.
        drawCaps (g, "LEFT", gap.withTrimmedBottom (gap.getHeight() / 2.0f), juce::Justification::centredLeft,
                  captionFont (6.0f), laneName);
        drawCaps (g, "RIGHT", gap.withTrimmedTop (gap.getHeight() / 2.0f), juce::Justification::centredLeft,
                  captionFont (6.0f), laneName);
    }
    else
        drawLane (g, toFloat (d.plot), frequency);
    return canvas.image;
}

juce::Image drawVerticalLabels (const DisplayGeometry& d)
{
    std::vector<juce::Image> frames;
    const int dy = d.view.y - d.vertLabels.y; // the view's top in the strip
    for (const auto& f : verticalFrames)
    {
        Canvas canvas (d.vertLabels.w, d.vertLabels.h);
        auto& g = canvas.g;
        const Layout::Rect lanes[2] = { f.lanes == 1 ? d.plot : d.upperLane, d.lowerLane };
        for (int l = 0; l < f.lanes; ++l)
        {
            Layout::Rect lane = lanes[l];
            // Moves the lane from the view's coordinates to the strip's. With the view at y = 40
            // and the strip at 34, dy is 6 and a lane at 10 is labelled from 16.
            lane.y += dy;
            for (int k = 0; k <= static_cast<int> (labelDivisions); ++k)
            {
                const float v = f.scale.top + (f.scale.bottom - f.scale.top) * static_cast<float> (k) / labelDivisions;
                // Rounded down like the rows of the grid, so that tick and line meet.
                const float y = std::floor (laneY (lane, f.scale, v));
                g.setColour (Colour::scale.withAlpha (0.8f));
                g.fillRect (static_cast<float> (d.vertLabels.w) - 2.5f, y, 2.5f, 1.0f);
                // The box is 9 high from y - 4, so its centre is the middle of the tick, and it
                // ends 1.5 short of the tick.
                drawCaps (g, levelText (v, f.scale),
                          juce::Rectangle<float> (0.0f, y - 4.0f, static_cast<float> (d.vertLabels.w) - 4.0f, 9.0f),
                          juce::Justification::centredRight, labelFont(), Colour::scale);
            }
        }
        frames.push_back (canvas.image);
    }
    return stackFrames (frames);
}

// Gives four frames: spans of 1, 2 and 4 seconds, then the frequency axis.
juce::Image drawHorizontalLabels (const DisplayGeometry& d)
{
    std::vector<juce::Image> frames;
    // The plot's left edge within the strip, where the axis pixels start.
    const float x0 = static_cast<float> (d.view.x - d.horizLabels.x + d.plot.x);
    const int width = d.plot.w;
    const auto height = static_cast<float> (d.horizLabels.h);

    auto label = [&] (juce::Graphics& g, float x, const juce::String& text, bool first, bool last)
    {
        g.setColour (Colour::scale.withAlpha (0.8f));
        g.fillRect (std::floor (x), height - 2.5f, 1.0f, 2.5f);
        const auto f = labelFont();
        const float w = f.getStringWidthFloat (text) + 2.0f;
        auto r = juce::Rectangle<float> (x - w / 2.0f, 0.0f, w, height - 2.5f);
        // Centred on their ticks, the outer labels would stick out past the plot, so the first is
        // moved to the right of its tick and the last to the left.
        if (first)
            r.setX (x + 1.0f);
        if (last)
            r.setX (x - w);
        drawCaps (g, text, r,
                  first  ? juce::Justification::centredLeft
                  : last ? juce::Justification::centredRight
                         : juce::Justification::centred,
                  f, Colour::scale);
    };

    for (float seconds : { 1.0f, 2.0f, 4.0f })
    {
        Canvas canvas (d.horizLabels.w, d.horizLabels.h);
        TsAxis axis;
        axis.set (-seconds, 0.0f, false, width);
        for (int k = 0; k <= 4; ++k)
        {
            // For 2 seconds this gives -2, -1.5, -1, -0.5 and 0. Only the first label carries the
            // unit.
            const float t = -seconds + seconds * static_cast<float> (k) / 4.0f;
            juce::String text = trimmed (t);
            if (k == 0)
                text << " s";
            label (canvas.g, x0 + static_cast<float> (axis.valueToPixel (t)), text, k == 0, k == 4);
        }
        frames.push_back (canvas.image);
    }

    Canvas canvas (d.horizLabels.w, d.horizLabels.h);
    TsAxis axis;
    axis.set (fmin, fmax, true, width);
    const float marks[] = { 20, 50, 100, 200, 500, 1000, 2000, 5000, 10000, 20000 };
    for (const float f : marks)
    {
        juce::String text =
            f >= 1000.0f ? juce::String (juce::roundToInt (f / 1000.0f)) + "k" : juce::String (juce::roundToInt (f));
        // Exact comparison works because the marks and limits are whole numbers that a float holds
        // exactly. The end labels carry the unit, so "20k" becomes "20 kHz".
        if (f == fmax)
            text = "20 kHz";
        if (f == fmin)
            text = "20 Hz";
        label (canvas.g, x0 + static_cast<float> (axis.valueToPixel (f)), text, f == fmin, f == fmax);
    }
    frames.push_back (canvas.image);
    return stackFrames (frames);
}

// Frame i shows name i as the current view, so the frames follow the order of the names. At least
// one name is needed, since stackFrames reads the first frame.
juce::Image drawViewTab (const DisplayGeometry& d, const juce::StringArray& names)
{
    std::vector<juce::Image> frames;
    const int n = names.size();
    for (int current = 0; current < n; ++current)
    {
        Canvas canvas (d.tab.w, d.tab.h);
        auto& g = canvas.g;
        const float w = static_cast<float> (d.tab.w) / static_cast<float> (n);
        const auto h = static_cast<float> (d.tab.h);
        g.setColour (juce::Colour (0xff0b0d10));
        // Starts 3 above the image, so the upper corners are cut off: the tab is square at the top
        // and rounded at the bottom.
        g.fillRoundedRectangle (0.0f, -3.0f, static_cast<float> (d.tab.w), h + 3.0f, 3.0f);
        for (int k = 0; k < n; ++k)
        {
            const auto r = juce::Rectangle<float> (w * static_cast<float> (k), 0.0f, w, h);
            if (k == current)
            {
                g.setColour (juce::Colour (0xff1d2126));
                g.fillRoundedRectangle (r.reduced (1.0f, 0.0f).withTrimmedBottom (1.0f), 2.0f);
                g.setColour (Colour::accent);
                // The underline covers the middle 40 % of the cell, from 0.3 to 0.7 of its width.
                g.fillRect (r.getX() + w * 0.3f, r.getBottom() - 2.0f, w * 0.4f, 1.0f);
            }
            else if (k > 0 && k != current + 1)
            {
                // A divider on the cell's left edge, left out at the strip's start and on both
                // sides of the current tab. With four names and the second current, only the
                // fourth gets one.
                g.setColour (juce::Colour (0xff1d2126));
                g.fillRect (r.getX(), 3.0f, 0.5f, h - 6.0f);
            }
            drawCaps (g, names[k], r.withTrimmedBottom (1.0f), juce::Justification::centred, captionFont (7.0f),
                      k == current ? Colour::accent.brighter (0.2f) : Colour::captionDim);
        }
        frames.push_back (canvas.image);
    }
    return stackFrames (frames);
}
} // namespace Skin
