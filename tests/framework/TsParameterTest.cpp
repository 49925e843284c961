/*
 * Checks what a host sees of a parameter: its step count, names, labels, texts, the parsing of
 * typed text and the bypass. Hosts work in normalised values from 0 to 1, so the tests pass plain
 * numbers through normalise first. The bypass holds no state of its own here: it reads and writes
 * the master switch, inverted.
 */
#include "tests/framework/Instance.h"

#include "dsp/Param.h"

#include <functional>

using HostParameter = SuiteTest;

TEST_F (HostParameter, StepsFollowTheRecordAndTheWrapper)
{
    // Two wrappers, because the step count of a continuous parameter depends on the format, while
    // that of a discrete one does not.
    const auto vst3 = makeSuite (juce::AudioProcessor::wrapperType_VST3);
    const auto aax = makeSuite (juce::AudioProcessor::wrapperType_AAX);
    for (const TsProcessor* suite : { vst3.get(), aax.get() })
    {
        const TsParameter& onOff = *suite->getHostParam (Param::HumEnable);
        EXPECT_TRUE (onOff.isDiscrete());
        EXPECT_EQ (onOff.getNumSteps(), 2);
        EXPECT_EQ (suite->getHostParam (Param::NoiseLearnTime)->getNumSteps(), 8);
        EXPECT_FALSE (suite->getHostParam (Param::HumFreq)->isDiscrete());
    }
    EXPECT_EQ (vst3->getHostParam (Param::HumFreq)->getNumSteps(), juce::AudioProcessor::getDefaultNumParameterSteps());
    EXPECT_EQ (aax->getHostParam (Param::HumFreq)->getNumSteps(), 2048);
}

TEST_F (HostParameter, NamesLabelsAndTexts)
{
    const auto suite = makeSuite();
    const TsParameter& thresh = *suite->getHostParam (Param::NoiseThresh);
    // The argument is the most characters the host can show: the name is cut there, and a limit of
    // 0 gives an empty text.
    EXPECT_EQ (thresh.getName (4), "Nois");
    EXPECT_EQ (thresh.getName (0), "");
    EXPECT_EQ (thresh.getName (128), "Noise thresh");
    EXPECT_EQ (thresh.getLabel(), "dB");

    const TsParameter& freq = *suite->getHostParam (Param::BwHiFreq);
    const float at12500 = freq.normalise (12500.0f);
    // The host gets the number and the unit apart; the editor's text has both.
    EXPECT_EQ (freq.getText (at12500, 128), "12500");
    // The limit cuts characters and does not round, so "12500" at three characters becomes "125".
    EXPECT_EQ (freq.getText (at12500, 3), "125");
    EXPECT_EQ (freq.getLabel(), "Hz");
    EXPECT_EQ (freq.getTextForValue (at12500), "12.5 kHz");
    EXPECT_EQ (freq.getTextForValue (freq.normalise (40.0f)), "40 Hz");
    EXPECT_EQ (
        suite->getHostParam (Param::HumFreq)->getTextForValue (suite->getHostParam (Param::HumFreq)->normalise (60.0f)),
        "60.000 Hz");
    EXPECT_EQ (
        suite->getHostParam (Param::GateRatio)->getText (suite->getHostParam (Param::GateRatio)->normalise (2.5f), 128),
        "1:2.5");
}

TEST_F (HostParameter, ReadsTheNumberInAText)
{
    const auto suite = makeSuite();
    const TsParameter& gain = *suite->getHostParam (Param::Gain);
    const TsParameter& floor = *suite->getHostParam (Param::FloorLeft);
    struct Case
    {
        const TsParameter& param;
        const char* text;
        float plain;
    };
    // Leading spaces, a plus sign, words before the number and a unit after it are tolerated. A
    // text without a number reads as 0. What is read is then held to the range: 40 becomes gain's
    // upper limit 12, and -200 becomes the floor's lower limit -160.
    const Case cases[] = {
        { gain, "  -7.5 dB", -7.5f }, { gain, "+3", 3.0f },    { gain, "level 40", 12.0f },
        { gain, "none", 0.0f },       { floor, "none", 0.0f }, { floor, "-200", -160.0f },
    };
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ (c.param.getValueForText (c.text), c.param.normalise (c.plain)) << c.text;

    // Every text shown reads back as the value shown.
    for (int i = 0; i < suite->getNumParams(); ++i)
    {
        const TsParameter& param = *suite->getHostParam (i);
        for (const float n : { 0.0f, 0.3f, 1.0f })
        {
            // Texts are compared, not values, since a shown text may carry fewer digits than the
            // value behind it.
            const juce::String shown = param.getText (n, 128);
            EXPECT_EQ (param.getText (param.getValueForText (shown), 128), shown) << param.getName (128);
        }
    }
}

TEST_F (HostParameter, TheBypassIsTheInverseOfTheMasterSwitch)
{
    const auto suite = makeSuite();
    juce::AudioProcessorParameter& bypass = *suite->getBypassParameter();
    EXPECT_EQ (suite->getParamPlain (Param::Enable), 1.0f);
    EXPECT_EQ (bypass.getValue(), 0.0f);
    EXPECT_EQ (bypass.getDefaultValue(), 0.0f);
    EXPECT_EQ (bypass.getName (128), "Bypass");
    EXPECT_EQ (bypass.getText (bypass.getValue(), 128), "Off");
    EXPECT_EQ (bypass.getText (1.0f, 128), "On");

    // Bypass 1 means master switch 0, and the other way round; reading the bypass back shows that
    // both sides agree.
    bypass.setValue (1.0f);
    EXPECT_EQ (suite->getParamPlain (Param::Enable), 0.0f);
    EXPECT_EQ (bypass.getValue(), 1.0f);
    bypass.setValue (0.0f);
    EXPECT_EQ (suite->getParamPlain (Param::Enable), 1.0f);

    EXPECT_FALSE (suite->getHostParam (Param::Enable)->isAutomatable());
    EXPECT_TRUE (bypass.isAutomatable());
    EXPECT_TRUE (suite->getHostParam (Param::Gain)->isAutomatable());
}

TEST_F (HostParameter, AudioSuiteIgnoresTheBypass)
{
    // A reference to JUCE's static hook, shared by every instance in the process. It is set before
    // the instances are made and cleared at the end, so that later tests do not run as AudioSuite.
    auto& askWrapper = juce::PluginHostType::jucePlugInIsRunningInAudioSuiteFn;
    askWrapper = [] (juce::AudioProcessor&) { return true; };
    const auto offline = makeSuite (juce::AudioProcessor::wrapperType_AAX);
    const auto vst3 = makeSuite (juce::AudioProcessor::wrapperType_VST3);

    offline->getBypassParameter()->setValue (1.0f);
    EXPECT_EQ (offline->getParamPlain (Param::Enable), 1.0f);
    // The hook answers true for this instance as well, yet its bypass still works: the exception
    // holds for the AAX wrapper alone.
    vst3->getBypassParameter()->setValue (1.0f);
    EXPECT_EQ (vst3->getParamPlain (Param::Enable), 0.0f);
    askWrapper = nullptr;
}
