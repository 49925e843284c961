// With a live signal every view draws its traces inside the display area. With PURLANE_SNAPSHOT_DIR set, the
// editor is also written out as PNG files, one for each view and noise page, to be looked at.
#include "SuiteEditorFixture.h"

#include "dsp/Param.h"
#include "plugs/PL6/PlEditorLayout.h"
#include "tests/support/CommittedSkin.h"
#include "tests/support/Components.h"

namespace L = PlLayout;

namespace
{
ModalOwner& getEditorModals (PlEditor& ed)
{
    return ed.getModalOwner();
}
} // namespace

TEST_F (SuiteEditorTest, EveryViewDrawsItsLiveTracesInsideTheDisplay)
{
    prepare (48000.0, 2);
    const CommittedSkin skin;
    PlEditor& ed = open();
    RestorationSignal signal (7);
    // All four modules are switched on before the first shot, so that whichever view is selected
    // has something to draw.
    for (int on : { Param::HumModule, Param::HumEnable, Param::ClickModule, Param::ClickEnable, Param::CrackEnable,
                    Param::NoiseModule, Param::GateModule })
        processor->setParamNormEdited (on, 1.0f);

    struct Shot
    {
        // Used both to select the view and as an index into the `views` array below.
        int view;
        // 0 means no page button is on; 1 and 2 choose the first and second page button, rows 19
        // and 20.
        int page;
        const char* file;
    };
    const Shot shots[] = {
        { L::View::Hum, 0, "view-hum.png" },
        { L::View::Click, 0, "view-click.png" },
        { L::View::Noise, 0, "view-noise.png" },
        { L::View::Noise, 1, "view-noise-floor.png" },
        { L::View::Noise, 2, "view-noise-amount.png" },
        { L::View::Gate, 0, "view-gate.png" },
    };
    for (const Shot& s : shots)
    {
        ed.selectView (s.view);
        // The page buttons are rows 19 (FLOOR) to 23; a page button switched off shows the spectra alone
        const int row = 18 + std::max (1, s.page);
        // The state is set before `selectDenoisePage()` is called and without a notification, so
        // the page is chosen once, by that call. Page 0 also uses row 19, but with its button off.
        ed.getButton (row)->setToggleState (s.page > 0, juce::dontSendNotification);
        ed.selectDenoisePage (row);
        playToEveryView (ed, signal);
        saveSnapshot (ed, s.file);
        // The order has to match the values of `L::View`, because `s.view` is the index. A view
        // added or moved there must be moved here as well.
        juce::Component* views[] = { &ed.getHumView(), &ed.getClickView(), &ed.getDenoiseView(), &ed.getGateView() };
        juce::Component& view = *views[s.view];
        // The view is rendered alone, so the rest of the editor cannot add to the count of lit
        // pixels.
        EXPECT_GT (litPixels (view.createComponentSnapshot (view.getLocalBounds())), 2000) << s.file;
    }
    EXPECT_TRUE (ed.getDenoiseView().isSpectrumFresh());
    EXPECT_TRUE (ed.getHumView().isSpectrumFresh());
    EXPECT_GT (ed.getClickView().getEventCount(), 0);
    EXPECT_GT (ed.getGateView().getEventCount(), 0);
}

TEST_F (SuiteEditorTest, DialogsShowEveryTextOnTheirOwnBackground)
{
    if (!hasDisplay())
        GTEST_SKIP() << "windows need a display";
    PlEditor& ed = open();
    ed.getMenuBar().saveBankAs ("Tape hiss");
    // Entry d here belongs to entry d of `files`, and the loop runs to 4; a new dialog needs all
    // three changed.
    const std::function<void()> openers[] = {
        [&] { ed.getMenuBar().doPrefs (true); },
        [&] { ed.getMenuBar().doAbout(); },
        [&] { ed.getMenuBar().presetMenuCallback (TsPluginMenuBar::SaveAs); },
        [&] { ed.getMenuBar().presetMenuCallback (TsPluginMenuBar::UserPresetMgr); },
    };
    const char* files[] = { "dialog-preferences.png", "dialog-about.png", "dialog-save-as.png",
                            "dialog-preset-manager.png" };
    for (int d = 0; d < 4; ++d)
    {
        openers[d]();
        pump (100);
        juce::Component* dialog = topDialog();
        ASSERT_NE (dialog, nullptr) << files[d];
        saveSnapshot (*dialog, files[d]);
        // Every label's text contrasts with the panel behind it
        for (auto* label : findAll<juce::Label> (*dialog))
        {
            // An empty label has no text to read, so its colour does not matter.
            if (label->getText().isEmpty())
                continue;
            const juce::Colour text = label->findColour (juce::Label::textColourId);
            // The background's perceived brightness is about 0.23, so a difference above 0.4 can
            // be reached only by text brighter than about 0.63.
            EXPECT_GT (std::abs (text.getPerceivedBrightness() - juce::Colour (0xFF323E44).getPerceivedBrightness()),
                       0.4f)
                << files[d] << " " << label->getText();
        }
        // The dialog is closed and the messages run before the next one opens; otherwise
        // `topDialog()` could find the old one.
        getEditorModals (ed).closeAll();
        pump();
    }
}
