// The broadband noise reducer: overlapping frames, a gain for each bin from its distance to a noise floor, overlap-add.
// Everything runs on the audio thread, except that the three spectra are read on the message thread.
// Levels are in dB, times in ms unless a name says otherwise.
#pragma once

#include "dsp/Param.h"
#include "dsp/toolbox/SpectData.h"

struct Denoise
{
    int channels = 0;
};

Owned<Denoise> DenoiseCreate (float sampleRate, int channels);
void DenoiseInit (Denoise&, float sampleRate, int channels);

/// `in` and `out` may be the same. `removed` gets the delayed input minus the output.
void DenoiseProcess (Denoise&, InChannels in, OutChannels out, OutChannels removed, std::size_t n);

/// Empties the signal path. Gains, floor, learning and spectra are kept.
void DenoiseReset (Denoise&);
int DenoiseGetLatency (const Denoise&);

SpectDataInfo DenoiseGetSpectInfo (const Denoise&);
bool DenoiseReadInSpect (Denoise&, OutChannels out);
bool DenoiseReadOutSpect (Denoise&, OutChannels out);
bool DenoiseReadFloorSpect (Denoise&, OutChannels out);

void DenoiseSetThresh (Denoise&, float db);
void DenoiseSetAmount (Denoise&, float db);
void DenoiseSetAttack (Denoise&, float ms);
void DenoiseSetRelease (Denoise&, float ms);

/// A point outside 0..10 is ignored.
void DenoiseSetThrScale (Denoise&, int point, float scale);
void DenoiseSetAmtScale (Denoise&, int point, float scale);
void DenoiseSetAttScale (Denoise&, int point, float scale);
void DenoiseSetRelScale (Denoise&, int point, float scale);

/// Clamped to 0..2, from soft to hard.
void DenoiseSetKnee (Denoise&, int index);
void DenoiseSetAutoAttack (Denoise&, bool on);

/// A channel that the denoiser does not have is ignored, and reads -160.
void DenoiseSetFloor (Denoise&, int channel, int band, float db);
float DenoiseGetFloor (const Denoise&, int channel, int band);

/// Switching off abandons a timed learn and completes a manual one.
void DenoiseSetLearn (Denoise&, bool on);
void DenoiseSetLearnTime (Denoise&, bool manual, float seconds);

/// Called inside DenoiseProcess when a learn has replaced the band floors. It must be short and must not block.
using DenoiseLearnCallback = void (*) (void* userData);
void DenoiseSetLearnCallback (Denoise&, DenoiseLearnCallback, void* userData);
