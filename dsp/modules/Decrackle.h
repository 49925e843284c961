// The crackle remover. An energy detector on the second difference of each channel finds crackle; while it lasts,
// the output crossfades from the signal to a linear-phase low-passed copy of it. An onset detector looks 2.5 ms
// further ahead, and with onset bypass on, crackle that starts within 25 ms of an onset is left alone. Crackle
// starts and onsets are posted as events. Levels in dB. Audio thread, in blocks of any length.
#pragma once

#include "dsp/fx/FxEventQueue.h"

struct DecrackleChannel;

inline constexpr int decrackleMaxChannels = 8;

struct Decrackle
{
    Decrackle();
    ~Decrackle();

    int channels = 0;
    float sampleRate = 0.0f;
    Owned<DecrackleChannel> ch[decrackleMaxChannels];
    FxEventQueue* queue = nullptr;
};

Owned<Decrackle> DecrackleCreate (float sampleRate, int channels);
void DecrackleInit (Decrackle&, float sampleRate, int channels);

/// `in` and `out` may be the same buffers. `removed`, when given, gets the delayed input minus the output; it may be
/// null, and so may any of its channels.
void DecrackleProcess (Decrackle&, InChannels in, OutChannels out, OutChannels removed, std::size_t n);

/// Empties the signal path and ends any repair. The onset detector, its gate and the event queue stay.
void DecrackleReset (Decrackle&);
void DecrackleSetThresh (Decrackle&, float db);
void DecrackleSetOnsetThresh (Decrackle&, float db);
void DecrackleSetOnsetBypass (Decrackle&, bool on);
void DecrackleSetEventQueue (Decrackle&, FxEventQueue*);
int DecrackleGetLatency (const Decrackle&);

float DecrackleDbToGain (float db);
/// -1e10 for a gain that is not positive.
float DecrackleGainToDb (float gain);
