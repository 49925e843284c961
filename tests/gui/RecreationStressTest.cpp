// A host that prepares the plug-in again and again on its own thread, at other rates and channel counts, while
// the editor polls, the views read their spectra and everything paints on the message thread.
#include "SuiteEditorFixture.h"

#include "dsp/DataChannel.h"
#include "dsp/Param.h"
#include "gui/views/DenoiseView.h"
#include "gui/views/EventViews.h"
#include "gui/views/RestHumView.h"
#include "plugs/PL6/PlEditorLayout.h"

#include <atomic>
#include <thread>

TEST_F (SuiteEditorTest, ViewsFollowAnEffectRecreatedOnAnotherThread)
{
    prepare (48000.0, 2);
    for (int on : { Param::HumModule, Param::HumEnable, Param::NoiseModule, Param::ClickModule, Param::GateModule })
        processor->setParamNormEdited (on, 1.0f);
    PlEditor& ed = open();

    std::atomic<bool> done { false };
    std::thread host (
        [&]
        {
            const double rates[] = { 44100.0, 192000.0, 96000.0, 22050.0 };
            for (int k = 0; k < 80; ++k)
            {
                prepare (rates[k % 4], k % 3 == 0 ? 1 : 2);
                process (0.05, [] (int i, int c) { return 0.2f * std::sin (0.03f * static_cast<float> (i + 7 * c)); });
            }
            done = true;
        });

    juce::Image canvas (juce::Image::ARGB, ed.getWidth(), ed.getHeight(), true);
    int ticks = 0;
    for (int view = 0; !done; ++ticks, view = (view + 1) % 4)
    {
        ed.selectView (view);
        ed.timerCallback();
        ed.getDenoiseView().timerCallback();
        ed.getHumView().timerCallback();
        ed.getClickView().timerCallback();
        ed.getGateView().timerCallback();
        juce::Graphics g (canvas);
        ed.paintEntireComponent (g, false);
    }
    host.join();
    EXPECT_GT (ticks, 10);

    // Once the host is done, the views hold buffers of the effect's last format
    ed.timerCallback();
    ed.getDenoiseView().timerCallback();
    SpectDataInfo info;
    processor->dispatch (Request::DenoiseSpectInfo, 0, 0, &info, nullptr);
    EXPECT_EQ (ed.getDenoiseView().spectra().bins(), info.bins());
    EXPECT_EQ (ed.getDenoiseView().spectra().channels(), info.channels);
    EXPECT_EQ (ed.getChoice (PlLayout::dispModeChoice)->isItemEnabled (0), info.channels == 1);
}
