// Skin images. A strip is one PNG cut into a grid of equal cells, its frames (knob positions, button states, tabs,
// labels); a font is a PNG of the 95 printable ASCII glyphs side by side, drawn unscaled. Every owner loads its
// own, at construction: nothing is cached or shared. Message thread only.
#pragma once

#include <juce_graphics/juce_graphics.h>

/// The skin file of that name, in the product's skin folder.
juce::File skinFile (const char* name);

/// Decodes a skin file; a failure is logged at Critical and gives a null image.
juce::Image loadSkinImage (const juce::File&);

class TsImageStrip
{
public:
    TsImageStrip() = default;

    /// A vertical strip of `frames` cells; 1 x 1 when the file cannot be loaded.
    TsImageStrip (const juce::File&, int frames);

    /// Loads the image and sets the grid; 1 x 1 on failure, the cell size untouched.
    bool load (const juce::File&, int cols, int rowCount);

    /// Zero for one of the two counts derives it from the image's shape.
    void setGrid (int cols, int rowCount);

    /// Frames run down each column first unless `byRow`.
    void setRowOrder (bool byRow) { rowOrder = byRow; }

    juce::Point<int> cellOrigin (int frame) const;

    /// The cell scaled to the rectangle.
    void drawFrame (juce::Graphics&, int frame, juce::Rectangle<int> destination) const;

    /// The cell unscaled, centred on the point.
    void drawFrameCentred (juce::Graphics&, int frame, juce::Point<int> centre) const;

    int getCellWidth() const { return cellWidth; }
    int getCellHeight() const { return cellHeight; }
    int getColumns() const { return columns; }
    int getRows() const { return rows; }
    int getFrameCount() const { return frameCount; }
    const juce::Image& getImage() const { return image; }

    /// For tests and generated skins: takes an image already in memory.
    void setImage (juce::Image newImage, int cols, int rowCount);

private:
    int cellWidth = 0, cellHeight = 0;
    int columns = 1, rows = 1, frameCount = 1;
    bool rowOrder = false;
    juce::Image image;
};

class TsImageFont
{
public:
    static constexpr int firstCode = 32;
    static constexpr int glyphCount = 95;

    TsImageFont() = default;

    /// Not logged on failure: the font then draws nothing but keeps its widths.
    explicit TsImageFont (const juce::File&);

    void setImage (juce::Image);
    void setSpacing (int pixels) { spacing = pixels; }
    int getSpacing() const { return spacing; }
    int getHeight() const { return height; }

    static int glyphIndex (char c);
    int advance (char c) const;
    int textWidth (const juce::String&) const;
    int textWidth (const char* utf8, int length) const;

    void drawChar (juce::Graphics&, char c, int x, int y) const;

    /// Returns the x after the last glyph.
    int drawText (juce::Graphics&, const juce::String&, int x, int y) const;
    int drawText (juce::Graphics&, const char* utf8, int length, int x, int y) const;

private:
    juce::Image image;
    int spacing = 0;
    int height = 0;
    int offsets[glyphCount] {};
};
