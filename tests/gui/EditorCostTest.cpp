// What the editor costs: the time to open it, and its share of one core with the noise view live at the default
// meter period, counting every poll and a repaint of the whole editor on every tick.
#include "SuiteEditorFixture.h"

#include "dsp/Param.h"
#include "gui/views/DenoiseView.h"
#include "plugs/PL6/PlEditorLayout.h"

#include <random>

namespace
{
// Sanitizers slow everything down several times: their builds measure, but do not judge.
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
constexpr bool instrumented = true;
#else
constexpr bool instrumented = false;
#endif
} // namespace

TEST_F (SuiteEditorTest, OpensInUnder150MsAndTakesUnderATenthOfACoreWithTheNoiseViewLive)
{
    prepare (48000.0, 2);
    processor->setParamNormEdited (Param::NoiseModule, 1.0f);
    processor->setViewTab (PlLayout::View::Noise);

    const double start = juce::Time::getMillisecondCounterHiRes();
    PlEditor& ed = open();
    const double openMs = juce::Time::getMillisecondCounterHiRes() - start;
    RecordProperty ("open_ms", juce::String (openMs, 1).toStdString());
    EXPECT_TRUE (instrumented || openMs < 150.0) << openMs << " ms";

    std::minstd_rand random (5);
    std::normal_distribution<float> hiss (0.0f, 0.05f);
    juce::Image canvas (juce::Image::ARGB, ed.getWidth(), ed.getHeight(), true);
    constexpr int ticks = 60, periodMs = 50;
    double busy = 0.0;
    for (int t = 0; t < ticks; ++t)
    {
        process (periodMs / 1000.0, [&] (int, int) { return hiss (random); });
        const double a = juce::Time::getMillisecondCounterHiRes();
        ed.timerCallback();
        ed.getDenoiseView().timerCallback();
        juce::Graphics g (canvas);
        ed.paintEntireComponent (g, false);
        busy += juce::Time::getMillisecondCounterHiRes() - a;
    }
    ASSERT_TRUE (ed.getDenoiseView().isSpectrumFresh());
    const double share = busy / (ticks * periodMs);
    RecordProperty ("core_share_percent", juce::String (100.0 * share, 1).toStdString());
    EXPECT_TRUE (instrumented || share < 0.10) << 100.0 * share << " %";
}
