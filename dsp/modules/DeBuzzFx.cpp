/*
 * Runs every channel through a recursive comb whose delay is one period of the buzz. Parameter
 * callbacks turn settings into three coefficients and, while the effect is running, into commands:
 * a command sets the steps and starts a segment, Comb<true> moves the coefficients through it, and
 * Comb<false> holds them afterwards. All channels share the coefficients and the read and write
 * positions; only the delay lines are separate.
 */
#include "dsp/modules/DeBuzzFx.h"

#include "dsp/toolbox/Numeric.h"
#include "dsp/toolbox/Vec.h"

#include <algorithm>
#include <cmath>

static constexpr double interpSec = 0.01;

// The longest delay belongs to the lowest frequency, 20 Hz: 2400 samples at 48 kHz, which gives a
// line of 4096 and a mask of 4095. The size must be a power of two for the mask to wrap the
// indices.
DeBuzzFx::DeBuzzFx (float sampleRate, int channels, Mode m)
    : InterpFx (sampleRate, channels, channels, "DeBuzzFx"), maxDelay (static_cast<int> (sampleRate / 20.0f)),
      size (static_cast<int> (NextPow2 (static_cast<std::size_t> (std::max (maxDelay, 1))))), mask (size - 1),
      buffer (static_cast<std::size_t> (size) * static_cast<std::size_t> (std::max (numIn, 1))), mode (m)
{
    // One callback queues at most three commands, and Run then holds back the other parameters
    // until they are done.
    ReserveCommands (8);
    FxParamInit (bypass, this, nullptr, 0.0f, 1.0f, 0.0f, FxCallback<&DeBuzzFx::OnBypass>, false);
    // The effect is not active yet, so this sets the delay and coefficients at once. The width
    // still has its initial 0.5 here; its own notification below works the coefficients out again
    // with 10.
    FxParamInit (frequency, this, nullptr, 20.0f, 200.0f, 60.0f, FxCallback<&DeBuzzFx::OnFreq>, true);
    FxParamInit (width, this, nullptr, 1.0f, 100.0f, 10.0f, FxCallback<&DeBuzzFx::OnWidth>, true);
    SetInterpLength (static_cast<std::size_t> (sampleRate * interpSec));
}

double DeBuzzFeedback (double width, double sampleRate, double power)
{
    // At a width of 1 Hz and 48 kHz the cosine is only about 2e-9 below 1, which a float would
    // round to 1.
    const double x = std::cos (static_cast<float> (width * 0.5) * 2.0 * pi / sampleRate);
    const double g1 = (2.0 - std::sqrt (4.0 - 4.0 * (2.0 * x - 1.0))) / 2.0;
    return std::pow (g1, power);
}

DeBuzzFx::Coeffs DeBuzzFx::CalcCoeffs() const
{
    const bool removal = mode == Mode::Removal;
    // These make the comb a plain copy in removal mode and silence in complement mode, just what
    // SteadyProcess gives once bypassed is set.
    if (bypass.value != 0.0f)
        return { 0.0f, 0.0f, removal ? 1.0f : 0.0f };

    // The feedback of one sample is within a few millionths of 1, so it is worked out in double precision.
    const int d = RoundPositive (sampRate / frequency.value);
    const double g = DeBuzzFeedback (width.value, sampRate, d);
    // The -1 cancels whatever repeats with the delay, and (1 + g) / 2 gives gain 1 midway between
    // the notches. For 60 Hz, width 10 and 48 kHz, d is 800, g about 0.592 and the scale about
    // 0.796.
    if (removal)
        return { static_cast<float> (g), -1.0f, static_cast<float> ((1.0 + g) / 2.0) };
    // The scale gives the teeth a gain of 1, since the feedback alone would raise them to 1 / (1 -
    // g).
    return { static_cast<float> (g), 0.0f, static_cast<float> (1.0 - g) };
}

void DeBuzzFx::OnBypass()
{
    RunOrQueue<&DeBuzzFx::GlideToCoeffsCommand>();
    // Queued behind the glide, so the comb is left only once it has arrived.
    RunOrQueue<&DeBuzzFx::SetBypassedCommand>();
}

void DeBuzzFx::OnFreq()
{
    // The feedback is a power of the delay, so the coefficients follow every new delay.
    if (!IsQueueing())
    {
        SetDelayCommand();
        return GlideToCoeffsCommand();
    }

    // A jump of the read position would click, so both gains of the delayed sample first glide to
    // 0, and the delay changes while it is not heard.
    RunOrQueue<&DeBuzzFx::FadeOutCommand>();
    RunOrQueue<&DeBuzzFx::SetDelayCommand>();
    RunOrQueue<&DeBuzzFx::GlideToCoeffsCommand>(); // fades the comb back in
}

void DeBuzzFx::OnWidth()
{
    // No queue is needed: the delay stays put, and Run applies a width only when no segment or
    // command is pending.
    GlideToCoeffsCommand();
}

void DeBuzzFx::GlideToCoeffsCommand()
{
    const Coeffs target = CalcCoeffs();
    if (IsQueueing())
    {
        // The steps are for interpLen samples and must match the length of the segment that
        // StartSegment begins.
        const auto len = static_cast<float> (interpLen);
        fbStep = (target.g - fb) / len;
        ffStep = (target.c - ff) / len;
        scaleStep = (target.s - scale) / len;
        StartSegment();
        return;
    }
    fb = target.g;
    ff = target.c;
    scale = target.s;
    fbStep = ffStep = scaleStep = 0.0f;
}

void DeBuzzFx::SetBypassedCommand()
{
    bypassed = bypass.value != 0.0f;
    // The comb has glided to a plain copy, so its memory no longer shows; emptied now, it cannot bring back old
    // audio when the comb is switched on again.
    if (bypassed)
        buffer.zero();
}

void DeBuzzFx::FadeOutCommand()
{
    const auto len = static_cast<float> (interpLen);
    fbStep = -fb / len;
    ffStep = -ff / len;
    scaleStep = 0.0f;
    StartSegment();
}

void DeBuzzFx::SetDelayCommand()
{
    delay = RoundPositive (sampRate / frequency.value);
    // The mask also wraps negative differences: with writeIndex 100, delay 800 and size 4096, -700
    // becomes 3396.
    readIndex = (writeIndex - delay) & mask;
}

void DeBuzzFx::ResetState()
{
    // Only the audio memory goes; Reset has already flushed the commands, so the coefficients and
    // delay match the settings.
    buffer.zero();
}

template <bool glide>
void DeBuzzFx::Comb (InChannels in, OutChannels out, std::size_t n)
{
    int read = readIndex, write = writeIndex;
    float g = fb, c = ff, s = scale;
    for (int ch = 0; ch < numIn; ++ch)
    {
        float* line = buffer + static_cast<std::size_t> (ch) * static_cast<std::size_t> (size);
        const float* x = in[ch];
        float* y = out[ch];
        // Each channel starts again from the members, which are written back only after the last
        // one, so all channels get the same positions and the same glide.
        read = readIndex;
        write = writeIndex;
        g = fb;
        c = ff;
        s = scale;
        for (std::size_t i = 0; i < n; ++i)
        {
            const float d = line[read];
            // The input is read before y[i] is written, so in and out may be the same buffer.
            const float w = d * g + x[i];
            line[write] = w;
            y[i] = (d * c + w) * s;
            read = (read + 1) & mask;
            write = (write + 1) & mask;
            if constexpr (glide)
            {
                g += fbStep;
                c += ffStep;
                s += scaleStep;
            }
        }
    }
    readIndex = read;
    writeIndex = write;
    if constexpr (glide)
    {
        fb = g;
        ff = c;
        scale = s;
    }
}

void DeBuzzFx::SteadyProcess (InChannels in, OutChannels out, std::size_t n)
{
    if (!bypassed)
        return Comb<false> (in, out, n);

    for (int ch = 0; ch < numIn; ++ch)
    {
        if (mode == Mode::Complement)
            VecClear (out[ch], n);
        else if (in[ch] != out[ch])
            VecCopy (out[ch], in[ch], n);
    }
}

void DeBuzzFx::InterpProcess (InChannels in, OutChannels out, std::size_t n)
{
    // The bypassed flag is not asked: a glide into or out of bypass needs the comb itself.
    Comb<true> (in, out, n);
}
