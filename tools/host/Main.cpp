// purlane-host: drives a built plug-in library as a workstation would.
//
//   purlane-host list PLUGIN                          identity, bypass and parameters
//   purlane-host process PLUGIN IN.wav OUT.wav [Name=value ...]
//   purlane-host demo PLUGIN FOLDER [Name=value ...]  restores a generated damaged clip
//   purlane-host state PLUGIN                         state across a change of rate and layout
//   purlane-host editor PLUGIN [SECONDS] [Name=value ...]
//   purlane-host compare A.wav B.wav [LIMIT_DB]       fails when they differ by more than LIMIT_DB (-100) of full scale
//
// PLUGIN is a .vst3 bundle or a VST2 library. Levels are printed in dB.
#include "PluginHost.h"
#include "TestClip.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <cstdio>
#include <thread>

namespace
{
// Loading, preparing and feeding a plug-in here must use this same size, since a block may not be
// longer than the size that prepareToPlay was told.
constexpr int blockSize = 512;

int fail (const juce::String& message)
{
    std::fprintf (stderr, "purlane-host: %s\n", message.toRawUTF8());
    return 1;
}

// Relative paths are taken from the working directory. A null result means that the message has
// already been printed, so callers just return 1. The instance has its channel layout but is not
// prepared yet; callers that take settings apply them first and then call prepare.
std::unique_ptr<juce::AudioPluginInstance> loadOrReport (PluginHost& host, const juce::String& path, double rate,
                                                         int channels)
{
    juce::String error;
    auto plugin = host.load (juce::File::getCurrentWorkingDirectory().getChildFile (path), error, rate, blockSize);
    if (plugin == nullptr)
        fail (error);
    else if (!setChannels (*plugin, channels))
    {
        fail ("the plug-in refuses " + juce::String (channels) + " channels");
        plugin.reset();
    }
    return plugin;
}

// Works in the order given and stops at the first setting that fails; those before it stay
// applied.
bool applySettings (juce::AudioPluginInstance& plugin, const juce::StringArray& settings)
{
    for (const auto& setting : settings)
    {
        juce::String error;
        // fail returns 1, so its comparison with 0 gives the false that callers expect.
        if (!applySetting (plugin, setting, error))
            return fail (error) == 0;
    }
    return true;
}

int list (PluginHost& host, const juce::String& path)
{
    juce::String error;
    // A failed search leaves the identity empty and its message unused, because loadOrReport
    // searches again and prints the reason.
    const auto id = host.identity (juce::File::getCurrentWorkingDirectory().getChildFile (path), error);
    auto plugin = loadOrReport (host, path, 48000.0, 2);
    if (plugin == nullptr)
        return 1;
    // A plug-in may work out its latency while preparing, so this comes before the latency is
    // read.
    prepare (*plugin, 48000.0, blockSize);
    const auto parameters = plainParameters (*plugin);
    std::printf ("name: %s\nmanufacturer: %s\nformat: %s\ncategory: %s\nversion: %s\nlatency: %d samples\n",
                 id.name.toRawUTF8(), id.manufacturer.toRawUTF8(), id.format.toRawUTF8(), id.category.toRawUTF8(),
                 id.version.toRawUTF8(), plugin->getLatencySamples());
    auto* bypass = plugin->getBypassParameter();
    std::printf ("bypass: %s\nparameters: %d\n", bypass != nullptr ? bypass->getName (64).toRawUTF8() : "(none)",
                 static_cast<int> (parameters.size()));
    for (std::size_t i = 0; i < parameters.size(); ++i)
        std::printf ("%4d  %-24s %-14s %.6f\n", static_cast<int> (i), parameters[i]->getName (64).toRawUTF8(),
                     (parameters[i]->getCurrentValueAsText() + " " + parameters[i]->getLabel()).trim().toRawUTF8(),
                     static_cast<double> (parameters[i]->getValue()));
    return 0;
}

// Both buffers are measured against the clip's own click positions and hum frequency, so `after`
// must line up with `before`; process sees to that by taking out the latency.
void printLevels (const DamagedClip& clip, const juce::AudioBuffer<float>& before,
                  const juce::AudioBuffer<float>& after)
{
    const auto a = measureClip (clip, before), b = measureClip (clip, after);
    std::printf ("                          damaged  restored\n");
    std::printf ("level (RMS)              %8.1f  %8.1f\n", a.rmsDb, b.rmsDb);
    std::printf ("hum at %3.0f Hz            %8.1f  %8.1f\n", clip.humFreq, a.humDb, b.humDb);
    std::printf ("hiss above 2 kHz         %8.1f  %8.1f\n", a.hissDb, b.hissDb);
    std::printf ("clicks (mean peak)       %8.1f  %8.1f\n", a.clicksDb, b.clicksDb);
}

int processFile (PluginHost& host, const juce::String& path, const juce::File& in, const juce::File& out,
                 const juce::StringArray& settings)
{
    AudioFile file;
    juce::String error;
    // The file comes first because its rate and channel count decide how the plug-in is loaded:
    // nothing is resampled or remixed.
    if (!readAudioFile (in, file, error))
        return fail (error);
    auto plugin = loadOrReport (host, path, file.rate, file.audio.getNumChannels());
    if (plugin == nullptr || !applySettings (*plugin, settings))
        return 1;
    prepare (*plugin, file.rate, blockSize);
    const auto restored = process (*plugin, file.audio, blockSize);
    plugin->releaseResources();
    // 32 bits means float samples, so peaks above full scale are kept instead of being clipped.
    if (!writeAudioFile (out, restored, file.rate, 32, error))
        return fail (error);

    // Gives RMS and peak in dB over the samples of all channels together, with silence shown as
    // -200. A mono signal that alternates between 0.5 and -0.5 has both at -6.0.
    const auto levels = [] (const juce::AudioBuffer<float>& x)
    {
        double peak = 0.0, energy = 0.0;
        for (int c = 0; c < x.getNumChannels(); ++c)
            for (int i = 0; i < x.getNumSamples(); ++i)
                peak = std::max (peak, std::fabs (static_cast<double> (x.getSample (c, i)))),
                energy += static_cast<double> (x.getSample (c, i)) * x.getSample (c, i);
        // At least 1, so that an empty file gives 0 / 1 and not 0 / 0.
        const double count = std::max (1.0, static_cast<double> (x.getNumChannels()) * x.getNumSamples());
        return std::make_pair (juce::Decibels::gainToDecibels (std::sqrt (energy / count), -200.0),
                               juce::Decibels::gainToDecibels (peak, -200.0));
    };
    const auto a = levels (file.audio), b = levels (restored);
    std::printf ("latency: %d samples (compensated)\n", plugin->getLatencySamples());
    std::printf ("            input   output\nRMS      %8.1f %8.1f\npeak     %8.1f %8.1f\n", a.first, b.first, a.second,
                 b.second);
    return 0;
}

int demo (PluginHost& host, const juce::String& path, const juce::File& folder, const juce::StringArray& settings)
{
    const auto clip = makeDamagedClip();
    auto plugin = loadOrReport (host, path, clip.rate, clip.audio.getNumChannels());
    if (plugin == nullptr || !applySettings (*plugin, settings))
        return 1;
    prepare (*plugin, clip.rate, blockSize);
    // The clock runs around process alone, so loading, settings and file writing do not count.
    const auto started = juce::Time::getMillisecondCounterHiRes();
    const auto restored = process (*plugin, clip.audio, blockSize);
    const auto took = juce::Time::getMillisecondCounterHiRes() - started;
    plugin->releaseResources();

    juce::String error;
    folder.createDirectory();
    if (!writeAudioFile (folder.getChildFile ("damaged.wav"), clip.audio, clip.rate, 32, error) ||
        !writeAudioFile (folder.getChildFile ("restored.wav"), restored, clip.rate, 32, error))
        return fail (error);
    std::printf ("%s, latency %d samples, in %s\n", plugin->getName().toRawUTF8(), plugin->getLatencySamples(),
                 folder.getFullPathName().toRawUTF8());
    const double seconds = clip.audio.getNumSamples() / clip.rate;
    std::printf ("%.1f s of stereo at %.0f Hz in %.0f ms: %.0f times real time\n", seconds, clip.rate, took,
                 1000.0 * seconds / std::max (took, 1e-3));
    printLevels (clip, clip.audio, restored);
    return 0;
}

int state (PluginHost& host, const juce::String& path)
{
    const auto faults = stateRoundTripFaults (host, juce::File::getCurrentWorkingDirectory().getChildFile (path));
    for (const auto& fault : faults)
        std::printf ("%s\n", fault.toRawUTF8());
    std::printf ("state: %d differences\n", faults.size());
    return faults.isEmpty() ? 0 : 1;
}

/// Feeds the damaged clip in a loop at its own pace, so that meters and views have something to show.
class LiveAudio : private juce::Thread
{
public:
    LiveAudio (juce::AudioPluginInstance& p, DamagedClip c) : juce::Thread ("audio"), plugin (p), clip (std::move (c))
    {
        // Started last, because run reads the plug-in and the clip, which are both set by now. The
        // plug-in is held by reference: it must be prepared already and outlive this object.
        startThread();
    }

    // Stopping here ends the thread before its clip is destroyed. stopThread also wakes a thread
    // that sits in wait, and allows two seconds for the block in hand.
    ~LiveAudio() override { stopThread (2000); }

private:
    void run() override
    {
        juce::AudioBuffer<float> block (clip.audio.getNumChannels(), blockSize);
        juce::MidiBuffer midi;
        int at = 0;
        // The due time is summed up from block to block instead of being read afresh from the
        // clock, so rounding does not pile up. At 48 kHz a block lasts 10.67 ms; wait gets 10 of
        // them and the rest carries over to the next round.
        auto next = juce::Time::getMillisecondCounterHiRes();
        while (!threadShouldExit())
        {
            for (int c = 0; c < block.getNumChannels(); ++c)
                block.copyFrom (c, 0, clip.audio, c, at, blockSize);
            plugin.processBlock (block, midi);
            // The remainder keeps at + blockSize inside the clip, which must be longer than one
            // block. With 10000 samples the divisor is 9488: after the block at 9216 the sum is
            // 9728, and the next block starts at 240.
            at = (at + blockSize) % (clip.audio.getNumSamples() - blockSize);
            next += 1000.0 * blockSize / clip.rate;
            const auto ahead = next - juce::Time::getMillisecondCounterHiRes();
            // A thread that has fallen behind skips the wait and catches up with blocks back to
            // back; a negative time would make wait sleep until notified.
            if (ahead > 0)
                wait (static_cast<int> (ahead));
        }
    }

    juce::AudioPluginInstance& plugin;
    DamagedClip clip;
};

// Closing does not delete the window: it raises a flag that the loop in editor checks, so that the
// audio thread can stop first.
class EditorWindow : public juce::DocumentWindow
{
public:
    explicit EditorWindow (const juce::String& name)
        : juce::DocumentWindow (name, juce::Colours::black, juce::DocumentWindow::closeButton)
    {
    }

    void closeButtonPressed() override { closed = true; }

    bool closed = false;
};

int editor (PluginHost& host, const juce::String& path, double seconds, const juce::StringArray& settings)
{
    auto clip = makeDamagedClip();
    auto plugin = loadOrReport (host, path, clip.rate, 2);
    if (plugin == nullptr || !applySettings (*plugin, settings))
        return 1;
    if (!plugin->hasEditor())
        return fail ("the plug-in has no editor");
    prepare (*plugin, clip.rate, blockSize);

    auto window = std::make_unique<EditorWindow> (plugin->getName());
    auto* view = plugin->createEditorIfNeeded();
    if (view == nullptr)
        return fail ("the plug-in made no editor");
    // The window now owns the view and takes its size from it, so `view` is valid until
    // window.reset below.
    window->setContentOwned (view, true);
    window->setUsingNativeTitleBar (true);
    window->centreWithSize (window->getWidth(), window->getHeight());
    window->setVisible (true);
    {
        // The inner scope stops the audio thread before the editor and the plug-in's resources go.
        // The clip is moved from here and must not be used again.
        LiveAudio audio (*plugin, std::move (clip));
        const auto end = juce::Time::getMillisecondCounterHiRes() + seconds * 1000.0;
        while (!window->closed && juce::Time::getMillisecondCounterHiRes() < end)
            juce::MessageManager::getInstance()->runDispatchLoopUntil (50);
        std::printf ("editor: %d x %d\n", view->getWidth(), view->getHeight());
    }
    // The editor must be deleted before the plug-in it belongs to.
    window.reset();
    plugin->releaseResources();
    return 0;
}
int compare (const juce::File& a, const juce::File& b, double limitDb)
{
    AudioFile x, y;
    juce::String error;
    if (!readAudioFile (a, x, error) || !readAudioFile (b, y, error))
        return fail (error);
    if (x.audio.getNumChannels() != y.audio.getNumChannels() || x.audio.getNumSamples() != y.audio.getNumSamples())
        return fail ("the files differ in length or channels");
    double largest = 0.0;
    for (int c = 0; c < x.audio.getNumChannels(); ++c)
        for (int i = 0; i < x.audio.getNumSamples(); ++i)
            largest = std::max (largest, std::fabs (static_cast<double> (x.audio.getSample (c, i)) -
                                                    static_cast<double> (y.audio.getSample (c, i))));
    // Identical files give -300 dB. A largest difference of 0.0001 is -80 dB, which fails at a
    // limit of -100.
    const auto db = juce::Decibels::gainToDecibels (largest, -300.0);
    std::printf ("largest difference: %.1f dB\n", db);
    return db <= limitDb ? 0 : 1;
}
} // namespace

int main (int argc, char* argv[])
{
    // Makes this thread the message thread, which the editor and settle depend on. Declared first,
    // it is destroyed last, after the host.
    juce::ScopedJuceInitialiser_GUI gui;
    juce::StringArray args;
    for (int i = 1; i < argc; ++i)
        args.add (juce::String::fromUTF8 (argv[i]));
    // Status 2 marks a call too short to hold a command and its first argument; later failures
    // give 1.
    if (args.size() < 2)
    {
        std::fprintf (stderr, "usage: purlane-host list|process|demo|state|editor PLUGIN ..., compare A B\n");
        return 2;
    }
    const auto command = args[0], plugin = args[1];
    const auto here = juce::File::getCurrentWorkingDirectory();
    const auto rest = [&] (int from)
    {
        juce::StringArray tail;
        for (int i = from; i < args.size(); ++i)
            tail.add (args[i]);
        return tail;
    };

    PluginHost host;
    if (command == "list")
        return list (host, plugin);
    if (command == "process" && args.size() >= 4)
        return processFile (host, plugin, here.getChildFile (args[2]), here.getChildFile (args[3]), rest (4));
    if (command == "demo" && args.size() >= 3)
        return demo (host, plugin, here.getChildFile (args[2]), rest (3));
    if (command == "compare" && args.size() >= 3)
        return compare (here.getChildFile (args[1]), here.getChildFile (args[2]),
                        args.size() >= 4 ? args[3].getDoubleValue() : -100.0);
    if (command == "state")
        return state (host, plugin);
    if (command == "editor")
    {
        // A third argument of digits and dots is the duration; otherwise it is the first setting
        // and the window stays for up to an hour. `editor X.vst3 5 Gain=3` runs 5 seconds with
        // settings from index 3; without the 5 they start at index 2.
        const bool timed = args.size() >= 3 && args[2].containsOnly ("0123456789.");
        return editor (host, plugin, timed ? args[2].getDoubleValue() : 3600.0, rest (timed ? 3 : 2));
    }
    return fail ("unknown command or missing arguments: " + args.joinIntoString (" "));
}
