/*
 * Draws the images of the controls, mostly as strips with one frame per state. A strip function
 * paints each frame on a fresh Canvas, collects the images in order and hands them to stackFrames,
 * so a frame's index is its meaning and the order must not change. In four-frame buttons, odd
 * frames are pressed and frames 2 and 3 are on. The meter bar, slider thumb and logo are single
 * images.
 */
#include "Controls.h"

#include "gui/display/TsAxis.h"

#include <cmath>

namespace Skin
{
namespace
{
constexpr float pi = juce::MathConstants<float>::pi;
// A sweep of 270 degrees, from -135 to 135, with the gap at the bottom. Path::addCentredArc
// measures angles the same way, so the arcs and the pointer agree.
constexpr float dialStart = -0.75f * pi, dialEnd = 0.75f * pi; // clockwise from straight up

juce::Point<float> onCircle (juce::Point<float> c, float r, float angle)
{
    // Angle 0 gives the point straight above c and pi / 2 the point to its right; y is subtracted
    // because it grows downwards.
    return { c.x + r * std::sin (angle), c.y - r * std::cos (angle) };
}

/// The face of a button inside its bounds: the overlap with its neighbours stays transparent.
juce::Rectangle<float> faceIn (float w, float h, float marginX = 3.0f, float height = 20.0f)
{
    // Bounds of 40 x 24 with the default margin give a face at (3, 2) of 34 x 20.
    return { marginX, (h - height) / 2.0f, w - 2.0f * marginX, height };
}
} // namespace

// Each frame repeats the whole knob; only the arc and the pointer change with i. There must be at
// least two frames, because the travel is divided by frames - 1.
juce::Image drawDial (int w, int h, int frames)
{
    std::vector<juce::Image> cells;
    // The knob's caption takes the top of its bounds; the dial sits under it.
    const juce::Point<float> c (w / 2.0f, h - 13.5f);
    // The track reaches 12 + 1.3 = 13.3 from the centre, counting half its stroke, which just fits
    // in the 13.5 left below c. A larger ring or a wider stroke would be cut off at the bottom.
    const float ring = 12.0f, cap = 8.6f;
    for (int i = 0; i < frames; ++i)
    {
        Canvas canvas (w, h);
        auto& g = canvas.g;
        // With 101 frames, frame 50 gives t = 0.5 and angle 0, so the pointer stands straight up;
        // frame 100 ends at dialEnd.
        const float t = static_cast<float> (i) / static_cast<float> (frames - 1);
        const float angle = dialStart + t * (dialEnd - dialStart);

        juce::Path track;
        track.addCentredArc (c.x, c.y, ring, ring, 0.0f, dialStart, dialEnd, true);
        g.setColour (Colour::knobTrack);
        g.strokePath (track, juce::PathStrokeType (2.6f, juce::PathStrokeType::curved, juce::PathStrokeType::rounded));
        if (i > 0)
        {
            // Frame 0 has no travel to show, so the arc is left out and the bare track remains.
            juce::Path arc;
            arc.addCentredArc (c.x, c.y, ring, ring, 0.0f, dialStart, angle, true);
            g.setColour (Colour::knobArc);
            g.strokePath (arc,
                          juce::PathStrokeType (1.8f, juce::PathStrokeType::curved, juce::PathStrokeType::rounded));
        }

        // The cap: a soft shadow, a dark rim and a brushed top lit from above.
        g.setColour (juce::Colours::black.withAlpha (0.45f));
        // Wider than the cap by 1.5 and one pixel lower, so the shadow shows mainly underneath.
        g.fillEllipse (
            juce::Rectangle<float> (2.0f * cap + 1.5f, 2.0f * cap + 1.5f).withCentre (c.translated (0.0f, 1.0f)));
        g.setColour (juce::Colour (0xff0e1012));
        g.fillEllipse (juce::Rectangle<float> (2.0f * cap, 2.0f * cap).withCentre (c));
        // The discs shrink from 17.2 across to 16 and then 14.2, each leaving a ring of the one
        // before it as rim and bevel.
        const auto top = juce::Rectangle<float> (2.0f * cap - 1.2f, 2.0f * cap - 1.2f).withCentre (c);
        g.setGradientFill (juce::ColourGradient (juce::Colour (0xff4a5058), c.x, top.getY(), juce::Colour (0xff272b30),
                                                 c.x, top.getBottom(), false));
        g.fillEllipse (top);
        g.setGradientFill (juce::ColourGradient (juce::Colour (0xff3a3f46), c.x, c.y - cap * 0.6f,
                                                 juce::Colour (0xff2d3137), c.x, c.y + cap * 0.6f, false));
        g.fillEllipse (juce::Rectangle<float> (2.0f * cap - 3.0f, 2.0f * cap - 3.0f).withCentre (c));

        g.setColour (juce::Colour (0xffeef2f5));
        // The pointer runs from 2.6 to 7.0 out from the centre and so ends within the inner disc,
        // whose radius is 7.1.
        g.drawLine (juce::Line<float> (onCircle (c, 2.6f, angle), onCircle (c, cap - 1.6f, angle)), 1.6f);
        cells.push_back (canvas.image);
    }
    return stackFrames (cells);
}

juce::Image drawSelectButton (int w, int h)
{
    std::vector<juce::Image> cells;
    for (bool pressed : { false, true })
    {
        Canvas canvas (w, h);
        auto& g = canvas.g;
        // The face has a fixed size; w and h only set the transparent room around it.
        const auto face = juce::Rectangle<float> (17.0f, 18.0f).withCentre ({ w / 2.0f, h / 2.0f });
        drawFace (g, face, pressed);
        // Up and down: the field steps forward on a click, back with Shift.
        const auto c = face.getCentre().translated (0.0f, pressed ? 0.5f : 0.0f);
        juce::Path arrows;
        arrows.addTriangle (c.x - 3.0f, c.y - 1.5f, c.x + 3.0f, c.y - 1.5f, c.x, c.y - 5.0f);
        arrows.addTriangle (c.x - 3.0f, c.y + 1.5f, c.x + 3.0f, c.y + 1.5f, c.x, c.y + 5.0f);
        g.setColour (pressed ? Colour::accent : Colour::faceText);
        g.fillPath (arrows);
        cells.push_back (canvas.image);
    }
    return stackFrames (cells);
}

juce::Rectangle<float> keySwitchKey (juce::Rectangle<float> b)
{
    // The result is in the coordinates of b. drawKeySwitch passes bounds at the origin, while a
    // caller that passes bounds on the panel gets the key's place there, so both follow from these
    // numbers.
    return juce::Rectangle<float> (b.getX() + 4.0f, b.getCentreY() - 8.0f, 17.0f, 16.0f);
}

juce::Image drawKeySwitch (int w, int h)
{
    std::vector<juce::Image> cells;
    for (int frame = 0; frame < 4; ++frame)
    {
        // Bit 0 is the pressed state and the upper pair is on: frame 3 is on and pressed.
        const bool pressed = (frame & 1) != 0, on = frame >= 2;
        Canvas canvas (w, h);
        const auto key = keySwitchKey ({ 0.0f, 0.0f, static_cast<float> (w), static_cast<float> (h) });
        drawFace (canvas.g, key, pressed);
        drawLamp (canvas.g, key.getCentre().translated (0.0f, pressed ? 0.5f : 0.0f), 2.6f, on);
        cells.push_back (canvas.image);
    }
    return stackFrames (cells);
}

juce::Image drawLampButton (int w, int h, const juce::String& label, int frames)
{
    std::vector<juce::Image> cells;
    for (int frame = 0; frame < frames; ++frame)
    {
        // With two frames there is no on state, so the lamp is left out and the label gets the
        // full width.
        const bool pressed = (frame & 1) != 0, on = frames == 4 && frame >= 2;
        Canvas canvas (w, h);
        auto& g = canvas.g;
        const auto face = faceIn (static_cast<float> (w), static_cast<float> (h));
        drawFace (g, face, pressed);
        auto inner = face.reduced (4.0f, 0.0f).translated (0.0f, pressed ? 0.5f : 0.0f);
        if (frames == 4)
        {
            // For w = 60, inner starts at x = 7 and the lamp covers 7.3 to 11.7. Taking 6 off the
            // left starts the label's area at 13, clear of the lamp but not of its faint glow.
            drawLamp (g, { inner.getX() + 2.5f, inner.getCentreY() }, 2.2f, on);
            inner.removeFromLeft (6.0f);
        }
        drawCaps (g, label, inner, juce::Justification::centred, captionFont (7.4f),
                  on ? Colour::accent.brighter (0.2f) : Colour::faceText);
        cells.push_back (canvas.image);
    }
    return stackFrames (cells);
}

juce::Image drawPageButton (int w, int h, const juce::String& label)
{
    std::vector<juce::Image> cells;
    for (int frame = 0; frame < 4; ++frame)
    {
        const bool pressed = (frame & 1) != 0, on = frame >= 2;
        Canvas canvas (w, h);
        auto& g = canvas.g;
        const auto face = faceIn (static_cast<float> (w), static_cast<float> (h), 1.5f);
        // A page that is on looks sunk even when it isn't pressed. The label follows pressed
        // alone, so frames 2 and 3 still differ.
        drawFace (g, face, pressed || on);
        if (on)
        {
            g.setColour (Colour::accent);
            g.fillRoundedRectangle (face.getX() + 5.0f, face.getBottom() - 3.2f, face.getWidth() - 10.0f, 1.4f, 0.7f);
        }
        drawCaps (g, label, face.translated (0.0f, pressed ? 0.5f : -0.5f), juce::Justification::centred,
                  captionFont (7.0f), on ? Colour::accent.brighter (0.2f) : Colour::faceText);
        cells.push_back (canvas.image);
    }
    return stackFrames (cells);
}

// With an arrow glyph the label is ignored. The lamp needs four frames and a label of more than
// one character; a single character is drawn larger and shows its on state by colour alone.
juce::Image drawMenuButton (int w, int h, const juce::String& label, int frames, MenuGlyph glyph)
{
    std::vector<juce::Image> cells;
    for (int frame = 0; frame < frames; ++frame)
    {
        const bool pressed = (frame & 1) != 0, on = frames == 4 && frame >= 2;
        Canvas canvas (w, h);
        auto& g = canvas.g;
        const auto face = juce::Rectangle<float> (1.5f, 5.0f, w - 3.0f, h - 10.0f);
        g.setColour (juce::Colour (0xff08090b));
        g.fillRoundedRectangle (face, 3.0f);
        g.setGradientFill (juce::ColourGradient (
            pressed ? juce::Colour (0xff17191c) : juce::Colour (0xff2a2e33), 0.0f, face.getY(),
            pressed ? juce::Colour (0xff1d2024) : juce::Colour (0xff1f2226), 0.0f, face.getBottom(), false));
        // Leaves a dark rim of 0.75 from the fill beneath. The radius shrinks too, so that the
        // corners stay roughly parallel.
        g.fillRoundedRectangle (face.reduced (0.75f), 2.4f);
        const juce::Colour ink = on ? Colour::accent : (pressed ? Colour::title : Colour::faceText);
        const auto inner = face.translated (0.0f, pressed ? 0.5f : 0.0f);
        if (glyph == MenuGlyph::Text)
        {
            auto text = inner;
            if (frames == 4 && label.length() > 1)
            {
                drawLamp (g, { inner.getX() + 6.5f, inner.getCentreY() }, 2.2f, on);
                // The lamp's centre is 6.5 in with a radius of 2.2, so it ends at 8.7; the label
                // is centred in what lies beyond 9.
                text.removeFromLeft (9.0f);
            }
            drawCaps (g, label, text, juce::Justification::centred, captionFont (label.length() > 1 ? 7.4f : 9.5f),
                      ink);
        }
        else
        {
            const auto c = inner.getCentre();
            // Multiplying the x offsets by d mirrors the triangle, so one set of numbers serves
            // both directions.
            const float d = glyph == MenuGlyph::Next ? 1.0f : -1.0f;
            juce::Path arrow;
            arrow.addTriangle (c.x + 3.0f * d, c.y, c.x - 2.0f * d, c.y - 4.0f, c.x - 2.0f * d, c.y + 4.0f);
            g.setColour (ink);
            g.fillPath (arrow);
        }
        cells.push_back (canvas.image);
    }
    return stackFrames (cells);
}

// Works row by row from the top: the row's height becomes a level through the curve, and the level
// or the height becomes a colour. Without warn, the colour is just a blend from low to high. The
// curve's positions must rise and its last one must reach the top row's p, or no segment is found
// for the upper rows.
juce::Image drawMeterBar (int w, int h, const Layout::MeterCurvePoint* curve, int count, juce::Colour low,
                          juce::Colour high, bool warn)
{
    juce::Image image (juce::Image::ARGB, w, h, true);
    juce::Image::BitmapData pixels (image, juce::Image::BitmapData::writeOnly);
    for (int row = 0; row < h; ++row)
    {
        // The level at the middle of this row, by the meter's own curve read backwards.
        const float p = (static_cast<float> (h - row) - 0.5f) / static_cast<float> (h);
        float level = curve[0].value;
        for (int k = 1; k < count; ++k)
            if (p <= curve[k].position)
            {
                // The first segment whose end reaches p is the one that holds it, hence the break.
                // Between (0.5, -20) and (0.75, -10), p = 0.6 gives -20 + 10 * 0.1 / 0.25 = -16.
                const auto& a = curve[k - 1];
                const auto& b = curve[k];
                level = a.value + (b.value - a.value) * (p - a.position) / (b.position - a.position);
                break;
            }
        juce::Colour c = low.interpolatedWith (high, p);
        if (warn)
        {
            const juce::Colour green (0xff38d77a), amber (0xffffc23d), red (0xffff4b4b);
            // Just below -3 the colour is nearly pure amber, at -7.5 it is 30 % of the way to
            // green and near -12 almost 60 %. From -12 down it is plain green, so a small step
            // stays visible there.
            c = level > -3.0f    ? red
                : level > -12.0f ? amber.interpolatedWith (green, (-3.0f - level) / 9.0f * 0.6f)
                                 : green;
        }
        for (int x = 0; x < w; ++x)
        {
            // A rounded tube: brighter in the middle.
            const float across = std::abs ((static_cast<float> (x) + 0.5f) / static_cast<float> (w) - 0.5f) * 2.0f;
            // The brightness falls from 1.05 in the middle towards 0.7 at the sides. For w = 8 the
            // outermost column has across = 0.875 and gets about 0.78.
            pixels.setPixelColour (x, row, c.withMultipliedBrightness (1.05f - 0.35f * across * across));
        }
    }
    return image;
}

juce::Image drawBandHandle (bool highPass)
{
    // An odd size puts the centre in the middle of a pixel, so the handle is symmetrical at 1:1.
    constexpr int size = 13;
    std::vector<juce::Image> cells;
    for (bool hover : { false, true })
    {
        Canvas canvas (size, size, 1);
        auto& g = canvas.g;
        const juce::Point<float> c (size / 2.0f, size / 2.0f);
        const juce::Colour ring = hover ? juce::Colours::white : juce::Colour (0xff95ff9c);
        g.setColour (juce::Colours::black.withAlpha (0.6f));
        g.fillEllipse (juce::Rectangle<float> (12.0f, 12.0f).withCentre (c));
        g.setColour (ring);
        g.drawEllipse (juce::Rectangle<float> (10.0f, 10.0f).withCentre (c), 1.5f);
        // The filter's slope: rising for the high-pass, falling for the low-pass.
        juce::Path slope;
        const float d = highPass ? 1.0f : -1.0f;
        // For the high-pass the line runs from (4, 9) up to (7, 4.5) and on to (9, 4.5). With d =
        // -1 it is mirrored about x = 6.5, giving the low-pass.
        slope.startNewSubPath (c.x - 2.5f * d, c.y + 2.5f);
        slope.lineTo (c.x + 0.5f * d, c.y - 2.0f);
        slope.lineTo (c.x + 2.5f * d, c.y - 2.0f);
        g.strokePath (slope, juce::PathStrokeType (1.3f));
        cells.push_back (canvas.image);
    }
    return stackFrames (cells);
}

juce::Image drawPointHandle (juce::Colour colour)
{
    constexpr int size = 9;
    std::vector<juce::Image> cells;
    for (bool hover : { false, true })
    {
        Canvas canvas (size, size, 1);
        auto& g = canvas.g;
        const juce::Point<float> c (size / 2.0f, size / 2.0f);
        g.setColour (juce::Colours::black.withAlpha (0.7f));
        // Hovering enlarges the dark halo from 7 to 9 and the disc from 5 to 7, so the one-pixel
        // rim stays the same. The canvas is 9 wide, so the halo can't grow further.
        g.fillEllipse (juce::Rectangle<float> (hover ? 9.0f : 7.0f, hover ? 9.0f : 7.0f).withCentre (c));
        g.setColour (hover ? juce::Colours::white : colour);
        g.fillEllipse (juce::Rectangle<float> (hover ? 7.0f : 5.0f, hover ? 7.0f : 5.0f).withCentre (c));
        if (hover)
        {
            g.setColour (colour);
            // The hovered disc is white, so the point's own colour returns as a core and can still
            // be recognised.
            g.fillEllipse (juce::Rectangle<float> (4.0f, 4.0f).withCentre (c));
        }
        cells.push_back (canvas.image);
    }
    return stackFrames (cells);
}

juce::Image drawSliderThumb()
{
    constexpr int w = 12, h = 13;
    Canvas canvas (w, h, 1);
    auto& g = canvas.g;
    juce::Path p;
    p.startNewSubPath (0.5f, 1.5f);
    p.lineTo (6.5f, 1.5f);
    p.lineTo (11.5f, 6.5f);
    p.lineTo (6.5f, 11.5f);
    p.lineTo (0.5f, 11.5f);
    p.closeSubPath();
    g.setColour (juce::Colour (0xff1a1600));
    g.fillPath (p);
    g.setGradientFill (
        juce::ColourGradient (juce::Colour (0xffffef7a), 0.0f, 2.0f, juce::Colour (0xffd9b800), 0.0f, 11.0f, false));
    // Shrinks the outline inside itself so the dark fill shows as a rim. In y, 1.5 becomes 2.5,
    // 11.5 becomes 10.5 and the tip stays at 6.5, because 6.5 * 0.8 + 1.3 = 6.5.
    g.fillPath (p, juce::AffineTransform::scale (0.84f, 0.8f).translated (0.6f, 1.3f));
    g.setColour (juce::Colour (0xff3a3000));
    g.fillRect (2, 6, 5, 1);
    return canvas.image;
}

juce::Image drawAboutLogo (int w, int h)
{
    Canvas canvas (w, h, 1);
    auto& g = canvas.g;
    const auto width = static_cast<float> (w);

    // A waveform, rough on the left where the noise is and smooth once restored.
    juce::Random random (6);
    juce::Path wave;
    // The wave and the text have fixed heights and only the width adapts, so h has to leave room
    // below 86 for the swing of the wave.
    const float mid = 86.0f;
    for (int x = 14; x <= w - 14; ++x)
    {
        const float t = static_cast<float> (x - 14) / (width - 28.0f);
        // Three cycles under a half-sine envelope, so the line starts and ends at rest.
        const float clean = 9.0f * std::sin (t * 2.0f * pi * 3.0f) * std::sin (t * pi);
        // Up to 5 either way at the left edge, shrinking to nothing at t = 1 / 2.2, about 0.45;
        // jmax keeps it at zero from there on.
        const float noise = (random.nextFloat() - 0.5f) * 10.0f * juce::jmax (0.0f, 1.0f - 2.2f * t);
        const float y = mid + clean + noise;
        x == 14 ? wave.startNewSubPath (static_cast<float> (x), y) : wave.lineTo (static_cast<float> (x), y);
    }
    g.setGradientFill (
        juce::ColourGradient (Colour::captionDim, 14.0f, mid, Colour::accent, width - 14.0f, mid, false));
    g.strokePath (wave, juce::PathStrokeType (1.6f, juce::PathStrokeType::curved, juce::PathStrokeType::rounded));

    const auto name = font (fonts().bold, 40.0f, 0.08f);
    const auto digit = font (fonts().bold, 40.0f, 0.0f);
    const juce::String word ("PURLANE");
    const float wordWidth = name.getStringWidthFloat (word), gap = 9.0f, digitWidth = digit.getStringWidthFloat ("6");
    // Centres the word, the gap and the digit as one unit. For a width of 300, a word of 180 and a
    // digit of 25, x0 is 43 and the digit ends at 257, leaving 43 on the right as well.
    const float x0 = (width - wordWidth - gap - digitWidth) / 2.0f;
    drawCaps (g, word, { x0, 14.0f, wordWidth + 4.0f, 34.0f }, juce::Justification::centredLeft, name,
              juce::Colour (0xfff2f5f7));
    drawCaps (g, "6", { x0 + wordWidth + gap, 14.0f, digitWidth + 4.0f, 34.0f }, juce::Justification::centredLeft,
              digit, Colour::accent);
    drawCaps (g, "AUDIO RESTORATION", { 0.0f, 52.0f, width, 12.0f }, juce::Justification::centred,
              font (fonts().semiBold, 10.0f, 0.32f), juce::Colour (0xffb8c2cb));
    return canvas.image;
}
} // namespace Skin
