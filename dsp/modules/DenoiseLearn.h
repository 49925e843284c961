// The denoiser's steps that belong to its noise floor and its learning, called from its frame. Audio thread.
#pragma once

#include "dsp/modules/Denoise.h"

/// The band table and the per-bin floor of a new object.
void DenoiseFloorInit (Denoise&);

/// At the start of a frame: a requested learn begins with the first hop that is not silent.
void DenoiseLearnStartTest (Denoise&);

/// The frame's raw power of one channel while learning.
void DenoiseLearnAccumulate (Denoise&, int channel);

/// After every channel of a learning frame: the running mean, and the end of the learn when it is due.
void DenoiseLearnEndFrame (Denoise&);
