// A short-time Fourier analyser that turns one or two channels into the power spectra of a SpectData.
// Fed and reset on the audio thread, read on the message thread. Lengths are in samples.
//
// A frame is due every hop, and its work (windowing, transform, powers and posting) is spread over the first
// quarter of the hop that follows, in proportion to the samples fed, so that no block carries a whole transform: a
// frame's spectrum reaches the store a quarter of a hop after its last sample, whatever the lengths of the blocks.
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
    std::size_t spreadLen = 0; // samples over which a frame's work is spread: a quarter of the hop
    int bins = 0;
    float powerScale = 0.0f; // 4 / frameLen
    ChannelBuffers ring;     // for each ring the last frameLen + hop samples: the frame in work stays whole
    std::size_t ringLen = 0;
    std::size_t writePos = 0;
    std::size_t sinceFrame = 0;
    ChannelBuffers power; // for each ring the frame's powers, until they are posted together
    Buffer<float> window;
    SpectData store;
    Owned<FftObj> fft; // its work buffer holds the windowed frame, then its spectrum in the engine layout

    // The frame in work: where its oldest sample lies in the rings, and its steps, of which stepsDone have run.
    bool framePending = false;
    std::size_t frameStart = 0;
    std::size_t frameSteps = 0;
    std::size_t stepsDone = 0;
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
