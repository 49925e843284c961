// A short-time Fourier analyser that turns one or two channels into the power spectra of a SpectData.
// Fed and reset on the audio thread, read on the message thread. Lengths are in samples.
#pragma once

#include "dsp/toolbox/FftEngine.h"
#include "dsp/toolbox/SpectData.h"

struct SpectAnalyserSettings
{
    int frameLen = 0;  // a multiple of the overlap
    int fftSize = 0;   // a power of two, not below frameLen
    int overlap = 2;   // frames in each frameLen
    bool hold = false; // a reader gets the peaks since its last read, not the newest frame
    bool mix = false;  // one spectrum of the average of the channels
};

struct SpectAnalyser
{
    SpectAnalyserSettings settings;
    int channels = 0;
    int rings = 0;
    int hop = 0;
    ChannelBuffers ring; // the last frameLen samples
    int writePos = 0;
    int sinceFrame = 0;
    Buffer<float> window;
    Buffer<float> frame; // the windowed samples, then their spectrum, then its power
    Owned<FftEngine> fft;
    SpectData store;
};

/// Frames of the smallest power of two not below n, overlapping by half.
void SpectAnalyserSettingsInit (SpectAnalyserSettings&, int n);

void SpectAnalyserInit (SpectAnalyser&, const SpectAnalyserSettings&, int channels);
void SpectAnalyserFeed (SpectAnalyser&, InChannels in, std::size_t n);
void SpectAnalyserReset (SpectAnalyser&);
bool SpectAnalyserRead (SpectAnalyser&, OutChannels out);
SpectDataInfo SpectAnalyserGetInfo (const SpectAnalyser&);
bool SpectAnalyserIsMixed (const SpectAnalyser&);
