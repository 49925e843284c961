/*
 * Paints a panel from back to front: the ground and the menu bar, then the group boxes, then the
 * bezel, wells, captions and scales that lie on them. The group boxes have no bounds in the
 * tables; groupRect joins the areas of the controls a group lists. Those areas come from small
 * helpers that the drawing functions partly share, so a change to a helper moves a control's
 * recess and its box together. The functions keep no state and pass on only the Graphics and the
 * constant tables.
 */
#include "Panel.h"

#include "Controls.h"
#include "gui/display/TsAxis.h"

namespace Skin
{
namespace
{
// The padding goes on all four sides of a group and the title band on top of that. With controls
// starting at y 100 the box starts at 100 - 3 - 12 = 85, and drawPanel sets the title from 88 to
// 99, just clear of them.
constexpr float groupPad = 3.0f, titleBand = 12.0f;
constexpr float captionHeight = 8.0f;

// The space a knob takes in its group: 36 pixels from the top of its bounds, then the value field.
// The height in the table is not used. The 36 and the 2-pixel widening are repeated in valueWell
// and have to change with it.
juce::Rectangle<float> knobArea (const Layout::KnobRow& k)
{
    const auto b = toFloat (k.bounds);
    return { b.getX() - 2.0f, b.getY(), b.getWidth() + 4.0f, 36.0f + Layout::entryHeight };
}

// The lower part of knobArea, with the same sides and the same bottom edge.
juce::Rectangle<float> valueWell (const Layout::KnobRow& k)
{
    const auto b = toFloat (k.bounds);
    return { b.getX() - 2.0f, b.getY() + 36.0f, b.getWidth() + 4.0f, static_cast<float> (Layout::entryHeight) };
}

// The button's image number is looked up in the product's own image list first, because only the
// entry found there is a family-wide Image value.
bool isKeySwitch (const PanelTables& p, const Layout::ButtonRow& b)
{
    return p.images[b.image] == Layout::Image::Enable;
}

/// What of a button is drawn: a key switch with its caption fills its bounds, other faces sit inside a margin.
juce::Rectangle<float> buttonArea (const PanelTables& p, const Layout::ButtonRow& b)
{
    const auto r = toFloat (b.bounds);
    if (isKeySwitch (p, b))
    {
        // Only the top and height come from the key; the full width is kept because the caption
        // stands to the right of the key, inside the bounds.
        const auto key = keySwitchKey (r);
        return r.withY (key.getY()).withHeight (key.getHeight());
    }
    // Leaves a face 20 pixels high, centred: bounds of 58 by 32 are reduced by 3 and 6 and give 52
    // by 20. For bounds lower than 20 the margin turns negative and the area grows to 20.
    return r.reduced (3.0f, (r.getHeight() - 20.0f) / 2.0f);
}

// The face has a fixed size, centred on the step button's bounds whatever their size.
juce::Rectangle<float> stepFace (const Layout::Rect& step)
{
    return juce::Rectangle<float> (17.0f, 18.0f).withCentre (toFloat (step).getCentre());
}

/// A choice field's recess, 16 pixels high in its 24-pixel bounds.
juce::Rectangle<float> fieldWell (const Layout::Rect& field)
{
    return toFloat (field).reduced (0.0f, (static_cast<float> (field.h) - 16.0f) / 2.0f);
}

juce::Rectangle<float> choiceArea (const Layout::Rect& step, const Layout::Rect& field)
{
    const auto well = fieldWell (field);
    // The last part is the well moved up by 9 pixels, to take in the caption. For a field at y
    // 100, 24 high, the well runs from 104 to 120 and the moved copy starts at 95, which is where
    // drawChoiceWell puts the caption.
    return well.getUnion (stepFace (step)).getUnion (well.withY (well.getY() - captionHeight - 1.0f));
}

// The first entry for the parameter wins. A null result means there is no caption, and the callers
// have to test for it or pass it to drawChoiceWell, which does.
const char* captionOf (const PanelTables& p, int param)
{
    for (const auto& c : p.captions)
        if (c.first == param)
            return c.second;
    return nullptr;
}

// The numbers in a group are rows of this product's tables and are not checked. A group needs at
// least one control or extra rectangle, or its box ends up at the panel's origin.
juce::Rectangle<float> groupRect (const PanelTables& p, const Group& group)
{
    juce::Rectangle<float> r;
    auto add = [&r] (juce::Rectangle<float> a) { r = r.isEmpty() ? a : r.getUnion (a); };
    for (int k : group.knobs)
        add (knobArea (p.knobs[k]));
    for (int b : group.buttons)
        add (buttonArea (p, p.buttons[b]));
    for (int c : group.choices)
        add (choiceArea (p.choices[c].step, p.choices[c].field));
    for (int s : group.sections)
        add (choiceArea (p.sectionSteps[static_cast<std::size_t> (s)], p.sectionTexts[static_cast<std::size_t> (s)]));
    for (const auto& e : group.extra)
        add (toFloat (e));
    r = r.expanded (groupPad);
    // setTop keeps the bottom edge where it is, so the band makes the box taller instead of moving
    // it.
    if (group.title != nullptr)
        r.setTop (r.getY() - titleBand);
    return r;
}

void drawBackground (juce::Graphics& g, const PanelTables& p)
{
    const auto w = static_cast<float> (p.width), h = static_cast<float> (p.height);
    g.setGradientFill (juce::ColourGradient (Colour::panelTop, 0.0f, 0.0f, Colour::panelBottom, 0.0f, h, false));
    g.fillRect (0.0f, 0.0f, w, h);
    // A faint light from the top left, as on a lit desk.
    g.setGradientFill (juce::ColourGradient (juce::Colours::white.withAlpha (0.025f), 0.0f, 0.0f,
                                             juce::Colours::white.withAlpha (0.0f), w * 0.6f, h, true));
    // This gradient is radial around the top left corner and has faded out at the distance of the
    // point (0.6 w, h), so farther away the first fill stays unchanged.
    g.fillRect (0.0f, 0.0f, w, h);
}

void drawMenuBar (juce::Graphics& g, const PanelTables& p)
{
    const auto bar = toFloat (p.menuBar);
    g.setGradientFill (
        juce::ColourGradient (juce::Colour (0xff16181b), 0.0f, 0.0f, Colour::menuBar, 0.0f, bar.getBottom(), false));
    g.fillRect (bar);
    g.setColour (Colour::menuLine);
    g.fillRect (bar.getX(), bar.getBottom() - 1.0f, bar.getWidth(), 1.0f);

    // Collects the rightmost edge of all the items, so the order of the table does not matter and
    // the name starts clear of the last one.
    float end = 0.0f;
    for (const auto& row : Layout::menuBar)
    {
        // Items with a file get their face from an image of their own, so the panel leaves their
        // place bare.
        if (row.file == nullptr)
            drawWell (g, toFloat (row.bounds), 3.0f);
        end = juce::jmax (end, static_cast<float> (row.bounds.x + row.bounds.w));
    }

    // The product's name in the free end of the bar.
    const auto free =
        juce::Rectangle<float> (end, bar.getY(), bar.getRight() - end, bar.getHeight() - 1.0f).reduced (12.0f, 0.0f);
    const juce::String name = juce::String (p.productName).toUpperCase();
    const auto wordmark = font (fonts().bold, 12.5f, 0.16f);
    drawCaps (g, name, free, juce::Justification::centredRight, wordmark, Colour::title);
    // Measured on the upper-case text in the font it is drawn with. The text is set to the right,
    // so it begins this far from the right edge; the 4-pixel mark starts 12 pixels before that and
    // leaves a gap of 8.
    const float nameWidth = wordmark.getStringWidthFloat (name);
    g.setColour (Colour::accent);
    g.fillRoundedRectangle (free.getRight() - nameWidth - 12.0f, free.getCentreY() - 2.0f, 4.0f, 4.0f, 1.0f);
}

void drawDisplayBezel (juce::Graphics& g, const PanelTables& p)
{
    auto screen = toFloat (p.display.view);
    // The tab's rectangle counts only for products that have one.
    if (p.hasTab)
        screen = screen.getUnion (toFloat (p.display.tab));
    g.setColour (juce::Colours::white.withAlpha (0.06f));
    // The pale shape goes first and the dark one covers most of it. It reaches 2.5 + 0.5 = 3
    // pixels below the screen against 2 for the dark one, and 2 above against 2, so a light edge
    // shows at the bottom, half as wide at the sides and not at the top.
    g.fillRoundedRectangle (screen.expanded (2.5f).translated (0.0f, 0.5f), 4.0f);
    g.setColour (juce::Colour (0xff040506));
    g.fillRoundedRectangle (screen.expanded (2.0f), 3.5f);
}

void drawCaption (juce::Graphics& g, const juce::String& text, juce::Rectangle<float> r,
                  juce::Justification j = juce::Justification::centred)
{
    drawCaps (g, text, r, j, captionFont(), Colour::caption);
}

void drawKnobs (juce::Graphics& g, const PanelTables& p)
{
    for (const auto& k : p.knobs)
    {
        drawWell (g, valueWell (k));
        // A knob without a caption still has its value well.
        if (const char* c = captionOf (p, k.param))
        {
            const auto b = toFloat (k.bounds);
            drawCaption (g, c, { b.getX() - 4.0f, b.getY(), b.getWidth() + 8.0f, captionHeight });
        }
    }
}

void drawChoiceWell (juce::Graphics& g, const Layout::Rect& field, const char* caption)
{
    const auto well = fieldWell (field);
    drawWell (g, well);
    if (caption != nullptr)
        drawCaption (g, caption, well.withY (well.getY() - captionHeight - 1.0f).withHeight (captionHeight));
}

void drawChoices (juce::Graphics& g, const PanelTables& p)
{
    for (int j = 0; j < p.choices.count; ++j)
    {
        const auto& c = p.choices[j];
        // A negative parameter marks the field that no host parameter drives; it cannot be found
        // in the captions and has its own text.
        drawChoiceWell (g, c.field, c.param < 0 ? p.dispModeCaption : captionOf (p, c.param));
    }
    for (const auto& text : p.sectionTexts)
        drawChoiceWell (g, text, "PRESET");
}

void drawSwitchCaptions (juce::Graphics& g, const PanelTables& p)
{
    for (int j = 0; j < p.buttons.count; ++j)
    {
        const auto& b = p.buttons[j];
        // The other buttons carry their words in their own images, so only key switches are
        // captioned on the panel.
        if (!isKeySwitch (p, b))
            continue;
        const char* c = captionOf (p, b.param);
        if (c == nullptr)
            continue;
        const auto bounds = toFloat (b.bounds);
        const auto key = keySwitchKey (bounds);
        const auto r = bounds.withLeft (key.getRight() + 3.5f).withTrimmedRight (1.0f);
        // The comparison is by row in the button table, not by parameter.
        if (j == p.moduleSwitchButton)
            drawCaps (g, c, r, juce::Justification::centredLeft, titleFont(), Colour::title);
        else
            drawCaption (g, c, r, juce::Justification::centredLeft);
    }
}

// A point's position is a fraction of the bar's height, counted from the bottom. For a bar at y
// 100, 200 high, position 0.25 gives 300 - 50 = 250.
float levelY (const Layout::Rect& bar, const Layout::MeterCurvePoint& point)
{
    return static_cast<float> (bar.y + bar.h) - point.position * static_cast<float> (bar.h);
}

/// Short ticks beside a bar at its curve's breakpoints, on its right or its left.
void drawTicks (juce::Graphics& g, const Layout::Rect& bar, const Layout::MeterCurvePoint* curve, int count, bool right)
{
    g.setColour (Colour::scale.withAlpha (0.7f));
    for (int k = 0; k < count; ++k)
    {
        // Rounding down puts the tick on one whole pixel row, and the limit keeps it beside the
        // bar: for a bar from 100 to 300, position 0 gives 300, which becomes 299.
        const float y = juce::jlimit (static_cast<float> (bar.y), static_cast<float> (bar.y + bar.h) - 1.0f,
                                      std::floor (levelY (bar, curve[k])));
        // Either way the 2-pixel tick starts or ends 1.5 pixels from the bar, at the edge of the
        // well that drawMeterWell draws.
        g.fillRect (right ? static_cast<float> (bar.x + bar.w) + 1.5f : static_cast<float> (bar.x) - 3.5f, y, 2.0f,
                    1.0f);
    }
}

/// The levels of a bar's curve breakpoints, in a column beside it.
void drawLevels (juce::Graphics& g, const Layout::Rect& bar, const Layout::MeterCurvePoint* curve, int count,
                 float left, float right, juce::Justification j)
{
    const auto f = font (fonts().medium, 7.2f);
    for (int k = 0; k < count; ++k)
    {
        // Not rounded or limited as the ticks are: the 8-pixel text box is centred on the level,
        // so the end labels reach 4 pixels past the bar.
        const float y = levelY (bar, curve[k]);
        drawCaps (g, juce::String (juce::roundToInt (curve[k].value)), { left, y - 4.0f, right - left, 8.0f }, j, f,
                  Colour::scale);
    }
}

void drawMeterWell (juce::Graphics& g, const Layout::Rect& bar)
{
    drawWell (g, toFloat (bar).expanded (1.5f), 2.0f);
}

void drawMeters (juce::Graphics& g, const PanelTables& p)
{
    for (const auto& bar : p.meters)
        drawMeterWell (g, bar);
    for (const auto& peak : p.peaks)
        drawWell (g, toFloat (peak).expanded (2.5f, 0.0f));

    const auto& left = p.meters[0];
    const auto& right = p.meters[1];
    constexpr int outputCount = static_cast<int> (std::size (Layout::outputMeterCurve));
    drawTicks (g, left, Layout::outputMeterCurve, outputCount, true);
    drawTicks (g, right, Layout::outputMeterCurve, outputCount, false);
    // One column of numbers serves both bars and takes its heights from the left one, so both need
    // the same top and height. It starts 4 pixels from each bar because the ticks end at 3.5.
    drawLevels (g, left, Layout::outputMeterCurve, outputCount, static_cast<float> (left.x + left.w) + 4.0f,
                static_cast<float> (right.x) - 4.0f, juce::Justification::centred);
    for (int ch = 0; ch < 2; ++ch)
    {
        const auto bar = toFloat (p.meters[ch]);
        drawCaption (g, ch == 0 ? "L" : "R",
                     { bar.getX() - 4.0f, bar.getBottom() + 2.5f, bar.getWidth() + 8.0f, 7.0f });
    }

    // Everything below reads the gate's rectangles, so drawing meant for all products belongs
    // above this return.
    if (!p.hasGateMeters)
        return;
    const auto& level = p.gateMeters[0];
    const auto& reduction = p.gateMeters[1];
    drawMeterWell (g, level);
    drawMeterWell (g, reduction);
    // The middle of the gap is shared out between the two scales. If the level bar ends at 110 and
    // the reduction bar starts at 150, the columns are 113 to 130 and 130 to 147.
    const float mid = (static_cast<float> (level.x + level.w) + static_cast<float> (reduction.x)) / 2.0f;
    drawLevels (g, level, Layout::gateLevelCurve, static_cast<int> (std::size (Layout::gateLevelCurve)),
                static_cast<float> (level.x + level.w) + 3.0f, mid, juce::Justification::centredLeft);
    drawLevels (g, reduction, Layout::gateReductionCurve, static_cast<int> (std::size (Layout::gateReductionCurve)),
                mid, static_cast<float> (reduction.x) - 3.0f, juce::Justification::centredRight);
    drawCaption (g, "IN",
                 toFloat (level).withY (static_cast<float> (level.y) - 10.0f).withHeight (7.0f).expanded (4.0f, 0.0f));
    drawCaption (
        g, "GR",
        toFloat (reduction).withY (static_cast<float> (reduction.y) - 10.0f).withHeight (7.0f).expanded (4.0f, 0.0f));

    // The threshold slider's groove, along the travel of the thumb's point, and its caption.
    const auto s = toFloat (p.gateSlider);
    drawCaps (g, "THR", s.withY (s.getY() - 8.5f).withHeight (7.0f).expanded (5.0f, 0.0f), juce::Justification::centred,
              captionFont (6.6f), Colour::caption);
    g.setColour (juce::Colour (0xff0b0d10));
    // The groove stops 4 pixels short of the slider's bounds at both ends.
    g.fillRoundedRectangle (s.getCentreX() - 1.5f, s.getY() + 4.0f, 3.0f, s.getHeight() - 8.0f, 1.5f);
}
} // namespace

juce::Image drawPanel (const PanelTables& p)
{
    Canvas canvas (p.width, p.height);
    auto& g = canvas.g;
    drawBackground (g, p);
    drawMenuBar (g, p);
    for (const auto& group : p.groups)
    {
        auto r = groupRect (p, group);
        // The edge comes from the other group's own rectangle, before any alignment of that group,
        // so alignments do not chain. Only the named edge moves, and -1 means none.
        if (group.sameLeftAs >= 0)
            r.setLeft (groupRect (p, p.groups[static_cast<std::size_t> (group.sameLeftAs)]).getX());
        if (group.sameRightAs >= 0)
            r.setRight (groupRect (p, p.groups[static_cast<std::size_t> (group.sameRightAs)]).getRight());
        drawGroup (g, r);
        if (group.title != nullptr)
            drawCaps (g, group.title, r.reduced (8.0f, 0.0f).withY (r.getY() + 3.0f).withHeight (titleBand - 1.0f),
                      juce::Justification::centredLeft, titleFont(), Colour::title);
    }
    // The controls' recesses and captions come after the group loop so that they lie on top of the
    // boxes.
    drawDisplayBezel (g, p);
    drawKnobs (g, p);
    drawChoices (g, p);
    drawSwitchCaptions (g, p);
    drawMeters (g, p);
    return canvas.image;
}
} // namespace Skin
