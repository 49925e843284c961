#include "dsp/toolbox/SpectAnalyser.h"

#include "dsp/toolbox/Vec.h"
#include "dsp/toolbox/Window.h"

#include <algorithm>

namespace
{
void analyseFrame (SpectAnalyser& a)
{
    const auto frameLen = static_cast<std::size_t> (a.settings.frameLen);
    const auto fftSize = static_cast<std::size_t> (a.settings.fftSize);
    const std::size_t half = fftSize / 2;
    const float scale = a.powerScale * a.powerScale;
    float* frame = a.fft->work;
    for (int r = 0; r < a.rings; ++r)
    {
        // Oldest sample first, windowed on the way.
        const float* ring = static_cast<OutChannels> (a.ring)[r];
        const float* window = a.window;
        const std::size_t older = a.ringLen - a.writePos;
        for (std::size_t i = 0; i < older; ++i)
            frame[i] = ring[a.writePos + i] * window[i];
        for (std::size_t i = older; i < frameLen; ++i)
            frame[i] = ring[i - older] * window[i];

        // The padding is read as zeros; the engine layout gives the same powers as the full one.
        a.fft->engine->forward (frame, frame, frameLen);
        const float* x = frame;
        a.power[0] = x[0] * x[0] * scale;
        for (std::size_t k = 1; k < half; ++k)
            a.power[k] = (x[k] * x[k] + x[half + k] * x[half + k]) * scale;
        if (half > 0)
            a.power[half] = x[half] * x[half] * scale;

        SpectDataWrite (a.store, a.power, r, a.settings.hold ? SpectWrite::Hold : SpectWrite::Copy);
    }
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
    a.ringLen = static_cast<std::size_t> (s.frameLen);
    a.ring = ChannelBuffers (a.rings, a.ringLen);
    a.writePos = 0;
    a.sinceFrame = 0;
    a.power = Buffer<float> (static_cast<std::size_t> (a.bins));
    a.window = WindowMakeHann (a.ringLen);
    SpectDataInit (a.store, { s.fftSize, a.rings });
    a.fft = FftCreate (0, static_cast<std::size_t> (s.fftSize));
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
        if (a.sinceFrame >= a.hop)
        {
            a.sinceFrame = 0;
            analyseFrame (a);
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
