// purlane-skin OUT_FOLDER [FONT_FOLDER]
//
// Draws every skin image of the five products into OUT_FOLDER (skin/gui in the tree), from the editors' own layout
// tables, and the About box's logo, which the program has built in, next to it (skin/PurlaneLogo.png). FONT_FOLDER
// holds the Inter font files (the system's, by default).
#include "Controls.h"
#include "Display.h"
#include "Panel.h"
#include "PixelFont.h"
#include "Products.h"

#include <cstdio>
#include <stdexcept>

namespace
{
using namespace Skin;
namespace Image = Layout::Image;

// Number of images that save could not write. Drawing goes on after such a failure, and main turns
// a count above zero into exit code 1, so a single run names each file that failed.
int failures = 0;

// Writes the image as a PNG under the given name in the folder, replacing a file already there. A
// failure is printed and counted, not thrown, so the caller needs no check.
void save (const juce::File& folder, const char* name, const juce::Image& image)
{
    const auto file = folder.getChildFile (name);
    // juce::FileOutputStream opens an existing file at its end, to append. Without this deletion a
    // second run would put the new PNG after the old one's bytes and the old picture would still
    // show.
    file.deleteFile();
    juce::FileOutputStream out (file);
    juce::PNGImageFormat png;
    // The stream is tested first, so the encoder is not handed one that failed to open.
    if (!out.openedOk() || !png.writeImageToStream (image, out))
    {
        std::fprintf (stderr, "purlane-skin: cannot write %s\n", file.getFullPathName().toRawUTF8());
        ++failures;
    }
}

/// The face drawn for each row of the image list, at the size of the bounds it is drawn into.
juce::Image drawListImage (int row, const Layout::Rect& size)
{
    switch (row)
    {
        case Image::Enable: return drawKeySwitch (size.w, size.h);
        case Image::Bypass: return drawLampButton (size.w, size.h, "BYPASS", 4);
        case Image::Auto: return drawLampButton (size.w, size.h, "AUTO", 4);
        case Image::Amount: return drawPageButton (size.w, size.h, "AMOUNT");
        case Image::Attack: return drawPageButton (size.w, size.h, "ATTACK");
        case Image::Floor: return drawPageButton (size.w, size.h, "FLOOR");
        case Image::Release: return drawPageButton (size.w, size.h, "RELEASE");
        case Image::Reset: return drawLampButton (size.w, size.h, "RESET", 2);
        case Image::Thres: return drawPageButton (size.w, size.h, "THRES");
        case Image::Display: return drawLampButton (size.w, size.h, "DISPLAY", 4);
        case Image::Edit: return drawLampButton (size.w, size.h, "EDIT", 4);
        case Image::Learn: return drawLampButton (size.w, size.h, "LEARN", 4);
        case Image::Monitor: return drawLampButton (size.w, size.h, "MONITOR", 4);
        // The band handles and the slider thumb take nothing from the size: their functions set
        // their own dimensions.
        case Image::HandleHP: return drawBandHandle (true);
        case Image::HandleLP: return drawBandHandle (false);
        case Image::Select: return drawSelectButton (size.w, size.h);
        case Image::MeterSlider: return drawSliderThumb();
        // The two label strips and the view tab do not get here, since drawAll draws those rows
        // itself. A row added to the image list needs a case in one of the two switches.
        default: return {};
    }
}

/// The size a list image is drawn at: the bounds of the first button that uses it, in any product.
Layout::Rect listImageSize (int row)
{
    if (row == Image::Select) // the step buttons of the choice fields
        return productPanels().front().choices[0].step;
    // Products are searched in their list order and buttons in row order, and the first match
    // wins. A button's image number indexes its own product's image list, whose entry is the
    // family-wide row, so it has to go through panel.images before it can be compared with the row
    // wanted.
    for (const auto& panel : productPanels())
        for (const auto& b : panel.buttons)
            if (panel.images[b.image] == row)
                return b.bounds;
    // Not on any panel: loaded by every editor all the same, drawn at the size of its kind.
    return { 0, 0, 58, 32 };
}

void drawMenuBarImages (const juce::File& out)
{
    namespace Item = Layout::MenuBarItem;
    // The loop index serves both as a row of Layout::menuBar and as an Item value, so the table
    // has to keep the order of the enumeration.
    for (int i = 0; i < Item::Count; ++i)
    {
        const auto& row = Layout::menuBar[i];
        // An item without a file has no image of its own; the panel shows it as a recess, drawn by
        // drawMenuBar in Panel.cpp.
        if (row.file == nullptr)
            continue;
        const auto& b = row.bounds;
        switch (i)
        {
            case Item::Bypass: save (out, row.file, drawMenuButton (b.w, b.h, "BYPASS", row.frames)); break;
            case Item::Undo: save (out, row.file, drawMenuButton (b.w, b.h, "UNDO", row.frames)); break;
            case Item::Copy: save (out, row.file, drawMenuButton (b.w, b.h, "COPY", row.frames)); break;
            case Item::BankA: save (out, row.file, drawMenuButton (b.w, b.h, "A", row.frames)); break;
            case Item::BankB: save (out, row.file, drawMenuButton (b.w, b.h, "B", row.frames)); break;
            case Item::Previous:
                save (out, row.file, drawMenuButton (b.w, b.h, {}, row.frames, MenuGlyph::Previous));
                break;
            case Item::Next: save (out, row.file, drawMenuButton (b.w, b.h, {}, row.frames, MenuGlyph::Next)); break;
            case Item::Preset: save (out, row.file, drawMenuButton (b.w, b.h, "PRESET", row.frames)); break;
            case Item::Tools: save (out, row.file, drawMenuButton (b.w, b.h, "TOOLS", row.frames)); break;
            // An item with a file but no case above writes nothing and counts no failure, so a new
            // menu button needs its own case.
            default: break;
        }
    }
}

void drawAll (const juce::File& out)
{
    // The first product gives the sizes of the images that are drawn once for all. It therefore
    // has to be one with a knob, a choice field, the view tab and the gate meters; Rows does not
    // check its index.
    const auto& suite = productPanels().front();
    const auto& display = suite.display;

    save (out, Layout::dialStrip, drawDial (suite.knobs[0].bounds.w, suite.knobs[0].bounds.h, Layout::dialFrames));
    // Here too the index is both an Image value and a row of Layout::imageList, which supplies the
    // file name.
    for (int row = 0; row < Image::Count; ++row)
    {
        switch (row)
        {
            case Image::LabelsHorizontal:
                save (out, Layout::imageList[row].file, drawHorizontalLabels (display));
                break;
            case Image::LabelsVertical: save (out, Layout::imageList[row].file, drawVerticalLabels (display)); break;
            case Image::Selector:
                save (out, Layout::imageList[row].file, drawViewTab (display, { "HUM", "CLICK", "NOISE", "GATE" }));
                break;
            default: save (out, Layout::imageList[row].file, drawListImage (row, listImageSize (row))); break;
        }
    }

    save (out, Layout::blueFont, drawPixelFont (Colour::value, juce::Colours::transparentBlack));
    save (out, Layout::blueNegFont, drawPixelFont (Colour::well, Colour::value));
    save (out, Layout::redFont, drawPixelFont (Colour::over, juce::Colours::transparentBlack));

    const auto& bar = suite.meters[0];
    save (out, Layout::outputMeterImage,
          drawMeterBar (bar.w, bar.h, Layout::outputMeterCurve, static_cast<int> (std::size (Layout::outputMeterCurve)),
                        {}, {}, true));
    // Both gate images take the size of gateMeters[0], the level bar. The panel places the
    // reduction bar by gateMeters[1], so the two rows need the same width and height.
    const auto& gate = suite.gateMeters[0];
    save (out, Layout::gateLevelMeterImage,
          drawMeterBar (gate.w, gate.h, Layout::gateLevelCurve, static_cast<int> (std::size (Layout::gateLevelCurve)),
                        juce::Colour (0xff2fae55), juce::Colour (0xff7dff9e), false));
    save (out, Layout::gateReductionMeterImage,
          drawMeterBar (gate.w, gate.h, Layout::gateReductionCurve,
                        static_cast<int> (std::size (Layout::gateReductionCurve)), juce::Colour (0xff1f5fd6),
                        juce::Colour (0xff4f9bff), false));

    save (out, Layout::gridFreq, drawGrid (display, GridKind::Frequency));
    save (out, Layout::gridStereoFreq, drawGrid (display, GridKind::StereoFrequency));
    save (out, Layout::gridMono, drawGrid (display, GridKind::Time));
    save (out, Layout::gridStereo, drawGrid (display, GridKind::StereoTime));

    save (out, floorHandleImage, drawPointHandle (juce::Colour (255, 255, 0)));
    save (out, scaleHandleImage, drawPointHandle (juce::Colour (0, 120, 255)));

    drawMenuBarImages (out);
    for (const auto& panel : productPanels())
        save (out, panel.file, drawPanel (panel));

    // The parent folder needs no creating: it exists once main has made the output folder inside
    // it.
    save (out.getParentDirectory(), "PurlaneLogo.png", drawAboutLogo (254, 114));
}
} // namespace

// Returns 2 when the output folder is not given, 1 when a folder, the fonts, the drawing or a file
// fails, and 0 when each image was written.
int main (int argc, char** argv)
{
    if (argc < 2)
    {
        std::fprintf (stderr, "usage: purlane-skin OUT_FOLDER [FONT_FOLDER]\n");
        return 2;
    }
    // A relative path is resolved against the working directory and an absolute one replaces it:
    // run from /src, skin/gui becomes /src/skin/gui, while /tmp/out stays as it is.
    const juce::File out = juce::File::getCurrentWorkingDirectory().getChildFile (argv[1]);
    const juce::File fontFolder (argc > 2 ? juce::String (argv[2]) : juce::String ("/usr/share/fonts/opentype/inter"));
    if (!out.createDirectory())
    {
        std::fprintf (stderr, "purlane-skin: cannot make %s\n", out.getFullPathName().toRawUTF8());
        return 1;
    }
    // The fonts have to be loaded before anything is drawn, since the drawing code takes its
    // typefaces from fonts().
    if (!loadFonts (fontFolder))
    {
        std::fprintf (stderr, "purlane-skin: the Inter font files are not in %s\n",
                      fontFolder.getFullPathName().toRawUTF8());
        return 1;
    }
    // An exception ends the run at once, and the images saved before it stay on disk.
    try
    {
        drawAll (out);
    }
    catch (const std::exception& e)
    {
        std::fprintf (stderr, "purlane-skin: %s\n", e.what());
        return 1;
    }
    return failures == 0 ? 0 : 1;
}
