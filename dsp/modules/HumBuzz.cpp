/*
 * Cleans the input in three stages, band limits, hum notches and buzz comb, and can build beside
 * it the sum of what each stage took out. The hum, buzz and band-limit callbacks set two
 * processors alike, one in the signal path and its counterpart in the removed path, so that the
 * two outputs keep matching. SteadyProcess runs the counterparts only while monitorOn is set;
 * InterpProcess always runs both paths and shapes the removed one with fades, which the monitor
 * callback prepares.
 */
#include "dsp/modules/HumBuzz.h"

#include "dsp/toolbox/Numeric.h"
#include "dsp/toolbox/Vec.h"

#include <algorithm>

static constexpr double interpMs = 10.0;
static constexpr int mostChannels = 2;

// The base is built before the member channels has a value, hence the repeated clamp. Later
// members are built from channels, so it has to stay declared ahead of them.
HumBuzz::HumBuzz (float sampleRate, int numChannels)
    : InterpFx (sampleRate, std::clamp (numChannels, 1, mostChannels), 2 * std::clamp (numChannels, 1, mostChannels),
                "HumBuzz"),
      channels (std::clamp (numChannels, 1, mostChannels)),
      humNotch (HumCombCreate (sampleRate, channels, HumCombMode::Notch)),
      humBand (HumCombCreate (sampleRate, channels, HumCombMode::BandSum)),
      buzz (sampleRate, channels, DeBuzzFx::Mode::Removal),
      buzzRemoved (sampleRate, channels, DeBuzzFx::Mode::Complement), gainRamp (GainRampCreate (channels)),
      monGainRamp (GainRampCreate (channels)), fadeLimits (GainRampCreate (channels)),
      fadeHum (GainRampCreate (channels)), fadeBuzz (GainRampCreate (channels)),
      fadeMonitor (GainRampCreate (channels)), scratchA (channels, humBuzzSubBlock),
      scratchB (channels, humBuzzSubBlock), scratchC (channels, humBuzzSubBlock)
{
    // Has to come before the parameters, whose callbacks already write to both objects during
    // FxParamInit.
    BandLimitPairInit (bandLimits, channels, sampleRate);
    BandLimitMonitorInit (bandMonitor, channels, sampleRate);
    ReserveCommands (8);

    // Not queueing yet: every callback applies its value at once.
    FxParamInit (monitor, this, nullptr, 0, 1, 0, FxCallback<&HumBuzz::OnMonitor>, true);
    FxParamInit (humEnable, this, nullptr, 0, 1, 0, FxCallback<&HumBuzz::OnHumEnable>, true);
    FxParamInit (gain, this, nullptr, -12, 12, 0, FxCallback<&HumBuzz::OnGain>, true);
    FxParamInit (monGain, this, nullptr, -12, 12, 0, FxCallback<&HumBuzz::OnMonGain>, true);
    FxParamInit (humFreq, this, nullptr, 20, 200, 60, FxCallback<&HumBuzz::OnHumFreq>, true);
    FxParamInit (humHarmonics, this, nullptr, 1, 10, 1, FxCallback<&HumBuzz::OnHumHarmonics>, true);
    FxParamInit (humWidth, this, nullptr, 0.05f, 0.2f, 0.1f, FxCallback<&HumBuzz::OnHumWidth>, true);
    FxParamInit (buzzEnable, this, nullptr, 0, 1, 0, FxCallback<&HumBuzz::OnBuzzEnable>, true);
    FxParamInit (buzzFreq, this, nullptr, 20, 200, 60, FxCallback<&HumBuzz::OnBuzzFreq>, true);
    FxParamInit (buzzWidth, this, nullptr, 10, 100, 40, FxCallback<&HumBuzz::OnBuzzWidth>, true);
    FxParamInit (bwLoFreq, this, nullptr, 20, 20000, 8000, FxCallback<&HumBuzz::OnBwLoFreq>, true);
    FxParamInit (bwLoEnable, this, nullptr, 0, 1, 0, FxCallback<&HumBuzz::OnBwLoEnable>, true);
    FxParamInit (bwHiFreq, this, nullptr, 20, 20000, 40, FxCallback<&HumBuzz::OnBwHiFreq>, true);
    FxParamInit (bwHiEnable, this, nullptr, 0, 1, 0, FxCallback<&HumBuzz::OnBwHiEnable>, true);

    subBlockMode = true;
    // The scratch buffers hold humBuzzSubBlock samples, so the sub-blocks must not be longer.
    SetSubBlockLen (humBuzzSubBlock);
    SetInterpLength (static_cast<std::size_t> (MsToSamples (sampleRate, interpMs)));
}

void HumBuzz::OnMonitor()
{
    // The fades are set up first and the flag follows. InterpProcess does not read monitorOn, so
    // the removed path is still computed while it fades out.
    RunOrQueue<&HumBuzz::MonitorFadeCommand>();
    RunOrQueue<&HumBuzz::MonitorSetCommand>();
}

void HumBuzz::OnHumEnable()
{
    const bool off = humEnable.value == 0.0f;
    // Both combs switch together; with only the notches off, the band sum would go on presenting
    // hum as removed.
    HumCombSetBypass (*humNotch, off, IsQueueing());
    HumCombSetBypass (*humBand, off, IsQueueing());
}

void HumBuzz::OnGain()
{
    GainRampSetTarget (gainRamp, DbToGain (gain.value), IsQueueing());
}

void HumBuzz::OnMonGain()
{
    GainRampSetTarget (monGainRamp, DbToGain (monGain.value), IsQueueing());
}

void HumBuzz::OnHumFreq()
{
    HumCombSetFundamental (*humNotch, humFreq.value, IsQueueing());
    HumCombSetFundamental (*humBand, humFreq.value, IsQueueing());
}

void HumBuzz::OnHumHarmonics()
{
    // The cast drops the fraction, so 3.9 gives three harmonics.
    const int count = std::clamp (static_cast<int> (humHarmonics.value), 1, humCombSections);
    HumCombSetHarmonics (*humNotch, count, IsQueueing());
    HumCombSetHarmonics (*humBand, count, IsQueueing());
}

void HumBuzz::OnHumWidth()
{
    HumCombSetWidth (*humNotch, humWidth.value, IsQueueing());
    HumCombSetWidth (*humBand, humWidth.value, IsQueueing());
}

void HumBuzz::OnBuzzEnable()
{
    // The buzz processors have a bypass where this module has an enable, so the value is inverted.
    // They take it as a pending parameter, without the glide flag that the combs get.
    const float bypassed = buzzEnable.value == 0.0f ? 1.0f : 0.0f;
    FxParamSetPending (buzz.bypass, bypassed);
    FxParamSetPending (buzzRemoved.bypass, bypassed);
}

void HumBuzz::OnBuzzFreq()
{
    FxParamSetPending (buzz.frequency, buzzFreq.value);
    FxParamSetPending (buzzRemoved.frequency, buzzFreq.value);
}

void HumBuzz::OnBuzzWidth()
{
    FxParamSetPending (buzz.width, buzzWidth.value);
    FxParamSetPending (buzzRemoved.width, buzzWidth.value);
}

void HumBuzz::OnBwLoFreq()
{
    // Lo is the low-pass and Hi the high-pass, so with the initial 8000 and 40 Hz the pass band
    // runs from Hi up to Lo.
    BandLimitPairSetLowpassFreq (bandLimits, bwLoFreq.value, IsQueueing());
    BandLimitMonitorSetLoFreq (bandMonitor, bwLoFreq.value, IsQueueing());
}

void HumBuzz::OnBwLoEnable()
{
    const bool on = bwLoEnable.value != 0.0f;
    BandLimitPairSetLowpassOn (bandLimits, on, IsQueueing());
    BandLimitMonitorSetLoOn (bandMonitor, on, IsQueueing());
}

void HumBuzz::OnBwHiFreq()
{
    BandLimitPairSetHighpassFreq (bandLimits, bwHiFreq.value, IsQueueing());
    BandLimitMonitorSetHiFreq (bandMonitor, bwHiFreq.value, IsQueueing());
}

void HumBuzz::OnBwHiEnable()
{
    const bool on = bwHiEnable.value != 0.0f;
    BandLimitPairSetHighpassOn (bandLimits, on, IsQueueing());
    BandLimitMonitorSetHiOn (bandMonitor, on, IsQueueing());
}

void HumBuzz::MonitorFadeCommand()
{
    const bool ramp = IsQueueing();
    StartSegment();
    // Switching off fades the output of the removed path. Once fadeMonitor rests at 0, it also
    // keeps that output silent when InterpProcess runs for another parameter.
    if (monitor.value == 0.0f)
        return GainRampFade (fadeMonitor, 1.0f, 0.0f, ramp);

    // The removed signal starts from silence rather than from whatever the monitor path held last time.
    BandLimitMonitorReset (bandMonitor);
    buzzRemoved.Reset();
    HumCombReset (*humBand);
    // Switching on fades the inputs of the three removal processors instead, so that their cleared
    // filters meet a signal rising from zero rather than a step. fadeMonitor is therefore opened
    // at once, or the signal would be faded twice.
    GainRampFade (fadeLimits, 0.0f, 1.0f, ramp);
    GainRampFade (fadeBuzz, 0.0f, 1.0f, ramp);
    GainRampFade (fadeHum, 0.0f, 1.0f, ramp);
    GainRampSetNow (fadeMonitor, 1.0f);
}

void HumBuzz::MonitorSetCommand()
{
    monitorOn = monitor.value != 0.0f;
}

void HumBuzz::InterpLengthChanged (std::size_t len)
{
    HumCombSetInterpLength (*humNotch, static_cast<std::int64_t> (len));
    HumCombSetInterpLength (*humBand, static_cast<std::int64_t> (len));
    BandLimitPairSetFadeLength (bandLimits, static_cast<int> (len));
    BandLimitMonitorSetFadeLength (bandMonitor, static_cast<int> (len));
    // One length for filters and ramps, so that changes started together also end together.
    for (GainRamp* ramp : { &gainRamp, &monGainRamp, &fadeLimits, &fadeHum, &fadeBuzz, &fadeMonitor })
        GainRampSetLength (*ramp, len);
}

void HumBuzz::ResetState()
{
    HumCombReset (*humNotch);
    HumCombReset (*humBand);
    buzz.Reset();
    buzzRemoved.Reset();
    BandLimitPairReset (bandLimits);
    BandLimitMonitorReset (bandMonitor);
}

void HumBuzz::SteadyProcess (InChannels in, OutChannels out, std::size_t n)
{
    OutChannels removed = out + channels;
    if (!monitorOn)
    {
        // The removed path stands still here, so its filters hold old signal by the time the
        // monitor comes on again.
        BandLimitPairProcess (bandLimits, in, out, n);
        HumCombProcess (*humNotch, out, out, n);
        buzz.Run (out, out, n);
        GainRampProcess (gainRamp, out, n);
        VecClearMulti (removed, channels, n);
        return;
    }

    BandLimitPairProcess (bandLimits, in, scratchA, n);
    // The last read of the input. out is first written after it, so the two may share buffers.
    BandLimitMonitorProcess (bandMonitor, in, scratchC, n);
    // The band sum needs the signal that still holds the hum, so it runs before the notches
    // overwrite scratchA.
    HumCombProcess (*humBand, scratchA, scratchB, n);
    HumCombProcess (*humNotch, scratchA, scratchA, n);
    // Leaves scratchA intact, because buzzRemoved needs the same input further down.
    buzz.Run (scratchA, out, n);
    GainRampProcess (gainRamp, out, n);
    VecAddMulti (scratchC, scratchB, channels, n);
    buzzRemoved.Run (scratchA, scratchB, n);
    VecAddMulti (scratchC, scratchB, channels, n);
    GainRampProcess (monGainRamp, scratchC, removed, n);
}

void HumBuzz::InterpProcess (InChannels in, OutChannels out, std::size_t n)
{
    OutChannels removed = out + channels;
    BandLimitPairProcess (bandLimits, in, scratchA, n);
    GainRampProcess (fadeLimits, in, scratchB, n);
    BandLimitMonitorProcess (bandMonitor, scratchB, scratchC, n);

    // A faded copy for the band sum, taken before the notches overwrite scratchA.
    GainRampProcess (fadeHum, scratchA, scratchB, n);
    HumCombProcess (*humNotch, scratchA, scratchA, n);
    HumCombProcess (*humBand, scratchB, scratchB, n);
    VecAddMulti (scratchC, scratchB, channels, n);

    // Taken after the notches and before the buzz comb, so that buzzRemoved gets what buzz gets,
    // scaled by the fade. scratchB is free again, its hum having been added to scratchC.
    GainRampProcess (fadeBuzz, scratchA, scratchB, n);
    buzz.Run (scratchA, scratchA, n);
    GainRampProcess (gainRamp, scratchA, out, n);

    buzzRemoved.Run (scratchB, scratchB, n);
    VecAddMulti (scratchC, scratchB, channels, n);
    GainRampProcess (monGainRamp, scratchC, n);
    GainRampProcess (fadeMonitor, scratchC, removed, n);
}
