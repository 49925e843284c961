/*
 * Runs one biquad section over several channels and carries it from one setting to the next. The
 * setters either queue a change while a transition is under way or hand it to EqObjInterpSet,
 * which designs the target and prepares a coefficient interpolation, a crossfade or a jump.
 * EqObjInterpProcess counts remaining down to 0, where finishTransition makes the target the
 * current filter. The rest of that block runs the steady filter, and queued changes are taken up
 * at the start of a later call.
 */
#include "dsp/toolbox/EqObjInterp.h"

#include "dsp/toolbox/Biquad.h"
#include "dsp/toolbox/Vec.h"
#include "platform/TsLog.h"

#include <algorithm>
#include <cmath>

// A transition counts as running once at least one sample of it is done. Before that remaining
// still equals interpLength, current is untouched, and a new set may simply replace the plan.
static bool isRunning (const EqObjInterp& eq)
{
    return eq.remaining != 0 && eq.remaining != eq.interpLength;
}

static bool bypassRequested (const EqObjInterp& eq)
{
    return (eq.flags & EqFlags::BypassRequested) != 0;
}

/// The identity ignores its states, so they are emptied at no cost to the output: a section that comes back later
/// starts from silence instead of from the audio it last saw.
static void reachBypass (EqObjInterp& eq)
{
    eq.flags |= EqFlags::BypassReached;
    eq.stateA.zero();
    eq.stateB.zero();
}

// The change per sample: b0 going from 1.0 to 1.5 over 100 samples gives 0.005. EqObjInterpSet
// only passes a length above 0.
static BiquadCoeffs stepsBetween (const BiquadCoeffs& from, const BiquadCoeffs& to, double length)
{
    return { (to.b0 - from.b0) / length, (to.b1 - from.b1) / length, (to.b2 - from.b2) / length,
             (to.a1 - from.a1) / length, (to.a2 - from.a2) / length };
}

Owned<EqObjInterp> EqObjInterpCreate (int type, int channels)
{
    auto eq = MemNew<EqObjInterp>();
    EqObjInterpInit (*eq, type, channels);
    return eq;
}

void EqObjInterpInit (EqObjInterp& eq, int type, int channels)
{
    eq = EqObjInterp {};
    eq.currentType = eq.targetType = type;
    eq.channels = channels;
    eq.stateA = Buffer<double> (2 * static_cast<std::size_t> (std::max (channels, 0)));
    eq.stateB = Buffer<double> (2 * static_cast<std::size_t> (std::max (channels, 0)));
}

void EqObjInterpSetInterpLength (EqObjInterp& eq, std::int64_t samples)
{
    // A transition that has not started yet takes the new length.
    if (eq.remaining == eq.interpLength)
        eq.remaining = eq.remaining != 0 ? samples : 0;
    eq.interpLength = samples;
}

bool EqIsBigChange (const EqSettings& a, const EqSettings& b)
{
    // Larger over smaller, so the direction does not matter. A move from 500 to 1000 is exactly 2
    // and does not count as big, while 500 to 1100 gives 2.2 and does. Neither frequency may be 0,
    // which EqObjInterpSet checks before it calls.
    const float ratio = a.freq > b.freq ? a.freq / b.freq : b.freq / a.freq;
    return ratio > 2.0f || std::fabs (a.q - b.q) > 0.5f || std::fabs (a.gainDb - b.gainDb) > 12.0f;
}

void EqObjInterpSet (EqObjInterp& eq, const EqSettings& settings, int type, bool interpolate)
{
    if (isRunning (eq))
        TS_LOG_DEBUG ("EqObjInterp", "unexpected interpCount %d", static_cast<int> (eq.remaining));

    const bool crossfade =
        type != eq.currentType || bypassRequested (eq) ||
        (eq.currentParams.freq != 0.0f && settings.freq != 0.0f && EqIsBigChange (eq.currentParams, settings));

    eq.targetType = type;
    eq.targetParams = settings;
    eq.target = bypassRequested (eq) ? biquadIdentity : BiquadDesign (type, settings);

    if (interpolate && eq.interpLength > 0)
    {
        eq.remaining = eq.interpLength;
        if (crossfade)
        {
            eq.fadePos = 0.0f;
            eq.fadeStep = 1.0f / static_cast<float> (eq.interpLength);
            // The new filter starts from silence, while stateA goes on serving the old one.
            eq.stateB.zero();
            eq.flags |= EqFlags::Crossfading;
        }
        else
        {
            eq.flags &= ~EqFlags::Crossfading;
            // In this mode target is reused for the steps, so the real goal is kept in savedTarget
            // for finishTransition.
            eq.savedTarget = eq.target;
            eq.target = stepsBetween (eq.current, eq.savedTarget, static_cast<double> (eq.interpLength));
        }
        return;
    }

    // A change at once also ends whatever transition was under way.
    eq.current = eq.target;
    eq.remaining = 0;
    eq.flags &= ~EqFlags::Crossfading;
    if (bypassRequested (eq))
        reachBypass (eq);
    eq.currentType = eq.targetType = type;
    eq.currentParams = eq.targetParams = settings;
}

static int typeInUse (const EqObjInterp& eq)
{
    // A transition not yet finished is already the starting point for the next change, so a type
    // set just after new settings keeps those settings.
    return eq.remaining != 0 ? eq.targetType : eq.currentType;
}

static const EqSettings& paramsInUse (const EqObjInterp& eq)
{
    return eq.remaining != 0 ? eq.targetParams : eq.currentParams;
}

void EqObjInterpSetParams (EqObjInterp& eq, const EqSettings& settings, bool interpolate)
{
    if (interpolate && isRunning (eq))
    {
        // A later change of the same kind overwrites this one: only the newest waits.
        eq.pendingParams = settings;
        eq.pendingParamsSet = true;
        return;
    }
    eq.pendingParamsSet = false; // older than this one
    EqObjInterpSet (eq, settings, typeInUse (eq), interpolate);
}

void EqObjInterpSetType (EqObjInterp& eq, int type, bool interpolate)
{
    if (interpolate && isRunning (eq))
    {
        eq.pendingType = type;
        eq.pendingTypeSet = true;
        return;
    }
    eq.pendingTypeSet = false;
    // A copy, because paramsInUse refers to a field of eq that EqObjInterpSet writes.
    const EqSettings settings = paramsInUse (eq);
    EqObjInterpSet (eq, settings, type, interpolate);
}

void EqObjInterpSetBypass (EqObjInterp& eq, bool on, bool interpolate)
{
    if (interpolate && isRunning (eq))
    {
        eq.pendingBypass = on ? 1 : 0;
        eq.pendingBypassSet = true;
        return;
    }
    eq.pendingBypassSet = false;

    // Bypass lives in the flags alone; the set below then aims at the identity, or designs the
    // filter again from the settings in use.
    if (on)
        eq.flags |= EqFlags::BypassRequested;
    else
        eq.flags &= ~(EqFlags::BypassRequested | EqFlags::BypassReached);

    const EqSettings settings = paramsInUse (eq);
    EqObjInterpSet (eq, settings, typeInUse (eq), interpolate);
}

static void applyPending (EqObjInterp& eq, bool interpolate)
{
    // Each flag is cleared before its setter runs. With interpolation, the first change leaves a
    // transition that has not started, so the others are merged into it and all of them share one
    // transition.
    if (std::exchange (eq.pendingParamsSet, false))
        EqObjInterpSetParams (eq, eq.pendingParams, interpolate);
    if (std::exchange (eq.pendingTypeSet, false))
        EqObjInterpSetType (eq, eq.pendingType, interpolate);
    if (std::exchange (eq.pendingBypassSet, false))
        EqObjInterpSetBypass (eq, eq.pendingBypass != 0, interpolate);
}

static void finishTransition (EqObjInterp& eq, bool crossfade)
{
    if (crossfade)
    {
        eq.current = eq.target;
        // The new filter's history moves along with its coefficients, or the next block would
        // start from the old filter's past.
        std::copy (eq.stateB.begin(), eq.stateB.end(), eq.stateA.begin());
    }
    else
    {
        eq.current = eq.savedTarget; // exact, without the drift of the summed steps
    }
    eq.remaining = 0;
    eq.flags &= ~EqFlags::Crossfading;
    eq.currentType = eq.targetType;
    eq.currentParams = eq.targetParams;
    if (bypassRequested (eq))
        reachBypass (eq);
}

bool EqObjInterpProcess (EqObjInterp& eq, InChannels in, OutChannels out, std::size_t n)
{
    if (eq.remaining == 0 || eq.remaining == eq.interpLength)
        applyPending (eq, true);

    const float* from[maxChannels];
    float* to[maxChannels];
    const int channels = std::min (eq.channels, maxChannels);
    for (int c = 0; c < channels; ++c)
    {
        from[c] = in[c];
        to[c] = out[c];
    }

    while (n > 0)
    {
        if (eq.remaining == 0)
        {
            if (!EqObjInterpIsBypassed (eq))
                BiquadProcessMulti (channels, from, to, n, eq.current, eq.stateA);
            else
                for (int c = 0; c < channels; ++c)
                    if (from[c] != to[c])
                        VecCopy (to[c], from[c], n); // what the identity gives, leaving its states empty
            break;
        }

        // With 100 samples remaining and 512 to do, 100 run in the transition and the loop goes
        // round once more for 412.
        const std::size_t m = std::min (static_cast<std::size_t> (eq.remaining), n);
        const bool crossfade = (eq.flags & EqFlags::Crossfading) != 0;
        if (crossfade)
            eq.fadePos = BiquadProcessXfade (channels, from, to, m, eq.current, eq.stateA, eq.target, eq.stateB,
                                             eq.fadePos, eq.fadeStep);
        else
            BiquadProcessInterp (channels, from, to, m, eq.current, eq.target, eq.stateA);

        n -= m;
        eq.remaining -= static_cast<std::int64_t> (m);
        if (eq.remaining == 0)
            finishTransition (eq, crossfade);
    }
    return eq.remaining != 0;
}

void EqObjInterpFlush (EqObjInterp& eq)
{
    if (eq.remaining != 0)
        finishTransition (eq, (eq.flags & EqFlags::Crossfading) != 0);
    // Without interpolation each change lands at once, so nothing is left running or pending.
    applyPending (eq, false);
}

void EqObjInterpReset (EqObjInterp& eq)
{
    EqObjInterpFlush (eq);
    eq.stateA.zero();
    eq.stateB.zero();
}

bool EqObjInterpIsIdle (const EqObjInterp& eq)
{
    // Also true for a transition that is set up but has no sample done.
    return !isRunning (eq);
}

bool EqObjInterpIsBypassed (const EqObjInterp& eq)
{
    return (eq.flags & EqFlags::BypassReached) != 0;
}

bool EqObjInterpHasPending (const EqObjInterp& eq)
{
    return eq.pendingParamsSet || eq.pendingTypeSet || eq.pendingBypassSet;
}

bool EqObjInterpIsSteady (const EqObjInterp& eq)
{
    return eq.remaining == 0 && !EqObjInterpHasPending (eq) && !EqObjInterpIsBypassed (eq);
}

int EqObjInterpGetType (const EqObjInterp& eq)
{
    return typeInUse (eq);
}

EqSettings EqObjInterpGetParams (const EqObjInterp& eq)
{
    return paramsInUse (eq);
}
