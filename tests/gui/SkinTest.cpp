// The committed skin: every image an editor loads is there, at the size and frame grid its loader cuts it into and
// twice the size of the bounds it is scaled into; the bitmap fonts keep their neighbours apart at spacing -1; the
// grids' lines lie where the views' axes put their values; and the suite's editor opens on it without a failed
// image. With PURLANE_SNAPSHOT_DIR set the editor is also written out at 100 % and 200 %, to be looked at.
#include "SuiteEditorFixture.h"

#include "gui/display/TsAxis.h"
#include "gui/look/TsImageStrip.h"
#include "gui/views/DenoiseView.h"
#include "gui/views/EventViews.h"
#include "gui/views/RestHumView.h"
#include "plugs/PL6/PlEditorLayout.h"
#include "plugs/PLC6/PlcEditorLayout.h"
#include "plugs/PLG6/PlgEditorLayout.h"
#include "plugs/PLH6/PlhEditorLayout.h"
#include "plugs/PLN6/PlnEditorLayout.h"
#include "skin/AboutLogo.h"
#include "tests/support/CommittedSkin.h"
#include "tests/support/LogCapture.h"

namespace L = PlLayout;

namespace
{
constexpr int hiDpi = 2;

juce::File skinFolder()
{
    return juce::File (PURLANE_SKIN_DIR);
}

juce::Image load (const char* name)
{
    return juce::ImageFileFormat::loadFrom (skinFolder().getChildFile (name));
}

struct Expected
{
    const char* file;
    int cellWidth, cellHeight, frames;
};

/// A film strip or image drawn scaled into bounds of w x h.
Expected scaled (const char* file, int w, int h, int frames)
{
    return { file, hiDpi * w, hiDpi * h, frames };
}

/// The images and the bounds the editors draw them into.
std::vector<Expected> editorImages()
{
    std::vector<Expected> e {
        scaled (L::panelImage, L::width, L::height, 1),
        scaled (PlnLayout::panelImage, PlnLayout::width, PlnLayout::height, 1),
        scaled (PlhLayout::panelImage, PlhLayout::width, PlhLayout::height, 1),
        scaled (PlcLayout::panelImage, PlcLayout::width, PlcLayout::height, 1),
        scaled (PlgLayout::panelImage, PlgLayout::width, PlgLayout::height, 1),
        { Layout::gateLevelMeterImage, PlgLayout::gateLevelBounds.w, PlgLayout::gateLevelBounds.h, 1 },
        scaled (Layout::dialStrip, 44, 36, Layout::dialFrames),
        scaled (Layout::stepStrip, L::choices[0].step.w, L::choices[0].step.h, Layout::stepFrames),
        scaled (Layout::gridFreq, L::viewBounds.w, L::viewBounds.h, 1),
        scaled (Layout::gridStereoFreq, L::viewBounds.w, L::viewBounds.h, 1),
        scaled (Layout::gridMono, L::viewBounds.w, L::viewBounds.h, 1),
        scaled (Layout::gridStereo, L::viewBounds.w, L::viewBounds.h, 1),
        scaled (Layout::imageList[Layout::Image::LabelsVertical].file, L::vertLabelBounds.w, L::vertLabelBounds.h, 14),
        scaled (Layout::imageList[Layout::Image::LabelsHorizontal].file, L::horizLabelBounds.w, L::horizLabelBounds.h,
                4),
        scaled (Layout::imageList[Layout::Image::Selector].file, L::viewTabBounds.w, L::viewTabBounds.h, 4),
        // The meter bars copy rows 1:1.
        { Layout::outputMeterImage, L::meterBounds[0].w, L::meterBounds[0].h, 1 },
        { Layout::gateLevelMeterImage, L::gateLevelBounds.w, L::gateLevelBounds.h, 1 },
        { Layout::gateReductionMeterImage, L::gateReductionBounds.w, L::gateReductionBounds.h, 1 },
    };
    auto buttons = [&e] (const auto& table, const auto& images)
    {
        for (const auto& b : table)
        {
            const auto& row = Layout::imageList[images[b.image]];
            e.push_back (scaled (row.file, b.bounds.w, b.bounds.h, row.rows));
        }
    };
    buttons (L::buttons, L::imageRows);
    buttons (PlnLayout::buttons, PlnLayout::imageRows);
    buttons (PlhLayout::buttons, PlhLayout::imageRows);
    buttons (PlcLayout::buttons, PlcLayout::imageRows);
    buttons (PlgLayout::buttons, PlgLayout::imageRows);
    for (const auto& m : Layout::menuBar)
        if (m.file != nullptr)
            e.push_back (scaled (m.file, m.bounds.w, m.bounds.h, m.frames));
    return e;
}
} // namespace

TEST (Skin, EveryImageIsThereWithTheGridItsLoaderCutsAndTwiceTheSizeOfItsBounds)
{
    for (const Expected& e : editorImages())
    {
        const juce::Image image = load (e.file);
        ASSERT_TRUE (image.isValid()) << e.file;
        EXPECT_EQ (image.getWidth(), e.cellWidth) << e.file;
        EXPECT_EQ (image.getHeight(), e.cellHeight * e.frames) << e.file;
    }
    // Loaded but not drawn scaled: every row of the image list holds whole frames.
    for (const auto& row : Layout::imageList)
    {
        const juce::Image image = load (row.file);
        ASSERT_TRUE (image.isValid()) << row.file;
        EXPECT_EQ (image.getHeight() % row.rows, 0) << row.file;
    }
    // Handles, drawn unscaled and centred: two frames of odd sizes, so that a centre falls on a pixel.
    for (const char* handle :
         { "Tessoric_displayhandle_small_03yellow.png", "Tessoric_displayhandle_small_07blue.png",
           Layout::imageList[Layout::Image::HandleHP].file, Layout::imageList[Layout::Image::HandleLP].file })
    {
        const juce::Image image = load (handle);
        ASSERT_TRUE (image.isValid()) << handle;
        EXPECT_EQ (image.getHeight(), 2 * image.getWidth()) << handle;
        EXPECT_EQ (image.getWidth() % 2, 1) << handle;
    }
    // The About box's logo is built in.
    const juce::Image logo = juce::ImageCache::getFromMemory (AboutLogo::png, AboutLogo::size);
    EXPECT_EQ (logo.getWidth(), 254);
    EXPECT_EQ (logo.getHeight(), 114);

    const juce::Image thumb = load (Layout::imageList[Layout::Image::MeterSlider].file);
    EXPECT_LE (thumb.getWidth(), L::gateSliderBounds.w);
    EXPECT_LT (thumb.getHeight(), L::gateSliderBounds.h / 4);
}

TEST (Skin, FontsFollowTheWidthTableAndKeepNeighboursApartInTheirFields)
{
    const TsImageFont widths;
    int total = 0;
    for (int c = 32; c < 127; ++c)
        total += widths.advance (static_cast<char> (c));

    for (const char* name : { Layout::blueFont, Layout::blueNegFont, Layout::redFont })
    {
        const juce::Image image = load (name);
        ASSERT_TRUE (image.isValid()) << name;
        EXPECT_EQ (image.getWidth(), total) << name;
        EXPECT_LE (image.getHeight(), Layout::entryHeight - 2) << name;
    }

    // Drawn with spacing -1, a glyph's last column lies under the next one's first: its ink must leave the last
    // two columns free, so that one clear column stays between them (the arm of the r alone reaches into it).
    const juce::Image blue = load (Layout::blueFont);
    int x0 = 0;
    for (int c = 32; c < 127; ++c)
    {
        const int w = widths.advance (static_cast<char> (c));
        for (int column = w - (c == 'r' ? 1 : 2); column < w; ++column)
            for (int y = 0; y < blue.getHeight(); ++y)
                EXPECT_EQ (blue.getPixelAt (x0 + column, y).getAlpha(), 0)
                    << "'" << static_cast<char> (c) << "' column " << column;
        x0 += w;
    }

    // The longest values of their fields fit with a pixel to spare on each side.
    TsImageFont font;
    font.setSpacing (-1);
    for (const char* text : { "60.000 Hz", "12.5 kHz", "-40.0 dB", "500 msec" })
        EXPECT_LE (font.textWidth (juce::String (text)) - 1, 44 - 2) << text;
}

TEST (Skin, GridLinesAndLabelTicksLieWhereTheViewsAxesPutTheirValues)
{
    struct Line
    {
        const char* grid;
        bool vertical;
        float value, min, max;
        bool log;
        Layout::Rect lane;
    };
    const Line lines[] = {
        { Layout::gridFreq, true, 1000.0f, 20.0f, 20000.0f, true, L::plotArea },
        { Layout::gridFreq, true, 100.0f, 20.0f, 20000.0f, true, L::plotArea },
        { Layout::gridStereoFreq, true, 10000.0f, 20.0f, 20000.0f, true, L::lowerLane },
        { Layout::gridMono, true, -0.5f, -1.0f, 0.0f, false, L::plotArea },
        { Layout::gridStereo, true, -0.25f, -1.0f, 0.0f, false, L::upperLane },
        { Layout::gridFreq, false, -40.0f, -80.0f, 0.0f, false, L::plotArea },
        { Layout::gridStereo, false, -20.0f, -40.0f, 0.0f, false, L::lowerLane },
    };
    for (const Line& l : lines)
    {
        const juce::Image grid = load (l.grid);
        ASSERT_TRUE (grid.isValid()) << l.grid;
        TsAxis axis;
        axis.set (l.min, l.max, l.log, l.vertical ? l.lane.w : l.lane.h);
        // The views draw a value at lane x + pixel (across) or lane bottom - pixel (up).
        const int at =
            l.vertical ? l.lane.x + axis.valueToPixel (l.value) : l.lane.y + l.lane.h - axis.valueToPixel (l.value);
        auto brightness = [&] (int p)
        {
            // Between the lines of the other direction.
            const int mid = l.vertical ? hiDpi * (l.lane.y + l.lane.h * 3 / 16) : hiDpi * (l.lane.x + 7);
            return l.vertical ? grid.getPixelAt (hiDpi * p, mid).getBrightness()
                              : grid.getPixelAt (mid, hiDpi * p).getBrightness();
        };
        EXPECT_GT (brightness (at), brightness (at - 3)) << l.grid << " " << l.value;
        EXPECT_GT (brightness (at), brightness (at + 3)) << l.grid << " " << l.value;
    }

    // The labels' ticks, at the strips' edges next to the display: -40 dB in the frame of 0 to -80 dB (4), halfway
    // down the plot, and 1 kHz in the frequency frame (3).
    const juce::Image vertical = load (Layout::imageList[Layout::Image::LabelsVertical].file);
    const int frameHeight = hiDpi * L::vertLabelBounds.h;
    const int tickY = L::viewBounds.y - L::vertLabelBounds.y + L::plotArea.y + L::plotArea.h / 2;
    auto vertTick = [&] (int y)
    { return vertical.getPixelAt (vertical.getWidth() - 2, 4 * frameHeight + hiDpi * y).getBrightness(); };
    EXPECT_GT (vertTick (tickY), vertTick (tickY - 3));
    EXPECT_GT (vertTick (tickY), vertTick (tickY + 3));

    const juce::Image horizontal = load (Layout::imageList[Layout::Image::LabelsHorizontal].file);
    TsAxis frequency;
    frequency.set (20.0f, 20000.0f, true, L::plotArea.w);
    const int tickX = L::viewBounds.x - L::horizLabelBounds.x + L::plotArea.x + frequency.valueToPixel (1000.0f);
    auto horizTick = [&] (int x)
    { return horizontal.getPixelAt (hiDpi * x, 4 * hiDpi * L::horizLabelBounds.h - 2).getBrightness(); };
    EXPECT_GT (horizTick (tickX), horizTick (tickX - 3));
    EXPECT_GT (horizTick (tickX), horizTick (tickX + 3));

    // Every product shares the strips and grids, so each puts its view where they expect it.
    struct Display
    {
        const char* product;
        Layout::Rect view, vert, horiz;
    };
    const Display displays[] = {
        { "noise", PlnLayout::viewBounds, PlnLayout::vertLabelBounds, PlnLayout::horizLabelBounds },
        { "click", PlcLayout::viewBounds, PlcLayout::vertLabelBounds, PlcLayout::horizLabelBounds },
        { "hum", PlhLayout::viewBounds, PlhLayout::vertLabelBounds, PlhLayout::horizLabelBounds },
        { "gate", PlgLayout::viewBounds, PlgLayout::vertLabelBounds, PlgLayout::horizLabelBounds },
    };
    for (const Display& d : displays)
    {
        EXPECT_EQ (d.view.w, L::viewBounds.w) << d.product;
        EXPECT_EQ (d.view.h, L::viewBounds.h) << d.product;
        EXPECT_EQ (d.view.y - d.vert.y, L::viewBounds.y - L::vertLabelBounds.y) << d.product;
        EXPECT_EQ (d.view.x - d.horiz.x, L::viewBounds.x - L::horizLabelBounds.x) << d.product;
        EXPECT_EQ (d.vert.h, L::vertLabelBounds.h) << d.product;
        EXPECT_EQ (d.horiz.w, L::horizLabelBounds.w) << d.product;
    }
    auto same = [] (const Layout::Rect& a, const Layout::Rect& b)
    { return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h; };
    EXPECT_TRUE (same (PlnLayout::plotArea, L::plotArea) && same (PlhLayout::plotArea, L::plotArea) &&
                 same (PlgLayout::plotArea, L::plotArea));
    EXPECT_TRUE (same (PlnLayout::upperLane, L::upperLane) && same (PlnLayout::lowerLane, L::lowerLane) &&
                 same (PlcLayout::upperLane, L::upperLane) && same (PlcLayout::lowerLane, L::lowerLane));
}

class SkinnedSuiteEditorTest : public SuiteEditorTest
{
    const CommittedSkin skin;
};

TEST_F (SkinnedSuiteEditorTest, OpensOnTheSkinWithoutAFailedImageAndCoversItsWindow)
{
    prepare (48000.0, 2);
    LogCapture log (LogLevel::Critical);
    PlEditor& ed = open();
    pump();
    EXPECT_EQ (log.text().find ("image load failed"), std::string::npos) << log.text();

    for (int percent : { 100, 200 })
    {
        const float scale = static_cast<float> (percent) / 100.0f;
        const juce::Image shot = ed.createComponentSnapshot (ed.getLocalBounds(), true, scale);
        ASSERT_EQ (shot.getWidth(), juce::roundToInt (L::width * scale));
        int transparent = 0;
        for (int y = 0; y < shot.getHeight(); y += 3)
            for (int x = 0; x < shot.getWidth(); x += 3)
                transparent += shot.getPixelAt (x, y).getAlpha() < 255 ? 1 : 0;
        EXPECT_EQ (transparent, 0) << percent;

        saveSnapshot (shot, ("skin-suite-" + juce::String (percent) + ".png").toRawUTF8());
    }
}

namespace
{
/// Pixels of the display area bright enough to be a trace: the grid and its labels stay well below.
int tracePixels (const juce::Image& shot)
{
    int n = 0;
    for (int y = L::viewBounds.y; y < L::viewBounds.y + L::viewBounds.h; ++y)
        for (int x = L::viewBounds.x; x < L::viewBounds.x + L::viewBounds.w; ++x)
            n += shot.getPixelAt (x, y).getBrightness() > 0.5f ? 1 : 0;
    return n;
}
} // namespace

TEST_F (SkinnedSuiteEditorTest, EveryViewsTracesStandOutFromItsGrid)
{
    prepare (48000.0, 2);
    PlEditor& ed = open();
    RestorationSignal signal (11);
    for (int on : { Param::HumModule, Param::HumEnable, Param::ClickModule, Param::ClickEnable, Param::CrackEnable,
                    Param::NoiseModule, Param::GateModule, Param::BwHiEnable, Param::BwLoEnable })
        processor->setParamNormEdited (on, 1.0f);

    struct Shot
    {
        int view, page;
        const char* name;
    };
    const Shot shots[] = {
        { L::View::Hum, 0, "hum" },           { L::View::Click, 0, "click" },       { L::View::Noise, 0, "noise" },
        { L::View::Noise, 1, "noise-floor" }, { L::View::Noise, 3, "noise-thres" }, { L::View::Gate, 0, "gate" },
    };
    for (const Shot& s : shots)
    {
        ed.selectView (s.view);
        ed.getDenoiseView().setPage (s.page);
        playToEveryView (ed, signal);
        const juce::Image shot = ed.createComponentSnapshot (ed.getLocalBounds());
        EXPECT_GT (tracePixels (shot), 300) << s.name;
        if (std::getenv ("PURLANE_SNAPSHOT_DIR") != nullptr) // a large picture, drawn only to be written out
            saveSnapshot (ed.createComponentSnapshot (ed.getLocalBounds(), true, 2.0f),
                          (juce::String ("skin-view-") + s.name + ".png").toRawUTF8());
    }
    // Nothing of the grids themselves is that bright.
    for (const char* name : { Layout::gridFreq, Layout::gridStereoFreq, Layout::gridMono, Layout::gridStereo })
    {
        const juce::Image grid = load (name);
        float brightest = 0.0f;
        for (int y = 0; y < grid.getHeight(); ++y)
            for (int x = 0; x < grid.getWidth(); ++x)
                brightest = juce::jmax (brightest, grid.getPixelAt (x, y).getBrightness());
        EXPECT_LT (brightest, 0.5f) << name;
    }
}
