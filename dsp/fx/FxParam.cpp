/*
 * Hands a value over in two steps: a setter stores it in pending and raises changed, and later the
 * audio thread lowers the flag, clamps the value and runs the callback. Several settings between
 * two blocks collapse into the last one.
 */
#include "dsp/fx/FxParam.h"

#include "dsp/fx/Fx.h"

#include <algorithm>
#include <cmath>

void FxParamInit (FxParam& p, Fx* owner, const char* name, float minimum, float maximum, float defaultValue,
                  FxParam::Callback callback, bool notifyNow)
{
    p.value = p.defaultValue = p.pending = defaultValue;
    p.changed = 0;
    p.name = name != nullptr ? name : "";
    p.minimum = minimum;
    p.maximum = maximum;
    p.callback = callback;
    p.owner = owner;
    if (owner != nullptr)
        owner->RegisterParam (p);
    if (notifyNow)
        FxParamNotify (p);
}

void FxParamInit (FxParam& p, float minimum, float maximum, float defaultValue)
{
    FxParamInit (p, nullptr, nullptr, minimum, maximum, defaultValue, nullptr, false);
}

void FxParamInitDefault (FxParam& p)
{
    FxParamInit (p, 0.0f, 1.0f, 0.5f);
}

void FxParamSetPending (FxParam& p, float value)
{
    // Stored before the flag is raised, so whoever takes the flag reads this value or a newer one.
    p.pending.store (value, std::memory_order_relaxed);
    FxParamMarkChanged (p);
}

void FxParamMarkChanged (FxParam& p)
{
    p.changed.exchange (1);
}

bool FxParamTakeChanged (FxParam& p)
{
    int expected = 1;
    return p.changed.compare_exchange_strong (expected, 0);
}

bool FxParamApplyPending (FxParam& p)
{
    if (p.changed.load (std::memory_order_relaxed) == 0)
        return false;
    // The owner is asked first: if it refuses, the flag stays up and the value waits for a later
    // block.
    if ((p.owner != nullptr && !p.owner->CanApplyParams()) || !FxParamTakeChanged (p))
        return false;

    FxParamSetNow (p, p.pending.load (std::memory_order_relaxed));
    return true;
}

void FxParamSetNow (FxParam& p, float value)
{
    const float clamped = std::clamp (value, p.minimum, p.maximum);
    // A NaN passes through the clamp, hence its own test. Comparing the clamped value means that
    // 250 sent twice to a maximum of 200 notifies at most once.
    if (std::isnan (value) || clamped == p.value)
        return;

    p.value = clamped;
    FxParamNotify (p);
}

void FxParamNotify (FxParam& p)
{
    if (p.callback != nullptr)
        p.callback (p, p.owner);
}
