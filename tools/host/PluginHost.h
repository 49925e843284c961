// A small plug-in host, standing in for a workstation: it loads a built VST3 bundle or VST2 library through JUCE's
// hosting, and drives it as hosts do (layout, rate, parameters, state, blocks of audio). Message thread only, but
// for `process`, which may run on any one thread at a time.
#pragma once

#include <juce_audio_formats/juce_audio_formats.h>
#include <juce_audio_processors/juce_audio_processors.h>

#include <memory>
#include <string>
#include <vector>

struct PluginIdentity
{
    juce::String name, manufacturer, category, version, format;
    int uid = 0;
};

class PluginHost
{
public:
    PluginHost();

    /// A new instance of the library's first plug-in, or null with `error` set. A VST3 bundle is a folder ending
    /// in .vst3; anything else is taken for a VST2 library.
    std::unique_ptr<juce::AudioPluginInstance> load (const juce::File& library, juce::String& error,
                                                     double rate = 48000.0, int blockSize = 512);

    PluginIdentity identity (const juce::File& library, juce::String& error);

private:
    juce::AudioPluginFormatManager formats;
};

/// Asks for equal input and output channel counts; false when the plug-in refuses.
bool setChannels (juce::AudioPluginInstance&, int channels);

/// Prepares with the current layout, and lets the plug-in's messages (such as a new latency) arrive.
void prepare (juce::AudioPluginInstance&, double rate, int blockSize);

/// Runs the message loop for a moment, when called on the message thread.
void settle();

/// The parameter of this name, or null. The bypass parameter is found by its name too.
juce::AudioProcessorParameter* findParameter (juce::AudioPluginInstance&, const juce::String& name);

/// Applies "Name=value", the value given as the text that the parameter shows (or a number it parses). False, with
/// `error` set, when there is no such parameter.
bool applySetting (juce::AudioPluginInstance&, const juce::String& setting, juce::String& error);

/// The parameters that the host sees, without the bypass parameter.
std::vector<juce::AudioProcessorParameter*> plainParameters (juce::AudioPluginInstance&);

juce::MemoryBlock saveState (juce::AudioPluginInstance&);
void restoreState (juce::AudioPluginInstance&, const juce::MemoryBlock&);

/// Runs the whole signal through an instance prepared for its rate, in blocks of `blockSize`, and returns what
/// comes out shifted back by the reported latency, so that it lines up with the input.
juce::AudioBuffer<float> process (juce::AudioPluginInstance&, const juce::AudioBuffer<float>& input, int blockSize);

/// Sets every parameter to a seeded random value with audio running, saves the state, changes to 96 kHz mono and
/// restores the state into a new instance at 44.1 kHz: what differs along the way, one line each.
juce::StringArray stateRoundTripFaults (PluginHost&, const juce::File& library);

struct AudioFile
{
    juce::AudioBuffer<float> audio;
    double rate = 0.0;
    int bits = 0;
};

/// Reads any WAV file; false with `error` set when it cannot.
bool readAudioFile (const juce::File&, AudioFile&, juce::String& error);

/// Writes a WAV file with the given bit depth (16, 24 or 32 for float samples).
bool writeAudioFile (const juce::File&, const juce::AudioBuffer<float>&, double rate, int bits, juce::String& error);
