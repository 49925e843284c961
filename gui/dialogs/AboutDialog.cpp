// The About box: the product's logo, its product line (name, version, format, build) and the build date.
#include "framework/TsPaths.h"
#include "framework/TsProcessor.h"
#include "gui/ModalOwner.h"
#include "gui/dialogs/DialogWindows.h"
#include "gui/dialogs/Dialogs.h"
#include "skin/AboutLogo.h"

namespace
{
/// The logo, decoded once and kept in the image cache.
juce::Image logo()
{
    return juce::ImageCache::getFromMemory (AboutLogo::png, AboutLogo::size);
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
