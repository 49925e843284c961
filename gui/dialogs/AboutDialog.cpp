// The About box: the product's logo, its product line (name, version, format, build) and the build date.
#include "framework/TsPaths.h"
#include "framework/TsProcessor.h"
#include "gui/ModalOwner.h"
#include "gui/dialogs/DialogWindows.h"
#include "gui/dialogs/Dialogs.h"

namespace
{
constexpr int logoWidth = 254, logoHeight = 114;

/// The logo, drawn once and kept in the image cache.
juce::Image logo()
{
    constexpr juce::int64 cacheId = 0x506c36416230; // "Pl6Ab0"
    juce::Image image = juce::ImageCache::getFromHashCode (cacheId);
    if (image.isValid())
        return image;
    image = juce::Image (juce::Image::ARGB, logoWidth, logoHeight, true);
    juce::Graphics g (image);
    const juce::Rectangle<float> r (2.0f, 2.0f, logoWidth - 4.0f, logoHeight - 4.0f);
    g.setGradientFill (juce::ColourGradient (juce::Colour (0xff1d4e63), r.getTopLeft(), juce::Colour (0xff0e2733),
                                             r.getBottomRight(), false));
    g.fillRoundedRectangle (r, 10.0f);
    g.setColour (juce::Colour (0xff95ff9c));
    g.drawRoundedRectangle (r, 10.0f, 2.0f);
    juce::Path wave;
    for (int x = 0; x <= logoWidth - 40; ++x)
    {
        const float t = static_cast<float> (x) / static_cast<float> (logoWidth - 40);
        const float y = 84.0f + 10.0f * std::sin (t * 18.0f) * (1.0f - t);
        x == 0 ? wave.startNewSubPath (20.0f, y) : wave.lineTo (20.0f + static_cast<float> (x), y);
    }
    g.strokePath (wave, juce::PathStrokeType (1.5f));
    g.setColour (juce::Colours::white);
    g.setFont (juce::Font (40.0f, juce::Font::bold));
    g.drawText ("PURLANE 6", juce::Rectangle<int> (0, 14, logoWidth, 46), juce::Justification::centred);
    g.setFont (juce::Font (13.0f));
    g.setColour (juce::Colour (0xffadd8e6));
    g.drawText ("AUDIO RESTORATION", juce::Rectangle<int> (0, 56, logoWidth, 18), juce::Justification::centred);
    juce::ImageCache::addImageToCache (image, cacheId);
    return image;
}

class AboutComponent : public juce::Component, public juce::Button::Listener
{
public:
    explicit AboutComponent (const TsProcessor& processor)
    {
        for (auto* label : { &product, &build })
        {
            label->setFont (juce::Font (15.0f, juce::Font::plain));
            label->setJustificationType (juce::Justification::topLeft);
            label->setEditable (false);
            label->setColour (juce::Label::textColourId, juce::Colours::white);
            addAndMakeVisible (*label);
        }
        product.setComponentID ("product");
        product.setText (getProductString (processor), juce::dontSendNotification);
        build.setComponentID ("new label");
        build.setText ("Build date: " + getBuildDate(), juce::dontSendNotification);
        product.setBounds (32, 146, 300, 24);
        build.setBounds (32, 168, 300, 24);
        ok.setComponentID ("okButton");
        ok.setBounds (137, 232, 79, 24);
        ok.addListener (this);
        addAndMakeVisible (ok);
        product.setInterceptsMouseClicks (false, false);
        build.setInterceptsMouseClicks (false, false);
        setSize (348, 272);
    }

    void paint (juce::Graphics& g) override
    {
        g.fillAll (juce::Colour (0xFF323E44));
        g.drawImageWithin (logo(), 44, 4, 254, 132, juce::RectanglePlacement::centred);
    }

    void resized() override {}

    void buttonClicked (juce::Button*) override
    {
        if (auto* w = getTopLevelComponent())
            w->exitModalState (1);
    }

    void mouseDown (const juce::MouseEvent&) override
    {
        if (auto* w = getTopLevelComponent())
            w->exitModalState (0);
    }

private:
    juce::Label product, build;
    juce::TextButton ok { "OK" };
};
} // namespace

void runAboutDialog (ModalOwner& modals, const TsProcessor& processor)
{
    modals.showDialog (std::make_unique<TsDialogWindow> ("About", new AboutComponent (processor), true), {});
}
