#include "dsp/toolbox/SpectAnalyser.h"

#include "dsp/toolbox/Vec.h"
#include "dsp/toolbox/Window.h"

#include <algorithm>

namespace
{
/// The steps of one ring: windowing, those of the transform, the powers.
std::size_t ringSteps (const SpectAnalyser& a)
{
    return a.fft->engine->forwardSteps() + 2;
}

/// Oldest sample first, windowed on the way.
void windowFrame (SpectAnalyser& a, int r)
{
    const auto frameLen = static_cast<std::size_t> (a.settings.frameLen);
    const float* ring = static_cast<OutChannels> (a.ring)[r];
    const float* window = a.window;
    float* frame = a.fft->work;
    const std::size_t toEnd = std::min (frameLen, a.ringLen - a.frameStart);
    for (std::size_t i = 0; i < toEnd; ++i)
        frame[i] = ring[a.frameStart + i] * window[i];
    for (std::size_t i = toEnd; i < frameLen; ++i)
        frame[i] = ring[i - toEnd] * window[i];
}

void takePowers (SpectAnalyser& a, int r)
{
    const std::size_t half = static_cast<std::size_t> (a.settings.fftSize) / 2;
    const float scale = a.powerScale * a.powerScale;
    const float* x = a.fft->work;
    float* power = static_cast<OutChannels> (a.power)[r];
    power[0] = x[0] * x[0] * scale;
    for (std::size_t k = 1; k < half; ++k)
        power[k] = (x[k] * x[k] + x[half + k] * x[half + k]) * scale;
    if (half > 0)
        power[half] = x[half] * x[half] * scale;
}

/// Every ring's powers into the store at once, so that a reader finds them together.
void postFrame (SpectAnalyser& a)
{
    for (int r = 0; r < a.rings; ++r)
        SpectDataWrite (a.store, static_cast<OutChannels> (a.power)[r], r,
                        a.settings.hold ? SpectWrite::Hold : SpectWrite::Copy);
}

/// A frame's steps: for each ring its windowing, the steps of its transform and its powers; then the posting.
void runStep (SpectAnalyser& a, std::size_t step)
{
    const std::size_t perRing = ringSteps (a);
    const auto r = static_cast<int> (step / perRing);
    const std::size_t s = step % perRing;
    float* frame = a.fft->work;
    if (r == a.rings)
        postFrame (a);
    else if (s == 0)
        windowFrame (a, r);
    else if (s + 1 < perRing)
        // The padding is read as zeros; the engine layout gives the same powers as the full one.
        a.fft->engine->forwardStep (s - 1, frame, frame, static_cast<std::size_t> (a.settings.frameLen));
    else
        takePowers (a, r);
}

/// The frame in work takes the steps that the samples since it became due call for: all of them, the posting
/// last, once spreadLen samples have passed.
void advanceFrame (SpectAnalyser& a)
{
    if (!a.framePending)
        return;
    const std::size_t due = a.frameSteps * std::min (a.sinceFrame, a.spreadLen) / a.spreadLen;
    while (a.stepsDone < due)
        runStep (a, a.stepsDone++);
    a.framePending = a.stepsDone < a.frameSteps;
}

/// The newest frameLen samples become the frame in work.
void startFrame (SpectAnalyser& a)
{
    a.frameStart = (a.writePos + a.ringLen - static_cast<std::size_t> (a.settings.frameLen)) % a.ringLen;
    a.stepsDone = 0;
    a.framePending = true;
}
} // namespace

void SpectAnalyserSettingsInit (SpectAnalyserSettings& s, int n)
{
    const auto size = static_cast<int> (FftNextPow2 (static_cast<std::size_t> (std::max (n, 1))));
    s = {};
    s.frameLen = size;
    s.fftSize = size;
    s.overlap = 2;
}

void SpectAnalyserInit (SpectAnalyser& a, const SpectAnalyserSettings& s, int channels)
{
    a.settings = s;
    a.channels = channels;
    a.rings = s.mix ? 1 : channels;
    a.hop = static_cast<std::size_t> (s.frameLen / s.overlap);
    a.bins = s.fftSize / 2 + 1;
    a.powerScale = 4.0f / static_cast<float> (s.frameLen);
    // A quarter of the hop keeps the display close behind the audio and still leaves each block a small share.
    a.spreadLen = std::max<std::size_t> (a.hop / 4, 1);
    a.ringLen = static_cast<std::size_t> (s.frameLen) + a.hop;
    a.ring = ChannelBuffers (a.rings, a.ringLen);
    a.writePos = 0;
    a.sinceFrame = 0;
    a.power = ChannelBuffers (a.rings, static_cast<std::size_t> (a.bins));
    a.window = WindowMakeHann (static_cast<std::size_t> (s.frameLen));
    SpectDataInit (a.store, { s.fftSize, a.rings });
    a.fft = FftCreate (0, static_cast<std::size_t> (s.fftSize));
    a.framePending = false;
    a.frameSteps = ringSteps (a) * static_cast<std::size_t> (a.rings) + 1;
    a.stepsDone = 0;
}

void SpectAnalyserFeed (SpectAnalyser& a, InChannels in, std::size_t n)
{
    InCursor from (in, a.channels);
    while (n > 0)
    {
        const std::size_t b = std::min (n, a.hop - a.sinceFrame);
        const OutChannels rings = a.ring;
        if (a.settings.mix)
        {
            float* ring = rings[0] + a.writePos;
            VecCopyFwd (ring, from[0], b);
            for (int c = 1; c < a.channels; ++c)
                VecAddInPlace (ring, from[c], b);
            if (a.channels > 1)
                VecScaleInPlace (ring, b, 1.0f / static_cast<float> (a.channels));
        }
        else
            for (int c = 0; c < a.rings; ++c)
                VecCopyFwd (rings[c] + a.writePos, from[c], b);

        a.writePos += b;
        if (a.writePos >= a.ringLen)
            a.writePos = 0;
        a.sinceFrame += b;
        advanceFrame (a);
        if (a.sinceFrame >= a.hop)
        {
            a.sinceFrame = 0;
            startFrame (a);
        }
        from.advance (b);
        n -= b;
    }
}

void SpectAnalyserReset (SpectAnalyser& a)
{
    a.ring.zero();
    a.writePos = 0;
    a.sinceFrame = 0;
    a.framePending = false;
    SpectDataClear (a.store);
}

bool SpectAnalyserRead (SpectAnalyser& a, OutChannels out)
{
    return SpectDataRead (a.store, out);
}

SpectDataInfo SpectAnalyserGetInfo (const SpectAnalyser& a)
{
    return SpectDataGetInfo (a.store);
}

bool SpectAnalyserIsMixed (const SpectAnalyser& a)
{
    return a.settings.mix;
}
