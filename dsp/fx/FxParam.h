// A parameter object: it carries one value from the parameter threads to the audio thread.
// One thread at a time sets pending values; everything else belongs to the audio thread.
#pragma once

#include <atomic>

class Fx;

struct FxParam
{
    using Callback = void (*) (FxParam&, Fx* owner);

    float value = 0.5f;
    const char* name = "";
    float minimum = 0.0f;
    float maximum = 1.0f;
    float defaultValue = 0.5f;
    Callback callback = nullptr; // runs on the audio thread after the value has changed
    Fx* owner = nullptr;         // the effect whose Run applies the pending value
    std::atomic<float> pending { 0.5f };
    std::atomic<int> changed { 0 };
};

/// Sets the object up and registers it with its owner. With notifyNow the callback runs once at the default.
void FxParamInit (FxParam&, Fx* owner, const char* name, float minimum, float maximum, float defaultValue,
                  FxParam::Callback, bool notifyNow);
void FxParamInit (FxParam&, float minimum, float maximum, float defaultValue);
void FxParamInitDefault (FxParam&);

void FxParamSetPending (FxParam&, float value);
void FxParamMarkChanged (FxParam&);
bool FxParamTakeChanged (FxParam&);

/// False when nothing is pending or the owner cannot take it yet.
bool FxParamApplyPending (FxParam&);

/// Clamps and stores the value and, when it differs, runs the callback. A NaN is ignored.
void FxParamSetNow (FxParam&, float value);
void FxParamNotify (FxParam&);
