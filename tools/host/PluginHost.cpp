/*
 * Finds and loads a plug-in through JUCE's formats, then sets its layout, rate and parameters and
 * pushes audio and state through it. Loading and identifying share one search, which picks the
 * format by file extension and takes the first plug-in found. An instance gets its channels first
 * and is then prepared, before process sends it blocks. The state check at the end chains these
 * steps over two instances and compares values and saved bytes. Reading and writing WAV files
 * stands apart from the plug-in code.
 */
#include "PluginHost.h"

#include <algorithm>

PluginHost::PluginHost()
{
    // The manager takes ownership of the formats and deletes them.
    formats.addFormat (new juce::VST3PluginFormat());
    formats.addFormat (new juce::VSTPluginFormat());
}

static juce::AudioPluginFormat* formatFor (juce::AudioPluginFormatManager& formats, const juce::File& library)
{
    // These are the names that JUCE's two formats give themselves, so they must match exactly.
    const auto wanted = library.hasFileExtension ("vst3") ? "VST3" : "VST";
    for (auto* format : formats.getFormats())
        if (format->getName() == wanted)
            return format;
    return nullptr;
}

/// JUCE's hosting finds the library inside a VST3 bundle on Linux, but on Windows it must be given that library.
static juce::File libraryInBundle (const juce::File& bundle)
{
    if (!bundle.isDirectory() || juce::File::getSeparatorChar() != '\\')
        return bundle;
    // The folder follows the pointer size of this program, because a process can load only
    // libraries of its own width. In a 64-bit build X.vst3 becomes
    // X.vst3/Contents/x86_64-win/X.vst3, whose extension still selects the VST3 format.
    const auto inner = bundle.getChildFile ("Contents")
                           .getChildFile (sizeof (void*) == 8 ? "x86_64-win" : "x86-win")
                           .getChildFile (bundle.getFileName());
    // Without an inner library the bundle's own path goes on, and a later error names that.
    return inner.existsAsFile() ? inner : bundle;
}

// Shared by load and identity. It returns false with `error` set both when the path or format is
// missing and when the scan finds nothing; `description` is then left alone.
static bool describe (juce::AudioPluginFormatManager& formats, const juce::File& bundle,
                      juce::PluginDescription& description, juce::String& error)
{
    const auto library = libraryInBundle (bundle);
    auto* format = formatFor (formats, library);
    if (!library.exists() || format == nullptr)
    {
        error = "no plug-in at " + library.getFullPathName();
        return false;
    }
    juce::OwnedArray<juce::PluginDescription> found;
    format->findAllTypesForFile (found, library.getFullPathName());
    if (found.isEmpty())
    {
        error = "no plug-in found in " + library.getFullPathName();
        return false;
    }
    // Copied, because `found` deletes its descriptions when this function returns.
    description = *found.getFirst();
    return true;
}

std::unique_ptr<juce::AudioPluginInstance> PluginHost::load (const juce::File& library, juce::String& error,
                                                             double rate, int blockSize)
{
    juce::PluginDescription description;
    if (!describe (formats, library, description, error))
        return nullptr;
    return formats.createPluginInstance (description, rate, blockSize, error);
}

PluginIdentity PluginHost::identity (const juce::File& library, juce::String& error)
{
    juce::PluginDescription d;
    if (!describe (formats, library, d, error))
        return {};
    // A VST2 library names itself in its effect name; JUCE's own name for it is the file's.
    const auto name = d.pluginFormatName == "VST" ? d.descriptiveName : d.name;
    // The order must follow the fields of PluginIdentity: the first five are strings, so a swap
    // would still compile.
    return { name, d.manufacturerName, d.category, d.version, d.pluginFormatName, d.uniqueId };
}

// The layout has one bus each way, mono for 1 and stereo for 2. A plug-in that is already prepared
// should be released before its layout changes, as stateRoundTripFaults does.
bool setChannels (juce::AudioPluginInstance& plugin, int channels)
{
    const auto set = juce::AudioChannelSet::canonicalChannelSet (channels);
    juce::AudioProcessor::BusesLayout layout;
    layout.inputBuses.add (set);
    layout.outputBuses.add (set);
    return plugin.setBusesLayout (layout);
}

void prepare (juce::AudioPluginInstance& plugin, double rate, int blockSize)
{
    // Releasing first lets the same instance be prepared again at another rate or block size.
    plugin.releaseResources();
    // prepareToPlay does not store these numbers in the base class, so they are set separately.
    plugin.setRateAndBufferSizeDetails (rate, blockSize);
    plugin.prepareToPlay (rate, blockSize);
    settle();
}

// Blocks for about 60 ms on the message thread. Elsewhere it returns at once, since another thread
// must not run the loop.
void settle()
{
    // Plug-ins tell of a new latency through their message queue, which runs on this thread.
    if (juce::MessageManager::getInstance()->isThisTheMessageThread())
        juce::MessageManager::getInstance()->runDispatchLoopUntil (60);
}

// The match is exact, case included, and the first of several equal names wins. The pointer
// belongs to the plug-in.
juce::AudioProcessorParameter* findParameter (juce::AudioPluginInstance& plugin, const juce::String& name)
{
    for (auto* parameter : plugin.getParameters())
        if (parameter->getName (1024) == name)
            return parameter;
    auto* bypass = plugin.getBypassParameter();
    return bypass != nullptr && bypass->getName (1024) == name ? bypass : nullptr;
}

bool applySetting (juce::AudioPluginInstance& plugin, const juce::String& setting, juce::String& error)
{
    // Split at the first "=", so a value may itself contain one: "Gain = -6 dB" gives the name
    // "Gain" and the text "-6 dB".
    const auto name = setting.upToFirstOccurrenceOf ("=", false, false).trim();
    const auto text = setting.fromFirstOccurrenceOf ("=", false, false).trim();
    auto* parameter = findParameter (plugin, name);
    // Without "=" the name is the whole setting and could match a parameter, hence the second
    // test.
    if (parameter == nullptr || !setting.contains ("="))
    {
        error = "no parameter \"" + name + "\"";
        return false;
    }
    // JUCE's VST2 hosting reads any text as a plain number and shows only the current value's text, so check
    // what the plug-in shows and, if it is not what was asked for, search: by halving for a number (the texts
    // rise with the value), step by step for a word such as "On".
    const bool number = text.isNotEmpty() &&
                        text.retainCharacters ("+-0123456789.eE") == text.upToFirstOccurrenceOf (" ", false, false);
    const auto shown = [&] { return parameter->getCurrentValueAsText().trim(); };
    // Numbers may be off by 0.001, or by a thousandth of the value once it exceeds 1: for 2000 a
    // shown 1998 to 2002 will do.
    const auto matches = [&]
    {
        return shown().equalsIgnoreCase (text) ||
               (number && std::fabs (shown().getDoubleValue() - text.getDoubleValue()) <=
                              1e-3 * std::max (1.0, std::fabs (text.getDoubleValue())));
    };
    parameter->setValueNotifyingHost (parameter->getValueForText (text));
    if (matches())
        return true;
    if (number)
    {
        // Halves the normalised range. If a parameter shows 0 to 100 and 30 is wanted, 0.5 shows
        // 50 and becomes the high end, 0.25 shows 25 and becomes the low end, then 0.375 is tried,
        // until the text matches.
        float low = 0.0f, high = 1.0f;
        for (int i = 0; i < 40 && !matches(); ++i)
        {
            const float middle = 0.5f * (low + high);
            parameter->setValueNotifyingHost (middle);
            (shown().getDoubleValue() < text.getDoubleValue() ? low : high) = middle;
        }
        return true;
    }
    // Tries 0, 0.005, 0.01 and so on up to 1. A switch that turns on half way shows "On" at step
    // 100.
    for (int step = 0; step <= 200 && !matches(); ++step)
        parameter->setValueNotifyingHost (static_cast<float> (step) / 200.0f);
    return true;
}

// Keeps the plug-in's own order, on which stateRoundTripFaults relies when it compares by
// position.
std::vector<juce::AudioProcessorParameter*> plainParameters (juce::AudioPluginInstance& plugin)
{
    std::vector<juce::AudioProcessorParameter*> list;
    for (auto* parameter : plugin.getParameters())
        if (parameter != plugin.getBypassParameter())
            list.push_back (parameter);
    return list;
}

juce::MemoryBlock saveState (juce::AudioPluginInstance& plugin)
{
    juce::MemoryBlock state;
    plugin.getStateInformation (state);
    return state;
}

// Call settle afterwards when the values are to be read back, so that the plug-in's messages about
// them have arrived.
void restoreState (juce::AudioPluginInstance& plugin, const juce::MemoryBlock& state)
{
    plugin.setStateInformation (state.getData(), static_cast<int> (state.getSize()));
}

juce::AudioBuffer<float> process (juce::AudioPluginInstance& plugin, const juce::AudioBuffer<float>& input,
                                  int blockSize)
{
    const int channels = input.getNumChannels();
    const int length = input.getNumSamples();
    const int latency = std::max (0, plugin.getLatencySamples());
    // processBlock works in place, so the buffer needs room for the wider of the plug-in's input
    // and output.
    const int width =
        std::max (channels, std::max (plugin.getTotalNumInputChannels(), plugin.getTotalNumOutputChannels()));

    juce::AudioBuffer<float> output (channels, length);
    juce::AudioBuffer<float> block (width, blockSize);
    juce::MidiBuffer midi;
    // Runs past the input by the latency, to bring out the delayed end. With 1000 samples, a
    // latency of 100 and blocks of 512, the blocks start at 0, 512 and 1024 and hold 512, 512 and
    // 76 samples.
    for (int start = 0; start < length + latency; start += blockSize)
    {
        const int count = std::min (blockSize, length + latency - start);
        block.setSize (width, count, false, false, true);
        // Samples past the end of the input and channels that it lacks must be silent, not left
        // over from the previous output.
        block.clear();
        for (int c = 0; c < channels; ++c)
            if (start < length)
                block.copyFrom (c, 0, input, c, start, std::min (count, length - start));
        plugin.processBlock (block, midi);
        // Drops events that the plug-in sent, which would otherwise return as input with the next
        // block.
        midi.clear();

        // Sample i of the block came from input sample start + i - latency.
        for (int i = 0; i < count; ++i)
        {
            const int at = start + i - latency;
            if (at >= 0 && at < length)
                for (int c = 0; c < channels; ++c)
                    output.setSample (c, at, block.getSample (c, i));
        }
    }
    return output;
}

bool readAudioFile (const juce::File& file, AudioFile& result, juce::String& error)
{
    juce::WavAudioFormat wav;
    std::unique_ptr<juce::AudioFormatReader> reader (wav.createReaderFor (file.createInputStream().release(), true));
    if (reader == nullptr)
    {
        error = "cannot read " + file.getFullPathName() + " as a WAV file";
        return false;
    }
    result.rate = reader->sampleRate;
    result.bits = static_cast<int> (reader->bitsPerSample);
    result.audio.setSize (static_cast<int> (reader->numChannels), static_cast<int> (reader->lengthInSamples));
    reader->read (&result.audio, 0, result.audio.getNumSamples(), 0, true, true);
    return true;
}

bool writeAudioFile (const juce::File& file, const juce::AudioBuffer<float>& audio, double rate, int bits,
                     juce::String& error)
{
    juce::WavAudioFormat wav;
    // An output stream on an existing file would start at its end, so the old file has to go
    // first.
    file.deleteFile();
    auto stream = file.createOutputStream();
    std::unique_ptr<juce::AudioFormatWriter> writer;
    if (stream != nullptr)
        writer.reset (
            wav.createWriterFor (stream.get(), rate, static_cast<unsigned> (audio.getNumChannels()), bits, {}, 0));
    // A stream that would not open and a format that the writer refuses, such as an unsupported
    // bit depth, both end here. In the second case `stream` still owns and closes the file.
    if (writer == nullptr)
    {
        error = "cannot write " + file.getFullPathName();
        return false;
    }
    stream.release(); // the writer owns it now
    return writer->writeFromAudioSampleBuffer (audio, 0, audio.getNumSamples());
}

juce::StringArray stateRoundTripFaults (PluginHost& host, const juce::File& library)
{
    constexpr int block = 512;
    juce::String error;
    juce::StringArray faults;
    auto plugin = host.load (library, error, 48000.0, block);
    if (plugin == nullptr || !setChannels (*plugin, 2))
        return { "cannot load in stereo: " + error };
    prepare (*plugin, 48000.0, block);
    // The fixed seed gives the same values on each run, so a fault can be reproduced.
    juce::Random random (157);
    for (auto* parameter : plainParameters (*plugin))
        parameter->setValueNotifyingHost (random.nextFloat());
    // As in a workstation, audio runs between the edits and the save: VST3 hands the edits over with it.
    process (*plugin, juce::AudioBuffer<float> (2, block), block);
    // A VST3 host keeps the values it sent until the plug-in tells it otherwise, and a stepped parameter keeps
    // only its nearest step: restoring the instance's own state makes the host read back what the plug-in holds.
    restoreState (*plugin, saveState (*plugin));
    settle();
    std::vector<float> values;
    for (auto* parameter : plainParameters (*plugin))
        values.push_back (parameter->getValue());
    const auto saved = saveState (*plugin);

    // Compares with the values read at 48 kHz. Different counts are one fault, and the loop then
    // stops at the shorter list.
    const auto compare = [&] (juce::AudioPluginInstance& p, const char* when)
    {
        const auto parameters = plainParameters (p);
        if (parameters.size() != values.size())
            faults.add (juce::String (when) + ": " + juce::String (static_cast<int> (parameters.size())) +
                        " parameters");
        for (std::size_t i = 0; i < parameters.size() && i < values.size(); ++i)
            if (std::fabs (parameters[i]->getValue() - values[i]) > 1e-6f)
                faults.add (juce::String (when) + ": " + parameters[i]->getName (64) + " is " +
                            juce::String (parameters[i]->getValue(), 6) + ", was " + juce::String (values[i], 6));
    };

    // The layout may change only while the plug-in is released; its values and state must survive
    // that, the new rate and the new block size.
    plugin->releaseResources();
    if (!setChannels (*plugin, 1))
        return { "mono refused" };
    prepare (*plugin, 96000.0, 256);
    compare (*plugin, "after 96 kHz mono");
    if (saveState (*plugin) != saved)
        faults.add ("after 96 kHz mono the state differs");

    auto fresh = host.load (library, error, 44100.0, block);
    if (fresh == nullptr || !setChannels (*fresh, 1))
        return { "cannot load in mono: " + error };
    prepare (*fresh, 44100.0, block);
    restoreState (*fresh, saved);
    settle();
    compare (*fresh, "restored in a new instance");
    // Saving again must give the same bytes, which also shows up state that is not a parameter.
    if (saveState (*fresh) != saved)
        faults.add ("the restored instance saves another state");
    return faults;
}
