// A biquad on several channels that moves between settings without clicks: small changes interpolate the
// coefficients, a change of type, a bypass or a big step crossfades from the old filter to the new one. Changes that
// arrive during a transition wait and are applied when it ends. Lengths in samples. Audio thread.
#pragma once

#include "dsp/toolbox/BiquadDesign.h"
#include "dsp/toolbox/Channels.h"

#include <cstdint>

namespace EqFlags
{
enum : int
{
    BypassRequested = 1,
    BypassReached = 2, // the identity is in use and the section may be skipped
    Crossfading = 4
};
}

struct EqObjInterp
{
    bool pendingParamsSet;
    EqSettings pendingParams;
    bool pendingTypeSet;
    int pendingType;
    bool pendingBypassSet;
    int pendingBypass;
    int flags;
    int currentType, targetType;
    int channels;
    EqSettings currentParams, targetParams;
    BiquadCoeffs current;
    BiquadCoeffs target; // during a coefficient interpolation: the per-sample steps
    BiquadCoeffs savedTarget;
    Buffer<double> stateA; // two for each channel; runs with current
    Buffer<double> stateB; // runs the target during a crossfade
    float fadePos, fadeStep;
    std::int64_t interpLength; // 0: changes apply at once
    std::int64_t remaining;    // 0: no transition; interpLength: one has just started
};

/// Every coefficient is zero until the first set: set the object without interpolation before processing.
Owned<EqObjInterp> EqObjInterpCreate (int type, int channels);
/// On a zeroed or default-made object.
void EqObjInterpInit (EqObjInterp&, int type, int channels);

void EqObjInterpSetInterpLength (EqObjInterp&, std::int64_t samples);

void EqObjInterpSet (EqObjInterp&, const EqSettings&, int type, bool interpolate);
void EqObjInterpSetParams (EqObjInterp&, const EqSettings&, bool interpolate);
void EqObjInterpSetType (EqObjInterp&, int type, bool interpolate);
void EqObjInterpSetBypass (EqObjInterp&, bool on, bool interpolate);

/// Returns true while a transition is still running.
bool EqObjInterpProcess (EqObjInterp&, InChannels in, OutChannels out, std::size_t n);

/// Ends a running transition at once, then applies what is pending without interpolation.
void EqObjInterpFlush (EqObjInterp&);
/// A flush, then zero states.
void EqObjInterpReset (EqObjInterp&);

bool EqObjInterpIsIdle (const EqObjInterp&);
bool EqObjInterpIsBypassed (const EqObjInterp&);
/// A change arrived during a transition and waits for the next EqObjInterpProcess.
bool EqObjInterpHasPending (const EqObjInterp&);
/// Not bypassed, in no transition and with nothing pending: EqObjInterpProcess would run `current` on `stateA`.
bool EqObjInterpIsSteady (const EqObjInterp&);
/// The target during a transition, else the current value.
int EqObjInterpGetType (const EqObjInterp&);
EqSettings EqObjInterpGetParams (const EqObjInterp&);

/// A step that coefficient interpolation would not hide: frequency ratio above 2, Q by more than 0.5 or gain by
/// more than 12 dB.
bool EqIsBigChange (const EqSettings& a, const EqSettings& b);
