// The panel's bitmap font: 95 glyphs drawn on the pixel grid, since at this size only pixel-exact strokes read.
// Capitals and figures are 7 pixels high on a 10-pixel line; each glyph's cell has the advance width of the editors'
// width table, its ink leaving the last two columns free, so that with spacing -1 one clear column separates
// neighbours.
#pragma once

#include <juce_graphics/juce_graphics.h>

namespace Skin
{
inline constexpr int fontHeight = 10;

/// The glyph strip with the ink in `ink` on `paper` (transparent for the plain fonts, a solid cell for the
/// selection font).
juce::Image drawPixelFont (juce::Colour ink, juce::Colour paper);

/// Text as the editors draw it: glyph by glyph, advancing by width + spacing.
void drawPixelText (juce::Graphics&, const juce::Image& font, const juce::String&, int x, int y, int spacing);
int pixelTextWidth (const juce::String&, int spacing);
} // namespace Skin
