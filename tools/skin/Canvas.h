// The skin's palette, typefaces and the few drawing habits every image shares. Images that the editors draw scaled
// to their bounds are made at `hiDpi` times their size and drawn here in the editors' pixel units; fonts, handles,
// the slider thumb and the meter bars are made 1:1.
#pragma once

#include "gui/layout/PanelLayout.h"

#include <juce_graphics/juce_graphics.h>

#include <vector>

namespace Skin
{
inline constexpr int hiDpi = 2;

namespace Colour
{
inline const juce::Colour panelTop { 0xff24282d }, panelBottom { 0xff1b1e22 };
inline const juce::Colour menuBar { 0xff121417 }, menuLine { 0xff0a0b0d };
inline const juce::Colour group { 0xff2a2e34 }, groupEdge { 0xff16181b }, groupLight { 0xff363b42 };
inline const juce::Colour title { 0xffd5dbe1 }, caption { 0xff9aa4ae }, captionDim { 0xff7d8791 };
inline const juce::Colour well { 0xff0d1013 }, wellEdge { 0xff07090b }, wellLight { 0xff3a4047 };
inline const juce::Colour screen { 0xff0a0d10 }, gridMinor { 0xff131a20 }, gridMajor { 0xff24303b };
inline const juce::Colour scale { 0xff97a2ad };
inline const juce::Colour face { 0xff3a3f46 }, faceLow { 0xff2c3036 }, faceEdge { 0xff111316 };
inline const juce::Colour faceText { 0xffc3cad1 };
inline const juce::Colour accent { 0xffffa629 }, accentDim { 0xff5a4020 }; // "on"
inline const juce::Colour value { 0xff7fcfff }, over { 0xffff5f57 };
inline const juce::Colour knobArc { 0xff6fb8ea }, knobTrack { 0xff121518 };
} // namespace Colour

/// The Inter faces, read from the font files at start-up.
struct Fonts
{
    juce::Typeface::Ptr regular, medium, semiBold, bold;
    bool load (const juce::File& folder);
};

/// Reads the faces from the folder of the font files; false when one is missing.
bool loadFonts (const juce::File& folder);
const Fonts& fonts();

juce::Font font (const juce::Typeface::Ptr&, float height, float tracking = 0.0f);

/// A caption or title: upper case, slightly spaced.
juce::Font captionFont (float height = 7.6f);
juce::Font titleFont (float height = 9.0f);

/// An image of w x h editor pixels at `scale` image pixels each; the graphics draws in editor pixels.
struct Canvas
{
    Canvas (int w, int h, int scale = hiDpi);
    juce::Image image;
    juce::Graphics g;
};

/// Frames stacked in one column, the first at the top.
juce::Image stackFrames (const std::vector<juce::Image>&);

inline juce::Rectangle<float> toFloat (const Layout::Rect& r)
{
    return { static_cast<float> (r.x), static_cast<float> (r.y), static_cast<float> (r.w), static_cast<float> (r.h) };
}

inline juce::Rectangle<int> toInt (const Layout::Rect& r)
{
    return { r.x, r.y, r.w, r.h };
}

/// Text in a rectangle, vertically centred on the cap height rather than on the line box.
void drawCaps (juce::Graphics&, const juce::String&, juce::Rectangle<float>, juce::Justification, const juce::Font&,
               juce::Colour);

/// A recessed field: dark, with a shadowed top edge and a lit lower edge.
void drawWell (juce::Graphics&, juce::Rectangle<float>, float radius = 2.5f);

/// A raised module panel.
void drawGroup (juce::Graphics&, juce::Rectangle<float>);

/// The face of a push button: raised, or sunk while pressed.
void drawFace (juce::Graphics&, juce::Rectangle<float>, bool pressed, float radius = 3.0f);

/// A round lamp, lit in the accent colour when on.
void drawLamp (juce::Graphics&, juce::Point<float> centre, float radius, bool on);
} // namespace Skin
