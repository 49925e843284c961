// The short damaged clip that scripts/run restores, and the levels that show what restoring it did. Any thread.
#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

#include <vector>

struct DamagedClip
{
    juce::AudioBuffer<float> audio;
    double rate = 48000.0;
    double humFreq = 60.0;
    double quietUntil = 1.0;         // seconds of hum, hiss and clicks alone at the start
    std::vector<int> clickPositions; // first sample of each click
};

/// A chord over hum at `humFreq` and its odd harmonics, with hiss throughout and clicks every fifth of a second.
/// The same every time.
DamagedClip makeDamagedClip (double rate = 48000.0, int channels = 2, double seconds = 6.0, double humFreq = 60.0);

struct ClipLevels
{
    double rmsDb;    // the whole clip
    double humDb;    // amplitude of the hum's fundamental
    double hissDb;   // RMS above 2 kHz in the quiet start, clicks left out
    double clicksDb; // mean peak above 2 kHz around the clicks
};

ClipLevels measureClip (const DamagedClip& clip, const juce::AudioBuffer<float>& audio);
