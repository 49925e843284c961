// A short-time Fourier analyser that turns one or two channels into the power spectra of a SpectData.
// Fed and reset on the audio thread, read on the message thread. Lengths are in samples.
#pragma once

#include "dsp/toolbox/FftEngine.h"
#include "dsp/toolbox/SpectData.h"

struct SpectAnalyserSettings
{
    int frameLen = 0;  // a power of two
    int fftSize = 0;   // a power of two, not below frameLen: zero padding fills the rest
    int overlap = 2;   // frames in each frameLen
    bool hold = false; // a reader gets the peaks since its last read, not the newest frame
    bool mix = false;  // one spectrum of the average of the channels
};

struct SpectAnalyser
{
    SpectAnalyserSettings settings;
    int channels = 0;
    int rings = 0; // 1 when mixing, else channels
    std::size_t hop = 0;
    int bins = 0;
    float powerScale = 0.0f; // 4 / frameLen
    ChannelBuffers ring;     // for each ring the last frameLen samples
    std::size_t ringLen = 0;
    std::size_t writePos = 0;
    std::size_t sinceFrame = 0;
    Buffer<float> power;
    Buffer<float> window;
    SpectData store;
    Owned<FftObj> fft; // its work buffer holds the windowed frame, then its spectrum in the engine layout
};

/// Frames of the smallest power of two not below n, without padding, overlapping by half.
void SpectAnalyserSettingsInit (SpectAnalyserSettings&, int n);

void SpectAnalyserInit (SpectAnalyser&, const SpectAnalyserSettings&, int channels);
void SpectAnalyserFeed (SpectAnalyser&, InChannels in, std::size_t n);

/// Forgets the signal and empties the store.
void SpectAnalyserReset (SpectAnalyser&);
bool SpectAnalyserRead (SpectAnalyser&, OutChannels out);
SpectDataInfo SpectAnalyserGetInfo (const SpectAnalyser&);
bool SpectAnalyserIsMixed (const SpectAnalyser&);
