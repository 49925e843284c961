#include "gui/look/TsImageStrip.h"

#include "platform/TsLog.h"

#include <algorithm>
#include <cstring>

namespace
{
// The same advance widths for every font image of the skin, codes 32 to 126; the images are drawn to match.
constexpr int glyphWidths[TsImageFont::glyphCount] = {
    6,  3, 5, 9, 7, 8, 8, 3, 5, 5, 7, 7, 4, 6, 3, 8, // space to /
    6,  6, 6, 6, 6, 6, 6, 6, 6, 6, 3, 4, 8, 6, 8, 7, // 0 to ?
    10, 6, 6, 6, 6, 6, 6, 6, 6, 5, 7, 6, 6, 7, 7, 6, // at sign to O
    6,  6, 6, 6, 5, 6, 7, 7, 7, 7, 6, 4, 8, 4, 7, 6, // P to _
    4,  6, 6, 6, 6, 6, 6, 6, 6, 3, 4, 6, 3, 7, 6, 6, // ` to o
    6,  6, 4, 6, 5, 6, 7, 7, 7, 6, 6, 6, 3, 6, 9     // p to ~
};
} // namespace

juce::Image loadSkinImage (const juce::File& file)
{
    juce::Image image = juce::ImageFileFormat::loadFrom (file);
    if (image.isNull())
        TS_LOG_CRITICAL ("TsComponents", "image load failed: %s", file.getFullPathName().toRawUTF8());
    return image;
}

TsImageStrip::TsImageStrip (const juce::File& file, int frames)
{
    load (file, 1, frames);
}

bool TsImageStrip::load (const juce::File& file, int cols, int rowCount)
{
    image = loadSkinImage (file);
    if (image.isNull())
    {
        columns = rows = frameCount = 1;
        return false;
    }
    setGrid (cols, rowCount);
    return true;
}

void TsImageStrip::setImage (juce::Image newImage, int cols, int rowCount)
{
    image = std::move (newImage);
    setGrid (cols, rowCount);
}

void TsImageStrip::setGrid (int c, int r)
{
    const int w = image.getWidth(), h = image.getHeight();
    if (c != 0)
    {
        columns = c;
        rows = r != 0 ? r : (w > 0 ? c * h / w : 1);
    }
    else if (r != 0)
    {
        rows = r;
        columns = h > 0 ? r * w / h : 1;
    }
    else
    {
        columns = rows = frameCount = 1;
        return;
    }
    columns = std::max (columns, 1);
    rows = std::max (rows, 1);
    cellWidth = w / columns;
    cellHeight = h / rows;
    frameCount = columns * rows;
}

juce::Point<int> TsImageStrip::cellOrigin (int frame) const
{
    const int i = std::clamp (frame, 0, frameCount - 1);
    if (rowOrder)
        return { (i % columns) * cellWidth, (i / columns) * cellHeight };
    return { (i / rows) * cellWidth, (i % rows) * cellHeight };
}

void TsImageStrip::drawFrame (juce::Graphics& g, int frame, juce::Rectangle<int> r) const
{
    if (image.isNull() || cellWidth <= 0 || cellHeight <= 0)
        return;
    const auto o = cellOrigin (frame);
    g.drawImage (image, r.getX(), r.getY(), r.getWidth(), r.getHeight(), o.x, o.y, cellWidth, cellHeight, false);
}

void TsImageStrip::drawFrameCentred (juce::Graphics& g, int frame, juce::Point<int> c) const
{
    drawFrame (g, frame, { c.x - cellWidth / 2, c.y - cellHeight / 2, cellWidth, cellHeight });
}

TsImageFont::TsImageFont (const juce::File& file)
{
    setImage (juce::ImageFileFormat::loadFrom (file));
}

void TsImageFont::setImage (juce::Image newImage)
{
    image = std::move (newImage);
    height = image.isNull() ? 0 : image.getHeight();
    int x = 0;
    for (int i = 0; i < glyphCount; ++i)
    {
        offsets[i] = x;
        x += glyphWidths[i];
    }
}

int TsImageFont::glyphIndex (char c)
{
    const int code = static_cast<signed char> (c);
    return std::clamp (code - firstCode, 0, glyphCount - 1);
}

int TsImageFont::advance (char c) const
{
    return glyphWidths[glyphIndex (c)] + spacing;
}

int TsImageFont::textWidth (const char* s, int length) const
{
    int w = 0;
    for (int i = 0; i < length; ++i)
        w += advance (s[i]);
    return w;
}

int TsImageFont::textWidth (const juce::String& text) const
{
    const char* s = text.toRawUTF8();
    return textWidth (s, static_cast<int> (std::strlen (s)));
}

void TsImageFont::drawChar (juce::Graphics& g, char c, int x, int y) const
{
    if (image.isNull())
        return;
    const int i = glyphIndex (c);
    g.drawImage (image, x, y, glyphWidths[i], height, offsets[i], 0, glyphWidths[i], height, false);
}

int TsImageFont::drawText (juce::Graphics& g, const char* s, int length, int x, int y) const
{
    for (int i = 0; i < length; ++i)
    {
        drawChar (g, s[i], x, y);
        x += advance (s[i]);
    }
    return x;
}

int TsImageFont::drawText (juce::Graphics& g, const juce::String& text, int x, int y) const
{
    const char* s = text.toRawUTF8();
    return drawText (g, s, static_cast<int> (std::strlen (s)), x, y);
}
