/*
 * Holds the typefaces and the basic shapes that the skin's images are composed from. loadFonts
 * fills one shared set of faces, which the caption and title fonts read, so it has to run before
 * they are used. A Canvas puts its scale into the graphics' transform, so drawing code works in
 * editor pixels whatever the output size. Wells, panels, faces and lamps are built from
 * overlapping fills, back to front, and the finished frames are joined by stackFrames.
 */
#include "Canvas.h"

#include <cmath>

namespace Skin
{
namespace
{
// Holds null faces until loadFonts has run. It is written without a lock, so loading must be
// finished before another thread asks for a font.
Fonts theFonts;

juce::Typeface::Ptr loadFace (const juce::File& folder, const char* name)
{
    juce::MemoryBlock data;
    if (!folder.getChildFile (name).loadFileAsData (data))
        return nullptr;
    return juce::Typeface::createSystemTypefaceFor (data.getData(), data.getSize());
}
} // namespace

bool Fonts::load (const juce::File& folder)
{
    // All four are tried before the check, so one missing file doesn't stop the others: the faces
    // that were found stay set even when the result is false.
    regular = loadFace (folder, "Inter-Regular.otf");
    medium = loadFace (folder, "Inter-Medium.otf");
    semiBold = loadFace (folder, "Inter-SemiBold.otf");
    bold = loadFace (folder, "Inter-Bold.otf");
    return regular != nullptr && medium != nullptr && semiBold != nullptr && bold != nullptr;
}

const Fonts& fonts()
{
    return theFonts;
}

bool loadFonts (const juce::File& folder)
{
    return theFonts.load (folder);
}

juce::Font font (const juce::Typeface::Ptr& face, float height, float tracking)
{
    juce::Font f (face);
    f.setHeight (height);
    // The factor is a share of the font's height: 0.06 at a height of 7.6 adds about 0.46 after
    // each character.
    f.setExtraKerningFactor (tracking);
    return f;
}

juce::Font captionFont (float height)
{
    return font (theFonts.semiBold, height, 0.06f);
}

juce::Font titleFont (float height)
{
    return font (theFonts.bold, height, 0.1f);
}

// The struct declares image before g, so the image exists by the time g is attached to it. The
// last argument clears it to transparent, and whatever a frame leaves unpainted stays see-through.
Canvas::Canvas (int w, int h, int scale) : image (juce::Image::ARGB, w * scale, h * scale, true), g (image)
{
    g.addTransform (juce::AffineTransform::scale (static_cast<float> (scale)));
    g.setImageResamplingQuality (juce::Graphics::highResamplingQuality);
}

juce::Image stackFrames (const std::vector<juce::Image>& frames)
{
    // The first frame sets the cell size, so the list must not be empty and the frames should
    // share one size. Three frames of 40 x 30 give 40 x 90, with frame 2 at y = 60.
    const int w = frames.front().getWidth(), h = frames.front().getHeight();
    juce::Image out (juce::Image::ARGB, w, h * static_cast<int> (frames.size()), true);
    juce::Graphics g (out);
    for (std::size_t i = 0; i < frames.size(); ++i)
        g.drawImageAt (frames[i], 0, h * static_cast<int> (i));
    return out;
}

void drawCaps (juce::Graphics& g, const juce::String& text, juce::Rectangle<float> r, juce::Justification j,
               const juce::Font& f, juce::Colour c)
{
    // Inter's capitals are 0.727 em high; its line box (the font's height) is 1.21 em.
    const float capHeight = f.getHeight() * 0.727f / 1.21f;
    // A font height of 7.6 gives capitals about 4.57 high, so the baseline lies about 2.28 below
    // the centre of r.
    const float baseline = r.getCentreY() + capHeight / 2.0f;
    juce::GlyphArrangement glyphs;
    // Laid out at the origin just to measure it, since x depends on the width.
    glyphs.addLineOfText (f, text, 0.0f, 0.0f);
    const float width = glyphs.getBoundingBox (0, -1, false).getWidth();
    float x = r.getX();
    if (j.testFlags (juce::Justification::horizontallyCentred))
        x = r.getCentreX() - width / 2.0f;
    else if (j.testFlags (juce::Justification::right))
        x = r.getRight() - width;
    g.setColour (c);
    // Drops the measuring copy, which would otherwise be drawn too.
    glyphs.clear();
    // On whole pixels of the editor, so that the text stays as sharp as it can at 100 %.
    glyphs.addLineOfText (f, text, std::round (x), std::round (baseline));
    glyphs.draw (g);
}

void drawWell (juce::Graphics& g, juce::Rectangle<float> r, float radius)
{
    // Half a pixel lower than the edge painted next, so only a thin light line remains visible
    // along the bottom.
    g.setColour (Colour::wellLight.withAlpha (0.55f));
    g.fillRoundedRectangle (r.translated (0.0f, 0.5f), radius);
    g.setColour (Colour::wellEdge);
    g.fillRoundedRectangle (r, radius);
    g.setGradientFill (juce::ColourGradient (Colour::well.darker (0.3f), r.getX(), r.getY(), Colour::well, r.getX(),
                                             r.getY() + 3.0f, false));
    g.fillRoundedRectangle (r.reduced (0.5f), radius - 0.5f);
}

void drawGroup (juce::Graphics& g, juce::Rectangle<float> r)
{
    const float radius = 5.0f;
    g.setColour (juce::Colours::black.withAlpha (0.35f));
    g.fillRoundedRectangle (r.translated (0.0f, 1.0f).expanded (0.5f), radius + 0.5f);
    g.setColour (Colour::groupEdge);
    g.fillRoundedRectangle (r, radius);
    g.setGradientFill (juce::ColourGradient (Colour::group.brighter (0.05f), 0.0f, r.getY(), Colour::group, 0.0f,
                                             r.getBottom(), false));
    g.fillRoundedRectangle (r.reduced (0.5f), radius - 0.5f);
    g.setColour (Colour::groupLight.withAlpha (0.7f));
    // Starts and ends one radius in, clear of the rounded corners.
    g.drawHorizontalLine (juce::roundToInt (r.getY() + 1.0f), r.getX() + radius, r.getRight() - radius);
}

void drawFace (juce::Graphics& g, juce::Rectangle<float> r, bool pressed, float radius)
{
    g.setColour (juce::Colours::black.withAlpha (pressed ? 0.15f : 0.4f));
    g.fillRoundedRectangle (r.translated (0.0f, pressed ? 0.5f : 1.0f), radius);
    g.setColour (Colour::faceEdge);
    g.fillRoundedRectangle (r, radius);
    const auto inner = r.reduced (0.75f);
    if (pressed)
        g.setGradientFill (juce::ColourGradient (Colour::faceLow.darker (0.25f), 0.0f, inner.getY(), Colour::faceLow,
                                                 0.0f, inner.getBottom(), false));
    else
        g.setGradientFill (
            juce::ColourGradient (Colour::face, 0.0f, inner.getY(), Colour::faceLow, 0.0f, inner.getBottom(), false));
    g.fillRoundedRectangle (inner, radius - 0.75f);
    if (!pressed)
    {
        g.setColour (juce::Colours::white.withAlpha (0.09f));
        g.fillRect (inner.getX() + radius, inner.getY(), inner.getWidth() - 2.0f * radius, 0.5f);
    }
}

void drawLamp (juce::Graphics& g, juce::Point<float> c, float radius, bool on)
{
    if (on)
    {
        // The glow fades to nothing at three radii, exactly the edge of the ellipse it fills, so
        // no rim shows.
        g.setGradientFill (juce::ColourGradient (Colour::accent.withAlpha (0.45f), c.x, c.y,
                                                 Colour::accent.withAlpha (0.0f), c.x + radius * 3.0f, c.y, true));
        g.fillEllipse (juce::Rectangle<float> (radius * 6.0f, radius * 6.0f).withCentre (c));
    }
    const auto r = juce::Rectangle<float> (radius * 2.0f, radius * 2.0f).withCentre (c);
    g.setColour (juce::Colours::black.withAlpha (0.7f));
    g.fillEllipse (r.expanded (0.6f));
    g.setGradientFill (juce::ColourGradient (on ? Colour::accent.brighter (0.5f) : juce::Colour (0xff3a3126),
                                             c.x - radius * 0.3f, c.y - radius * 0.4f,
                                             on ? Colour::accent : juce::Colour (0xff1c1814), c.x, c.y + radius, true));
    g.fillEllipse (r);
}
} // namespace Skin
