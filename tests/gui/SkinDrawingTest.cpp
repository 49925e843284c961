// With a skin in place, every image lands where the tables say: the knob's film-strip frame for its value, the lit
// part of a meter from the bottom, the panel behind everything and the bitmap font's glyphs.
#include "SuiteEditorFixture.h"

#include "dsp/Param.h"
#include "gui/layout/PanelLayout.h"
#include "plugs/PL6/PlEditorLayout.h"

namespace L = PlLayout;

namespace
{
juce::File skinFolder()
{
    return juce::File (juce::String (std::getenv ("TESSORIC_DATA_DIR"))).getChildFile ("Tessoric/Purlane 6/gui");
}

void writePng (const juce::Image& image, const char* name)
{
    const juce::File file = skinFolder().getChildFile (name);
    file.deleteFile();
    juce::FileOutputStream out (file);
    ASSERT_TRUE (juce::PNGImageFormat().writeImageToStream (image, out)) << name;
}

juce::Image filled (int w, int h, juce::Colour c)
{
    juce::Image image (juce::Image::ARGB, w, h, true);
    image.clear (image.getBounds(), c);
    return image;
}

juce::Colour frameColour (int frame)
{
    return juce::Colour (static_cast<juce::uint8> (frame), static_cast<juce::uint8> (255 - frame), 128);
}

struct SkinFolder
{
    SkinFolder()
    {
        skinFolder().createDirectory();
        juce::Image dial (juce::Image::ARGB, 44, 36 * Layout::dialFrames, true);
        for (int f = 0; f < Layout::dialFrames; ++f)
            dial.clear ({ 0, 36 * f, 44, 36 }, frameColour (f));
        writePng (dial, Layout::dialStrip);
        writePng (filled (11, 109, juce::Colours::lime), Layout::outputMeterImage);
        writePng (filled (768, 547, juce::Colour (0xff505050)), L::panelImage);
        writePng (filled (600, 10, juce::Colours::white), Layout::blueFont);
    }

    ~SkinFolder() { skinFolder().deleteRecursively(); }
};
} // namespace

TEST_F (SuiteEditorTest, SkinImagesLandWhereTheTablesSay)
{
    const SkinFolder skin;
    PlEditor& ed = open();
    processor->setParamNormEdited (L::knobs[1].param, 0.5f); // frame 65 of 131
    ed.timerCallback();
    ed.getLevelValue (0).set (-12.0f, true); // half of the bar
    const juce::Image shot = ed.createComponentSnapshot (ed.getLocalBounds());

    const auto& knob = L::knobs[1].bounds;
    EXPECT_EQ (shot.getPixelAt (knob.x + 22, knob.y + 18), frameColour (65));
    const auto& bar = L::meterBounds[0];
    EXPECT_EQ (shot.getPixelAt (bar.x + 5, bar.y + bar.h - 3), juce::Colours::lime);
    EXPECT_EQ (shot.getPixelAt (bar.x + 5, bar.y + 54), juce::Colours::lime);       // the bottom 55 of 109 rows
    EXPECT_EQ (shot.getPixelAt (bar.x + 5, bar.y + 53), juce::Colour (0xff505050)); // the panel shows above them
    EXPECT_EQ (shot.getPixelAt (700, 530), juce::Colour (0xff505050));

    // The entry field below the knob draws its text's glyphs (white) centred in the field
    const juce::Rectangle<int> field (knob.x, knob.y + 36, knob.w, Layout::entryHeight);
    int white = 0;
    for (int y = field.getY(); y < field.getBottom(); ++y)
        for (int x = field.getX(); x < field.getRight(); ++x)
            white += shot.getPixelAt (x, y) == juce::Colours::white ? 1 : 0;
    EXPECT_GT (white, 20);
}
