/*
 * Delays several channels by a whole number of samples, each through its own power-of-two ring.
 * The setters only record a request; each processing call first takes up what is pending, then
 * splits its block into what is left of a fade-out, a fade-in and the plain delay or copy. Both
 * halves of a fade share one countdown, fadeRemaining, which changes from one half to the other at
 * fadeLen. At delay 0 outside a fade the ring is neither written nor advanced, so a change away
 * from 0 has to empty it.
 */
#include "dsp/toolbox/DelayLine.h"

#include "dsp/toolbox/Numeric.h"
#include "dsp/toolbox/Vec.h"

#include <algorithm>

Owned<DelayLine> DelayLineCreate (int channels, std::int64_t maxDelay)
{
    auto line = MemNew<DelayLine>();
    DelayLineInit (*line, channels, maxDelay);
    return line;
}

void DelayLineInit (DelayLine& line, int channels, std::int64_t maxDelay)
{
    line.channels = std::clamp (channels, 0, maxChannels);
    for (int c = 0; c < line.channels; ++c)
        line.lines[c] = DelayLineChannelCreate (maxDelay);
}

void DelayLineProcess (DelayLine& line, InChannels in, OutChannels out, std::size_t n)
{
    for (int c = 0; c < line.channels; ++c)
        DelayLineChannelProcess (*line.lines[c], in[c], out[c], n);
}

// Touches only the request fields, so a second call before the next block replaces the first, and
// a running fade is left alone.
void DelayLineSetDelay (DelayLine& line, std::int64_t delay, bool crossfade)
{
    for (int c = 0; c < line.channels; ++c)
    {
        DelayLineChannel& ch = *line.lines[c];
        ch.requestedDelay = DelayLineChannelClamp (ch, delay);
        ch.crossfade = crossfade;
        ch.pending = true;
    }
}

void DelayLineSetFadeLength (DelayLine& line, std::int64_t samples)
{
    for (int c = 0; c < line.channels; ++c)
        DelayLineChannelSetFadeLength (*line.lines[c], samples);
}

void DelayLineClear (DelayLine& line)
{
    for (int c = 0; c < line.channels; ++c)
        DelayLineChannelClear (*line.lines[c]);
}

Owned<DelayLineChannel> DelayLineChannelCreate (std::int64_t maxDelay)
{
    auto ch = MemNew<DelayLineChannel>();
    DelayLineChannelInit (*ch, maxDelay);
    return ch;
}

void DelayLineChannelInit (DelayLineChannel& ch, std::int64_t maxDelay)
{
    ch = DelayLineChannel {};
    ch.maxDelay = std::max<std::int64_t> (1, maxDelay);
    // The ring must be longer than the longest delay, since a delay equal to size would wrap onto
    // the write position. A maxDelay of 1000 gives 1024 samples, and 1024 gives 2048.
    ch.size = static_cast<int> (NextPow2 (static_cast<std::size_t> (ch.maxDelay) + 1));
    ch.mask = ch.size - 1;
    ch.ring = Buffer<float> (static_cast<std::size_t> (ch.size));
}

std::int64_t DelayLineChannelClamp (const DelayLineChannel& ch, std::int64_t delay)
{
    return std::clamp<std::int64_t> (delay, 0, ch.maxDelay);
}

void DelayLineChannelRequest (DelayLineChannel& ch, std::int64_t delay)
{
    ch.requestedDelay = DelayLineChannelClamp (ch, delay);
    ch.crossfade = true;
    ch.pending = true;
}

void DelayLineChannelRequestKeep (DelayLineChannel& ch, std::int64_t delay)
{
    ch.requestedDelay = DelayLineChannelClamp (ch, delay);
    ch.pending = true;
}

void DelayLineChannelSetFadeLength (DelayLineChannel& ch, std::int64_t samples)
{
    ch.fadeLen = std::max<std::int64_t> (0, samples);
}

void DelayLineChannelClear (DelayLineChannel& ch)
{
    // Only the audio is emptied: positions, delay, a running fade and a pending request go on as
    // they were.
    ch.ring.zero();
}

void DelayLineChannelApply (DelayLineChannel& ch)
{
    // While a fade runs the request stays pending, so the fade ends at its own target and a later
    // processing call takes up the new one.
    if (ch.fadeRemaining != 0 || !ch.pending)
        return;

    ch.pending = false;
    if (ch.requestedDelay == ch.delay)
        return;

    if (!ch.crossfade || ch.fadeLen == 0)
    {
        // At delay 0 nothing is written, so the ring holds audio from long ago.
        if (ch.delay == 0)
            ch.ring.zero();
        ch.delay = ch.requestedDelay;
        ch.readPos = (ch.writePos - ch.delay) & ch.mask;
        return;
    }

    ch.newDelay = ch.requestedDelay;
    ch.fadeGain = 1.0f;
    ch.fromZero = ch.delay == 0;
    ch.fadeRemaining = 2 * ch.fadeLen;
    // With fadeLen 4 the gains are 1, 0.75, 0.5, 0.25 on the old delay, then 0, 0.25, 0.5, 0.75 on
    // the new one.
    ch.fadeStep = 1.0f / static_cast<float> (ch.fadeLen);
}

static std::size_t fadeOut (DelayLineChannel& ch, const float* src, float* dst, std::size_t n)
{
    const auto count = static_cast<std::size_t> (std::min<std::int64_t> (ch.fadeRemaining - ch.fadeLen, n));
    float* ring = ch.ring;
    for (std::size_t i = 0; i < count; ++i)
    {
        // Written before it is read: at delay 0 both positions are equal, and the output must be
        // this very sample.
        ring[ch.writePos] = src[i];
        dst[i] = ring[ch.readPos] * ch.fadeGain;
        ch.writePos = (ch.writePos + 1) & ch.mask;
        ch.readPos = (ch.readPos + 1) & ch.mask;
        ch.fadeGain -= ch.fadeStep;
    }
    ch.fadeRemaining -= static_cast<std::int64_t> (count);

    if (ch.fadeRemaining == ch.fadeLen)
    {
        ch.delay = ch.newDelay;
        ch.readPos = (ch.writePos - ch.delay) & ch.mask;
        if (ch.fromZero)
            ch.ring.zero();
    }
    return count;
}

static std::size_t fadeIn (DelayLineChannel& ch, const float* src, float* dst, std::size_t n)
{
    const auto count = static_cast<std::size_t> (std::min<std::int64_t> (ch.fadeRemaining, n));
    float* ring = ch.ring;
    for (std::size_t i = 0; i < count; ++i)
    {
        // From delay 0 the ring was just emptied, so the new delay first plays silence and then
        // its first samples. The gain goes on those samples as they are written, since a fade of
        // the output could be over before they come out.
        if (ch.fromZero)
        {
            ring[ch.writePos] = src[i] * ch.fadeGain;
            dst[i] = ring[ch.readPos];
        }
        else
        {
            ring[ch.writePos] = src[i];
            dst[i] = ring[ch.readPos] * ch.fadeGain;
        }
        ch.writePos = (ch.writePos + 1) & ch.mask;
        ch.readPos = (ch.readPos + 1) & ch.mask;
        ch.fadeGain += ch.fadeStep;
    }
    ch.fadeRemaining -= static_cast<std::int64_t> (count);
    return count;
}

static void plainDelay (DelayLineChannel& ch, const float* src, float* dst, std::size_t n)
{
    float* ring = ch.ring;
    const auto mask = static_cast<std::size_t> (ch.mask);
    auto w = static_cast<std::size_t> (ch.writePos);
    auto r = static_cast<std::size_t> (ch.readPos);
    for (std::size_t i = 0; i < n; ++i)
    {
        // src may be dst, so the input sample is saved before the output overwrites it.
        ring[w] = src[i];
        dst[i] = ring[r];
        w = (w + 1) & mask;
        r = (r + 1) & mask;
    }
    ch.writePos = static_cast<std::int64_t> (w);
    ch.readPos = static_cast<std::int64_t> (r);
}

void DelayLineChannelProcess (DelayLineChannel& ch, const float* src, float* dst, std::size_t n)
{
    DelayLineChannelApply (ch);

    std::size_t done = 0;
    // With fadeLen 256 and a block of 600 samples, a new fade takes 256 out and 256 in, and leaves
    // 88 to the plain delay.
    if (ch.fadeRemaining > ch.fadeLen)
        done += fadeOut (ch, src, dst, n);
    if (ch.fadeRemaining > 0 && ch.fadeRemaining <= ch.fadeLen)
        done += fadeIn (ch, src + done, dst + done, n - done);

    if (done == n)
        return;
    if (ch.delay > 0)
        plainDelay (ch, src + done, dst + done, n - done);
    else
        VecCopy (dst + done, src + done, n - done);
}
