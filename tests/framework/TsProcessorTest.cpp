/*
 * Drives a whole plug-in instance the way a host, an editor and several threads do, and checks
 * what each of them gets to see. Most tests make a suite, prepare it, edit parameters and then
 * compare values, latency, audio or log text. Preparing is the step that takes over a new rate or
 * bus layout, so effect contexts are read after it. Some notices arrive only through the message
 * loop, so tests call deliverMessages before they judge those. Listeners and logs are declared
 * after the suite and thus destroyed before it, which is why those attached by hand are detached
 * at the end.
 */
#include "tests/framework/Instance.h"

#include "dsp/DataChannel.h"
#include "dsp/Param.h"
#include "framework/presets/ParamEditIFace.h"
#include "plugs/PL6/PlProcessorConfig.h"
#include "tests/support/AudioBuffers.h"
#include "tests/support/LogCapture.h"
#include "tests/support/MeasuredDelay.h"

#include <atomic>
#include <cmath>
#include <cstring>
#include <limits>
#include <thread>

namespace
{
using Wrapper = juce::AudioProcessor;

// The values of factory preset 0, indexed by parameter. The tests take them as the expected start
// values and defaults.
const float* defaults()
{
    return theProductInfo.presets[0].values;
}

juce::AudioBuffer<float> noiseBlock (int channels, int samples)
{
    juce::AudioBuffer<float> buffer (channels, samples);
    // The fixed seed makes two calls with the same size return the same noise, so a failure can be
    // repeated. Samples lie between -0.5 and 0.5.
    juce::Random random (7);
    for (int c = 0; c < channels; ++c)
        for (int i = 0; i < samples; ++i)
            buffer.setSample (c, i, random.nextFloat() - 0.5f);
    return buffer;
}

// Compares bits, not numbers, so even 0.0 and -0.0 count as different: "unchanged" means
// untouched. The first buffer sets the size, and the second must have at least as many channels
// and samples.
bool sameSamples (const juce::AudioBuffer<float>& a, const juce::AudioBuffer<float>& b)
{
    for (int c = 0; c < a.getNumChannels(); ++c)
        if (std::memcmp (a.getReadPointer (c), b.getReadPointer (c), sizeof (float) * a.getNumSamples()) != 0)
            return false;
    return true;
}

void process (juce::AudioProcessor& processor, juce::AudioBuffer<float>& buffer)
{
    // The plug-in takes no MIDI, but processBlock demands a buffer, so an empty one is passed.
    juce::MidiBuffer midi;
    processor.processBlock (buffer, midi);
}

/// Non-default values all over the table, the way a user leaves a project.
void editSomeValues (TsProcessor& processor)
{
    for (const auto& [index, plain] : { std::pair<int, float> { Param::Gain, -3.5f },
                                        { Param::HumEnable, 1.0f },
                                        { Param::HumFreq, 50.0f },
                                        { Param::ClickThresh, 12.0f },
                                        { Param::NoiseRelease, 400.0f },
                                        { Param::FloorLeft + 3, -72.0f },
                                        { Param::GateModule, 1.0f },
                                        { Param::GateLook, 3.0f } })
        processor.setParamPlainEdited (index, plain);
}

// The full set of values as the host reads them. Two such lists compared with == must match
// exactly, without any tolerance for rounding.
std::vector<float> normalisedValues (TsProcessor& processor)
{
    std::vector<float> values;
    for (int i = 0; i < processor.getNumParams(); ++i)
        values.push_back (processor.getParamNorm (i));
    return values;
}

struct Counter : juce::ChangeListener
{
    // Change messages are delivered by the message loop, so the count does not move until a test
    // lets messages run.
    void changeListenerCallback (juce::ChangeBroadcaster*) override { ++count; }
    int count = 0;
};

/// What the editor's preset model is told.
struct EditLog : ParamEditIFace
{
    void beginEdit() override
    {
        events.push_back ("begin");
        editing = true;
    }
    void setParam (int hostIndex, float plain, bool quiet) override
    {
        // One line of text for each call, so a test can compare the order of events as well as
        // their content. std::to_string writes six decimals, and a quiet call ends in " q": gain
        // at 3 dB becomes "set 1 3.000000 q".
        events.push_back ("set " + std::to_string (hostIndex) + " " + std::to_string (plain) + (quiet ? " q" : ""));
    }
    void endEdit() override
    {
        events.push_back ("end");
        editing = false;
    }
    bool isEditing() const override { return editing; }

    std::vector<std::string> events;
    bool editing = false;
};

/// A configuration that cannot make its effect host.
struct NoHostConfig : PlProcessorConfig
{
    // Returning null drives the processor down its path for a failed start, which a normal suite
    // does not reach.
    TsfxC* createEffectHost() override { return nullptr; }
};

// Follows two pointers without a check, so it is only for a processor that has its effect host.
// Tests fetch the context anew after each prepareToPlay instead of keeping the reference.
const TsfxContext& contextOf (TsProcessor& processor)
{
    return *processor.getEffectHost()->GetContext();
}
} // namespace

using Processor = SuiteTest;

TEST_F (Processor, StartsWithTheTableAndFactoryPresetZero)
{
    const auto suite = makeSuite();
    ASSERT_EQ (suite->getNumParams(), Param::Count);
    EXPECT_EQ (suite->getParameters().size(), 157);
    EXPECT_EQ (suite->getName(), "Purlane 6");
    ASSERT_NE (suite->getBypassParameter(), nullptr);
    // The bypass is handed to the host apart from the list and is not one of the 157 parameters,
    // so it does not shift any index.
    EXPECT_FALSE (suite->getParameters().contains (suite->getBypassParameter()));

    for (int i = 0; i < Param::Count; ++i)
    {
        const FxUIParam* record = suite->getParamRecord (i);
        // The current value is the preset's number held to the record's range, whereas the default
        // is the preset's number as it stands.
        EXPECT_EQ (record->GetValue(), record->Clamp (defaults()[i])) << i;
        EXPECT_EQ (record->GetDefault(), defaults()[i]) << i;
    }
    EXPECT_EQ (suite->getParamName (Param::HumFreq), "Hum freq");
    EXPECT_EQ (suite->getParamText (Param::HumFreq), "60.000");
    // Count is one past the last index, so both ends of the range are tried: an invalid index
    // gives null, not a neighbouring record.
    EXPECT_EQ (suite->getParamRecord (Param::Count), nullptr);
    EXPECT_EQ (suite->getParamRecord (-1), nullptr);
    EXPECT_EQ (static_cast<const TsRestContext&> (contextOf (*suite)).productCode, ProductCode::Suite);
}

TEST_F (Processor, AnswersTheFrameworksQuestions)
{
    const auto suite = makeSuite();
    EXPECT_EQ (suite->getTailLengthSeconds(), 0.0);
    EXPECT_FALSE (suite->acceptsMidi());
    EXPECT_FALSE (suite->producesMidi());
    EXPECT_EQ (suite->getNumPrograms(), 1);
    // There is a single program. Selecting number 3 is ignored, and asking for the name of number
    // 5 still gets the one name.
    suite->setCurrentProgram (3);
    EXPECT_EQ (suite->getCurrentProgram(), 0);
    EXPECT_EQ (suite->getProgramName (5), "Default");
    EXPECT_EQ (suite->getAlternateDisplayNames(), juce::StringArray ({ "PL6", "PLane6", "PurlSut6" }));
    EXPECT_TRUE (suite->hasEditor());
}

TEST_F (Processor, PreparingAgainAlikeKeepsTheEffect)
{
    const auto suite = makeSuite();
    Counter changes;
    suite->addChangeListener (&changes);
    suite->prepareToPlay (44100.0, 512);
    // Kept only to compare addresses: if the effect were made anew, the later pointer would
    // normally differ.
    const Fx* effect = suite->getEffectHost()->GetEffect();
    deliverMessages ([&] { return changes.count == 1; });
    EXPECT_EQ (changes.count, 1);

    // Only the block size differs, which is no reason for a new effect. Listeners are told all the
    // same, so they must not take a change message as a sign of a new effect.
    suite->prepareToPlay (44100.0, 256);
    deliverMessages ([&] { return changes.count == 2; });
    EXPECT_EQ (suite->getEffectHost()->GetEffect(), effect);
    EXPECT_EQ (changes.count, 2);
    // The counter is destroyed before the suite, so it has to leave the listener list first.
    suite->removeChangeListener (&changes);
}

TEST_F (Processor, ANewRateRecreatesTheEffectAndKeepsEveryValue)
{
    const auto suite = makeSuite();
    suite->prepareToPlay (44100.0, 512);
    editSomeValues (*suite);
    const std::vector<float> before = normalisedValues (*suite);
    // Taken before the rate changes, so that the subtraction below leaves the gate's share alone:
    // 0.005 x 44100 is 220.5, cut to 220, and 0.005 x 96000 is 480, hence 260 samples more.
    const int latencyAt44 = suite->getLatencySamples();
    // Attached after the first prepare and the edits, so it records just what the new rate causes:
    // a single notice with the final latency.
    HostLog host (*suite);

    suite->prepareToPlay (96000.0, 512);
    EXPECT_EQ (contextOf (*suite).sampRate, 96000.0f);
    EXPECT_EQ (normalisedValues (*suite), before);
    // The edits must survive as values without becoming the new defaults; those still come from
    // the factory preset.
    for (int i = 0; i < Param::Count; ++i)
        EXPECT_EQ (suite->getParamRecord (i)->GetDefault(), defaults()[i]) << i;

    // The gate's 5 ms look-ahead is 220 samples at 44.1 kHz and 480 at 96 kHz.
    EXPECT_EQ (suite->getLatencySamples() - latencyAt44, 480 - 220);
    EXPECT_EQ (host.latencies, std::vector<int> { suite->getLatencySamples() });
}

TEST_F (Processor, ANewLayoutKeepsEveryValueToo)
{
    const auto suite = makeSuite();
    suite->prepareToPlay (48000.0, 512);
    editSomeValues (*suite);
    const std::vector<float> before = normalisedValues (*suite);

    // Setting the layout is not enough by itself: the effect's context takes the channel counts
    // over at the next prepareToPlay.
    ASSERT_TRUE (suite->setBusesLayout ({ { juce::AudioChannelSet::mono() }, { juce::AudioChannelSet::mono() } }));
    suite->prepareToPlay (48000.0, 512);
    EXPECT_EQ (contextOf (*suite).numIn, 1);
    EXPECT_EQ (contextOf (*suite).numOut, 1);
    EXPECT_EQ (normalisedValues (*suite), before);
}

TEST_F (Processor, BadPlayParametersChangeNothing)
{
    const auto suite = makeSuite();
    suite->prepareToPlay (44100.0, 512);
    Counter changes;
    suite->addChangeListener (&changes);
    const LogCapture log (LogLevel::Info);

    // A rate of 0 and a block size of 0 are each refused on their own. The second call carries a
    // valid new rate, so a context still at 44100 shows that it was not taken over in part.
    suite->prepareToPlay (0.0, 512);
    suite->prepareToPlay (96000.0, 0);
    // A wrongly sent change message would still be waiting in the queue; without this line the
    // count would be 0 in any case.
    deliverMessages();
    EXPECT_EQ (contextOf (*suite).sampRate, 44100.0f);
    EXPECT_EQ (changes.count, 0);
    EXPECT_NE (log.text().find ("TsProcessor bad play parameters: samplesPerBlock 512, sampRate 0.000000\n"),
               std::string::npos);
    EXPECT_NE (log.text().find ("TsProcessor bad play parameters: samplesPerBlock 0, sampRate 96000.000000\n"),
               std::string::npos);
    suite->removeChangeListener (&changes);
}

TEST_F (Processor, ARefusedContextLeavesTheEffectAndFewerChannelsPassUnchanged)
{
    const auto suite = makeSuite();
    suite->prepareToPlay (48000.0, 512);
    ASSERT_TRUE (suite->setBusesLayout ({ { juce::AudioChannelSet::mono() }, { juce::AudioChannelSet::mono() } }));
    const LogCapture log (LogLevel::Error);

    // The layout is mono by now, but the rate of 384000 is refused, so the new context is dropped
    // as a whole. The effect stays at its two inputs while the host goes on with one channel.
    suite->prepareToPlay (384000.0, 512);
    EXPECT_NE (log.text().find ("context not supported after InitContext!"), std::string::npos);
    EXPECT_EQ (contextOf (*suite).numIn, 2);

    // The host now hands the stereo effect one channel.
    const juce::AudioBuffer<float> input = noiseBlock (1, 512);
    // A copy, because processing works in place and the input is needed for the comparison.
    juce::AudioBuffer<float> buffer (input);
    process (*suite, buffer);
    EXPECT_TRUE (sameSamples (buffer, input));
}

TEST_F (Processor, BlocksOfAnyLengthAreProcessed)
{
    const auto suite = makeSuite();
    suite->setParamPlainEdited (Param::NoiseModule, 1.0f);
    suite->setParamPlainEdited (Param::GateModule, 1.0f);
    suite->prepareToPlay (44100.0, 256);
    // The sizes go from an empty block and a single sample past the announced 256. The largest is
    // 78 whole blocks of 256 and 32 samples more, so the processor must cope with blocks far
    // longer than promised and with an uneven rest.
    for (const int samples : { 0, 1, 256, 4096, 20000 })
    {
        juce::AudioBuffer<float> buffer = noiseBlock (2, samples);
        process (*suite, buffer);
        EXPECT_TRUE (allFinite (buffer)) << samples;
        // A fresh block for the bypassed path, so its result does not depend on what processing
        // made of the first.
        juce::AudioBuffer<float> bypassed = noiseBlock (2, samples);
        juce::MidiBuffer midi;
        suite->processBlockBypassed (bypassed, midi);
        EXPECT_TRUE (allFinite (bypassed)) << samples;
    }
}

TEST_F (Processor, WithoutAnEffectHostAudioPassesAndNothingBreaks)
{
    // The log level has to be stored before the processor exists, as the first of the expected
    // messages comes from its start.
    storeLogPrefs (LogLevel::Info);
    // JUCE reads this type in the constructor of AudioProcessor, so it must be set just before the
    // object is made.
    juce::AudioProcessor::setTypeOfNextNewPlugin (Wrapper::wrapperType_VST3);
    auto suite = std::make_unique<PlProcessor> (new NoHostConfig);
    suite->startUp();
    EXPECT_EQ (suite->getNumParams(), 0);
    EXPECT_EQ (suite->getBypassParameter(), nullptr);

    // Preparing, processing and releasing must each get by without a host. The block comes back
    // bit for bit as it went in.
    suite->prepareToPlay (48000.0, 512);
    const juce::AudioBuffer<float> input = noiseBlock (2, 512);
    juce::AudioBuffer<float> buffer (input);
    process (*suite, buffer);
    EXPECT_TRUE (sameSamples (buffer, input));
    suite->releaseResources();

    juce::MemoryBlock state;
    suite->getStateInformation (state);
    EXPECT_EQ (state.getSize(), 0u);
    // 628 bytes are 157 floats of four bytes, one for each parameter of a normal suite, and the
    // noise channel holds 512. The call must return without effect although there is nothing to
    // restore into.
    suite->setStateInformation (input.getReadPointer (0), 628);
    EXPECT_EQ (suite->dispatch (Request::LearnComplete, 0, 0, nullptr, nullptr), 0);

    const std::string log = productLogText();
    EXPECT_NE (log.find ("TsProcessor error creating tsfx!\n"), std::string::npos);
    EXPECT_NE (log.find ("TsProcessor tsfx is NULL!\n"), std::string::npos);
}

TEST_F (Processor, AcceptsOnlyEqualMonoOrStereoBuses)
{
    const auto suite = makeSuite();
    using Set = juce::AudioChannelSet;
    struct Case
    {
        Set in, out;
        bool supported;
    };
    // Equal buses are necessary but not sufficient: 5.1 to 5.1 is refused, and so are two disabled
    // buses.
    const Case cases[] = {
        { Set::mono(), Set::mono(), true },          { Set::stereo(), Set::stereo(), true },
        { Set::mono(), Set::stereo(), false },       { Set::stereo(), Set::mono(), false },
        { Set::stereo(), Set::disabled(), false },   { Set::create5point1(), Set::create5point1(), false },
        { Set::disabled(), Set::disabled(), false },
    };
    for (const Case& c : cases)
        EXPECT_EQ (suite->checkBusesLayoutSupported ({ { c.in }, { c.out } }), c.supported)
            << c.in.getDescription() << " to " << c.out.getDescription();
}

TEST_F (Processor, CountsTheSideChainBus)
{
    const auto suite = makeSuite();
    using Set = juce::AudioChannelSet;
    auto context = suite->getEffectHost()->NewContext();
    // The second input bus is counted as the side chain and not added to the main inputs: stereo
    // plus mono gives 2 and 1, not 3.
    suite->initContextFromLayout ({ { Set::stereo(), Set::mono() }, { Set::stereo() } }, context.get());
    EXPECT_EQ (context->numIn, 2);
    EXPECT_EQ (context->numSc, 1);
    EXPECT_EQ (context->numOut, 2);
    // The same context is filled again on purpose. A side-chain count left over from the first
    // call would still be 1 here.
    suite->initContextFromLayout ({ { Set::mono() }, { Set::mono() } }, context.get());
    EXPECT_EQ (context->numSc, 0);
    EXPECT_EQ (context->numIn, 1);
}

TEST_F (Processor, ReportsLatencyOfUserEditsAtOnce)
{
    const auto suite = makeSuite();
    suite->prepareToPlay (44100.0, 512);
    HostLog host (*suite);
    // Each of the two edits changes the latency, and both notices must be there before any message
    // is delivered. The size is asserted first because the next check reads both entries.
    suite->setParamPlainEdited (Param::GateModule, 1.0f);
    suite->setParamPlainEdited (Param::GateLook, 3.0f);
    // The gate looks ahead 2 ms, 88 samples, in the factory preset, and 5 ms, 220 samples, at 3.
    ASSERT_EQ (host.latencies.size(), 2u);
    // The difference is compared, so a delay from other modules would cancel out: 0.002 x 44100 is
    // 88.2, cut to 88, and 220 - 88 is 132 samples.
    EXPECT_EQ (host.latencies[1] - host.latencies[0], 220 - 88);

    // The same value again, and a parameter that has no say in the latency.
    suite->setParamPlainEdited (Param::GateLook, 3.0f);
    suite->setParamPlainEdited (Param::Gain, -1.0f);
    // Gives a late notice the chance to arrive, so the unchanged count covers the delayed way too.
    deliverMessages();
    EXPECT_EQ (host.latencies.size(), 2u);
}

namespace
{
/// The latency switches of Declick, Decrackle, Denoise and the gate, as they are set on.
const std::pair<int, float> delaySwitches[] = {
    { Param::ClickModule, 1.0f }, { Param::ClickEnable, 1.0f }, { Param::CrackEnable, 0.0f },
    { Param::NoiseModule, 1.0f }, { Param::GateModule, 1.0f },
};

/// Values under which the modules leave noise as it is, so that only their delay shows, and every switch with a
/// delay off; the rest as factory preset 0 has it.
void leaveNoiseAlone (TsProcessor& processor)
{
    // Measuring a delay needs output that is the input merely shifted, hence a ratio of 1 and a
    // noise reduction of 0.
    for (const auto& [index, plain] : { std::pair<int, float> { Param::HumModule, 0.0f },
                                        { Param::ClickThresh, 20.0f },
                                        { Param::CrackThresh, 40.0f },
                                        { Param::NoiseAmount, 0.0f },
                                        { Param::NoiseLearn, 0.0f },
                                        { Param::GateRatio, 1.0f },
                                        { Param::GateThresh, -72.0f } })
        processor.setParamPlainEdited (index, plain);
    // The stored "on" value is not used here: each switch is written as 0, so that callers start
    // from a latency of 0.
    for (const auto& [index, on] : delaySwitches)
        processor.setParamPlainEdited (index, 0.0f);
}

/// Sets the delay switches on (or all off) through the host parameters, as a host's set-value does.
void setSwitchesAsAHost (TsProcessor& processor, bool on)
{
    for (const auto& [index, plain] : delaySwitches)
    {
        TsParameter& param = *processor.getHostParam (index);
        // setValue is the call a host makes itself and takes a normalised value, so the plain one
        // is converted first. It differs from the edited setters, which stand for the user's side.
        param.setValue (param.normalise (on ? plain : 0.0f));
    }
}
} // namespace

// A host's thread that runs no audio is told before its set-value returns, on that thread; on its audio thread
// (marked by the format's wrapper while it calls the plug-in) the value only changes what the host reads, and the
// message thread, the host's own here, tells it.
TEST_F (Processor, TellsTheHostTheDelaySetByItsSetValueOnTheHostsThreads)
{
    // Runs the work on a new thread and waits for it. The join makes everything written there, the
    // id included, visible to the caller before the function returns.
    const auto onAThreadOfItsOwn = [] (std::function<void()> set)
    {
        std::thread::id id;
        std::thread (
            [&]
            {
                id = std::this_thread::get_id();
                set();
            })
            .join();
        return id;
    };
    // Each path returns the id of the thread that did the setting, so that the checks can compare
    // it with the thread on which the host was told.
    const struct
    {
        const char* path;
        bool onAudioThread;
        std::function<std::thread::id (TsProcessor&, std::function<void()>)> run;
    } paths[] = {
        { "the message thread", false,
          [] (TsProcessor&, std::function<void()> set)
          {
              set();
              return std::this_thread::get_id();
          } },
        { "a host's own thread", false,
          [&] (TsProcessor&, std::function<void()> set) { return onAThreadOfItsOwn (set); } },
        { "inside a block, as a VST3 host delivers it", true,
          [&] (TsProcessor& processor, std::function<void()> set)
          {
              return onAThreadOfItsOwn (
                  [&]
                  {
                      juce::AudioBuffer<float> buffer (2, 512);
                      buffer.clear();
                      // Marks this thread as an audio thread until the end of the scope, so the
                      // set and the block after it fall under the mark.
                      const juce::AudioProcessor::ScopedAudioThreadMark hostsAudioCall;
                      process (processor, buffer);
                      set();
                      process (processor, buffer);
                  });
          } },
    };
    for (const auto& path : paths)
    {
        // A new suite for each path, so no latency or waiting notice carries over from the one
        // before.
        const auto suite = makeSuite();
        suite->prepareToPlay (48000.0, 512);
        leaveNoiseAlone (*suite);
        ASSERT_EQ (suite->getLatencySamples(), 0) << path.path;

        // Off comes second and starts from the state that on has left, so both directions of the
        // change are covered on the same suite.
        for (const bool on : { true, false })
        {
            const std::string what = std::string (path.path) + (on ? ", on" : ", off");
            // A new log for each direction keeps its counts free of the notices from the other.
            HostLog host (*suite);
            const std::thread::id caller = path.run (*suite, [&] { setSwitchesAsAHost (*suite, on); });
            // What the host reads is the new delay as soon as the set-value returns.
            EXPECT_EQ (suite->getLatencySamples(), suite->getEffectHost()->GetLatency()) << what;
            if (path.onAudioThread)
            {
                // Nothing may have been told yet. Once messages run there is exactly one notice,
                // although the path wrote several switches, and it comes on the message thread.
                EXPECT_TRUE (host.latencies.empty()) << what;
                deliverMessages ([&] { return !host.latencies.empty(); });
                ASSERT_EQ (host.latencies.size(), 1u) << what;
                EXPECT_EQ (host.latencyThreads[0], std::this_thread::get_id()) << what;
            }
            else
            {
                // The number of notices is left open here, since each switch may cause its own.
                // What counts is that there is at least one, that all came on the calling thread
                // and that the last one is right.
                ASSERT_FALSE (host.latencies.empty()) << what;
                for (const std::thread::id told : host.latencyThreads)
                    EXPECT_EQ (told, caller) << what;
            }
            EXPECT_EQ (host.latencies.back(), suite->getLatencySamples()) << what;
            // The reported number is held against the delay found in the audio itself; a report
            // that only agreed with the effect host's own figure could still be wrong.
            EXPECT_EQ (suite->getLatencySamples(), measuredDelay (*suite)) << what;
            EXPECT_EQ (suite->getLatencySamples() > 0, on) << what;
        }
    }
}

TEST_F (Processor, ARestoredStateTellsItsDelayOnce)
{
    // The state comes from an instance of its own that is gone after the block, so the restore can
    // rely on nothing but these bytes.
    juce::MemoryBlock switchedOn;
    {
        const auto suite = makeSuite();
        leaveNoiseAlone (*suite);
        setSwitchesAsAHost (*suite, true);
        suite->getStateInformation (switchedOn);
    }
    const auto restore = [&] (TsProcessor& processor)
    { processor.setStateInformation (switchedOn.getData(), static_cast<int> (switchedOn.getSize())); };

    // Into a fresh instance, with every switch off first so that the delay changes, on the message thread and on a
    // host's other thread: told once, of all the values. A VST2 host is told before its call returns, on the
    // calling thread; a VST3 host, which may hold a lock of its own meanwhile, once the call has returned, on its
    // message thread. Either reads the new delay as soon as the call returns.
    for (const auto wrapper : { juce::AudioProcessor::wrapperType_VST, juce::AudioProcessor::wrapperType_VST3 })
        for (const bool onAnotherThread : { false, true })
        {
            const bool vst3 = wrapper == juce::AudioProcessor::wrapperType_VST3;
            const std::string what = std::string (vst3 ? "VST3" : "VST2") + (onAnotherThread ? ", another thread" : "");
            const auto fresh = makeSuite (wrapper);
            fresh->prepareToPlay (48000.0, 512);
            // Without this the fresh instance could already have the latency of the stored state,
            // and no notice would be due.
            leaveNoiseAlone (*fresh);
            HostLog host (*fresh);
            // Holds the thread on which the notice is expected. The other thread replaces it with
            // its own id, and the VST3 branch below sets it back to the message thread.
            std::thread::id caller = std::this_thread::get_id();
            if (onAnotherThread)
                std::thread (
                    [&]
                    {
                        caller = std::this_thread::get_id();
                        restore (*fresh);
                    })
                    .join();
            else
                restore (*fresh);
            // Checked before any message is delivered: the host can read the new latency even
            // where it has not been told yet.
            EXPECT_EQ (fresh->getLatencySamples(), fresh->getEffectHost()->GetLatency()) << what;
            if (vst3)
            {
                EXPECT_TRUE (host.latencies.empty()) << what;
                deliverMessages ([&] { return !host.latencies.empty(); });
                caller = std::this_thread::get_id();
            }
            // Comparing whole lists checks the count as well: one notice with the final value, not
            // one for each restored parameter.
            EXPECT_EQ (host.latencies, std::vector<int> { fresh->getEffectHost()->GetLatency() }) << what;
            EXPECT_EQ (host.latencyThreads, std::vector<std::thread::id> { caller }) << what;
            EXPECT_EQ (fresh->getLatencySamples(), measuredDelay (*fresh)) << what;
            EXPECT_GT (fresh->getLatencySamples(), 0) << what;
        }

    // Inside the host's audio call the host is not called back, but reads the delay at once; the poll tells it.
    const auto fresh = makeSuite();
    fresh->prepareToPlay (48000.0, 512);
    leaveNoiseAlone (*fresh);
    HostLog host (*fresh);
    std::thread (
        [&]
        {
            juce::AudioBuffer<float> buffer (2, 512);
            buffer.clear();
            // Covers the restore as well as the block, so the restore runs as if inside the host's
            // audio callback.
            const juce::AudioProcessor::ScopedAudioThreadMark hostsAudioCall;
            process (*fresh, buffer);
            restore (*fresh);
        })
        .join();
    EXPECT_TRUE (host.latencies.empty());
    EXPECT_EQ (fresh->getLatencySamples(), fresh->getEffectHost()->GetLatency());
    deliverMessages ([&] { return !host.latencies.empty(); });
    EXPECT_EQ (host.latencies, std::vector<int> { fresh->getEffectHost()->GetLatency() });
    EXPECT_EQ (fresh->getLatencySamples(), measuredDelay (*fresh));
}

TEST_F (Processor, ValuesThatAreNotNumbersAreIgnored)
{
    const auto suite = makeSuite();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // 50 is not the default, which is 60, so the checks can tell an ignored write from a reset to
    // the default.
    suite->setParamPlainEdited (Param::HumFreq, 50.0f);
    const float held = suite->getParamNorm (Param::HumFreq);

    // The same bad number goes in through the host's, the plain, the normalised and the edited
    // ways, since each of them has to turn it away.
    suite->getHostParam (Param::HumFreq)->setValue (nan);
    suite->setParamPlain (Param::HumFreq, nan);
    suite->setParamPlainEdited (Param::HumFreq, nan);
    suite->setParamNormEdited (Param::HumFreq, nan);
    suite->setParamNorm (Param::HumFreq, nan);
    suite->getHostParam (Param::HumFreq)->setPlainValueNotifyingHost (nan);
    suite->getHostParam (Param::HumFreq)->setPlainValueDirect (nan);
    // This also fails if a NaN had been stored, because a NaN is not equal to anything, not even
    // to itself.
    EXPECT_EQ (suite->getParamNorm (Param::HumFreq), held);

    juce::MemoryBlock state;
    suite->getStateInformation (state);
    // The state is read here as an array of floats indexed by parameter. Only this slot is spoilt,
    // so restoring must skip the one value and keep what the parameter holds.
    static_cast<float*> (state.getData())[Param::HumFreq] = nan;
    suite->setStateInformation (state.getData(), static_cast<int> (state.getSize()));
    EXPECT_EQ (suite->getParamNorm (Param::HumFreq), held);
    EXPECT_EQ (suite->getParamPlain (Param::HumFreq), 50.0f);
}

TEST_F (Processor, PlainWritesClampAndTellTheHost)
{
    const auto suite = makeSuite();
    HostLog host (*suite);
    // 25 lies above the top of the range, so it is clamped to 0 dB. The host is told the clamped
    // value in normalised form, 1.0, not what was asked for.
    suite->setParamPlain (Param::FloorLeft, 25.0f);
    EXPECT_EQ (suite->getParamPlain (Param::FloorLeft), 0.0f);
    ASSERT_EQ (host.changes.size(), 1u);
    EXPECT_EQ (host.changes[0], std::make_pair (int { Param::FloorLeft }, 1.0f));

    host.changes.clear();
    // Gain runs from -12 to 12 dB, so 0.25 gives -12 + 0.25 x 24 = -6. A normalised write of this
    // kind changes the value without telling the host.
    suite->setParamNorm (Param::Gain, 0.25f);
    EXPECT_EQ (suite->getParamPlain (Param::Gain), -6.0f);
    EXPECT_TRUE (host.changes.empty());
}

TEST_F (Processor, AKnobDragIsOneGestureAndOneEdit)
{
    const auto suite = makeSuite();
    HostLog host (*suite);
    EditLog edits;
    suite->setParamEditIFace (&edits);

    // Gain is queued twice on purpose: the queue does not drop duplicates, so the host gets two
    // starts and two ends for it.
    suite->addGestureParam (Param::Gain);
    suite->addGestureParam (Param::Gain);
    suite->addGestureParam (Param::MonGain);
    suite->beginParamGestures();
    // Over the range of 24 dB these become 3, 6 and 9 dB, for example 0.625 x 24 - 12 = 3.
    for (const float n : { 0.625f, 0.75f, 0.875f })
        suite->setParamNormEdited (Param::Gain, n);
    suite->endParamGestures();

    const int gain = Param::Gain, mon = Param::MonGain;
    // An end is logged as -1 minus the index, which keeps it negative even for index 0. Starts and
    // ends come in the order of queueing, and each start has its end.
    EXPECT_EQ (host.gestures, (std::vector<int> { gain, gain, mon, -1 - gain, -1 - gain, -1 - mon }));
    // The three steps share one begin and one end. A single edited write brackets itself, but it
    // must not do so while a gesture already has the edit open.
    EXPECT_EQ (edits.events, (std::vector<std::string> { "begin", "set 1 3.000000 q", "set 1 6.000000 q",
                                                         "set 1 9.000000 q", "end" }));
    EXPECT_EQ (host.changes.size(), 3u);

    // The queue is gone: an end alone only closes the edit.
    host.gestures.clear();
    edits.events.clear();
    suite->endParamGestures();
    EXPECT_TRUE (host.gestures.empty());
    EXPECT_EQ (edits.events, std::vector<std::string> { "end" });
    // The log is destroyed before the suite, so the suite must not keep a pointer to it.
    suite->setParamEditIFace (nullptr);
}

TEST_F (Processor, ASingleEditIsBracketedAndGroupsAreOne)
{
    const auto suite = makeSuite();
    EditLog edits;
    suite->setParamEditIFace (&edits);
    suite->setParamPlainEdited (Param::HumFreq, 50.0f);
    EXPECT_EQ (edits.events, (std::vector<std::string> { "begin", "set 6 50.000000 q", "end" }));

    edits.events.clear();
    // The open edit takes both writes into one bracket, where each would otherwise get its own.
    suite->beginParamEdit();
    suite->setParamPlainEdited (Param::FloorLeft, -70.0f);
    suite->setParamPlainEdited (Param::FloorLeft + 1, -71.0f);
    suite->endParamEdit();
    // Reporting alone adds neither begin nor end, so the last event stands outside the bracket.
    suite->reportParamToEditIFace (Param::Gain, 2.0f);
    EXPECT_EQ (edits.events, (std::vector<std::string> { "begin", "set 41 -70.000000 q", "set 42 -71.000000 q", "end",
                                                         "set 1 2.000000 q" }));

    suite->setParamEditIFace (nullptr);
    // With the interface detached the edit must still work, and the log keeps its five events.
    suite->setParamPlainEdited (Param::HumFreq, 55.0f);
    EXPECT_EQ (edits.events.size(), 5u);
}

TEST_F (Processor, TheBypassFollowsTheMasterSwitch)
{
    const auto suite = makeSuite();
    // Records what the host hears from the bypass itself, which is separate from the notices of
    // the master switch.
    struct : juce::AudioProcessorParameter::Listener
    {
        void parameterValueChanged (int, float value) override { values.push_back (value); }
        void parameterGestureChanged (int, bool) override {}
        std::vector<float> values;
    } bypassWatch;
    juce::AudioProcessorParameter* bypass = suite->getBypassParameter();
    bypass->addListener (&bypassWatch);

    // The write goes to the master switch alone, yet the bypass has to send its own notice with
    // the inverse value: 0 gives 1. Without it a host's bypass button would keep showing the old
    // state.
    suite->setParamPlainEdited (Param::Enable, 0.0f);
    EXPECT_EQ (suite->getParamPlain (Param::Enable), 0.0f);
    EXPECT_EQ (bypassWatch.values, std::vector<float> { 1.0f });
    EXPECT_EQ (bypass->getValue(), 1.0f);

    suite->setParamPlainEdited (Param::Enable, 1.0f);
    EXPECT_EQ (bypassWatch.values, (std::vector<float> { 1.0f, 0.0f }));
    // The watcher is declared after the suite and destroyed first, so it must be off the list by
    // then.
    bypass->removeListener (&bypassWatch);
}

TEST_F (Processor, ReadersNeverSeeAHalfMadeEffect)
{
    const auto suite = makeSuite();
    suite->prepareToPlay (44100.0, 512);
    editSomeValues (*suite);
    juce::MemoryBlock expected;
    // A rate change must leave the stored state as it is, so this one snapshot is the right answer
    // at any moment of the loop below.
    suite->getStateInformation (expected);

    // Each reader runs on a thread of its own, as hosts and editors do, while the host re-creates the effect.
    std::atomic<bool> done { false };
    std::atomic<int> badStates { 0 }, badNames { 0 }, badValues { 0 }, reads { 0 };
    std::thread saver (
        [&]
        {
            while (!done)
            {
                juce::MemoryBlock state;
                suite->getStateInformation (state);
                // Mismatches are only counted in the threads and judged after the join. The
                // counters are atomic because the main thread shares them.
                badStates += state != expected;
                ++reads;
            }
        });
    std::thread namer (
        [&]
        {
            while (!done)
            {
                // The index counts from 0 and the shown name from 1, so FloorLeft + 3 is "Floor L
                // 4". A half-built table would give another name or the default frequency.
                badNames += suite->getParamName (Param::FloorLeft + 3) != "Floor L 4";
                badValues += suite->getParamPlain (Param::HumFreq) != 50.0f;
            }
        });
    std::thread editor (
        [&]
        {
            float floor = 0.0f;
            while (!done)
            {
                // The results are not compared: these calls are here to reach into the effect
                // while it is being replaced, as an open editor does with its meters and learned
                // floor.
                suite->getParamText (Param::RelScale + 2);
                suite->dispatch (Request::LearnedFloor, 3, 0, &floor, nullptr);
                LevelPair levels;
                suite->dispatch (Request::OutputLevels, 0, 0, &levels, nullptr);
            }
        });
    // The suite stands at 44100, so beginning with 48000 and alternating makes each of the 100
    // calls a real change of rate. The same rate twice would keep the effect and test nothing.
    for (int i = 0; i < 100; ++i)
        suite->prepareToPlay (i % 2 == 0 ? 48000.0 : 44100.0, 512);
    // Must come before the joins, as the readers loop until they see it.
    done = true;
    for (std::thread* reader : { &saver, &namer, &editor })
        reader->join();
    // Without at least one completed read, zero bad states would prove nothing.
    EXPECT_GT (reads, 0);
    EXPECT_EQ (badStates, 0);
    EXPECT_EQ (badNames, 0);
    EXPECT_EQ (badValues, 0);
}

TEST_F (Processor, ReleasingResetsAndLogs)
{
    const auto suite = makeSuite();
    suite->prepareToPlay (48000.0, 512);
    // Opened after prepareToPlay, so that the lines found below come from the release and not from
    // the start.
    const LogCapture log (LogLevel::Debug);
    suite->releaseResources();
    EXPECT_NE (log.text().find ("TsProcessor releaseResources\n"), std::string::npos);
    // The second line is written by the effect host, which shows that the release was passed on
    // and did not end in the processor.
    EXPECT_NE (log.text().find ("TsfxC Reset()"), std::string::npos);
}
