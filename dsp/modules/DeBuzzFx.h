// A feedback comb with a notch on every multiple of the buzz frequency, DC included. In removal mode it takes the
// buzz away; in complement mode it passes only the teeth, for the monitor. Coefficients glide over the interpolation
// length; a change of delay fades the comb out and back in. No latency. Audio thread.
#pragma once

#include "dsp/fx/InterpFx.h"

class DeBuzzFx : public InterpFx
{
public:
    enum class Mode : int
    {
        Removal,
        Complement
    };

    struct Coeffs
    {
        float g, c, s; // feedback, feed-forward, output scale
    };

    DeBuzzFx (float sampleRate, int channels, Mode);
    ~DeBuzzFx() override = default;

    /// The coefficients of the present settings; the feedback is worked out in double precision.
    Coeffs CalcCoeffs() const;

    int GetDelay() const { return delay; }
    Coeffs GetCoeffs() const { return { fb, ff, scale }; }
    bool IsBypassed() const { return bypassed; }

    // Set through FxParamSetPending, so that they apply when the effect next runs.
    FxParam bypass;    // 0..1
    FxParam frequency; // 20..200 Hz
    FxParam width;     // 1..100 Hz

protected:
    void ResetState() override;
    void InterpProcess (InChannels in, OutChannels out, std::size_t n) override;
    void SteadyProcess (InChannels in, OutChannels out, std::size_t n) override;

private:
    void OnBypass();
    void OnFreq();
    void OnWidth();
    void GlideToCoeffsCommand();
    void SetBypassedCommand();
    void FadeOutCommand();
    void SetDelayCommand();

    template <bool glide>
    void Comb (InChannels in, OutChannels out, std::size_t n);

    int delay = 0;
    const int maxDelay;
    const int size;
    const int mask;
    Buffer<float> buffer; // one line of `size` for each channel
    int writeIndex = 0;
    int readIndex = 0;
    const Mode mode;
    bool bypassed = false;
    float fb = 0.0f, fbStep = 0.0f;
    float ff = 0.0f, ffStep = 0.0f;
    float scale = 1.0f, scaleStep = 0.0f;
};

/// g1^power for a comb of the given width, Hz.
double DeBuzzFeedback (double width, double sampleRate, double power);
inline int RoundPositive (double x)
{
    return static_cast<int> (x + 0.5);
}
