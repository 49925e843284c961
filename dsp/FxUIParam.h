// A parameter as everything outside the DSP sees it: name, value type, range, scale, change callback and the DSP
// parameter object that carries its value to the audio thread. Values are plain (in the parameter's own units)
// unless a name says normalised (0..1). Set on the parameter threads under the processor's lock; `value` may be
// read on any thread without one.
#pragma once

#include "dsp/fx/FxParam.h"
#include "dsp/toolbox/Relaxed.h"

#include <cstddef>

/// Every text of a parameter fits in this, terminator included.
inline constexpr std::size_t paramTextSize = 128;

/// How a value is shown and read back. Shared, static data.
struct FxUIParamType
{
    using Formatter = void (*) (const FxUIParamType&, float value, char* buffer, std::size_t size);
    using Parser = float (*) (const FxUIParamType&, const char* text);

    Formatter labelFormatter = nullptr; // the unit
    Formatter valueFormatter = nullptr; // the number part
    Formatter textFormatter = nullptr;  // the whole text, unit included
    Parser parser = nullptr;
    const void* reserved = nullptr;
    const char* unitText = "";     // the label when there is no label formatter
    const char* printfFormat = ""; // the number when there is no value formatter

    /// Number, a space and the label (no space when the label is empty). `buffer` holds paramTextSize bytes.
    void GetText (float value, char* buffer) const;
    void GetValueText (float value, char* buffer) const;
    void GetLabelText (float value, char* buffer) const;

    /// The value that a text names, not yet clamped to any range; 0 when it names none.
    float ParseValue (const char* text) const;
};

/// Sets every field; null texts become empty.
void FxUIParamTypeInit (FxUIParamType&, const char* unitText, const char* printfFormat,
                        FxUIParamType::Formatter valueFormatter, FxUIParamType::Formatter textFormatter,
                        FxUIParamType::Parser parser);

// The value types of the restoration table.
extern const FxUIParamType SwitchType;
extern const FxUIParamType DbType;
extern const FxUIParamType ThreshDbType;
extern const FxUIParamType HumFreqType;
extern const FxUIParamType WidthHzType;
extern const FxUIParamType FreqType;
extern const FxUIParamType TimeMsType;
extern const FxUIParamType TimeMsPlainType;
extern const FxUIParamType OctaveType;
extern const FxUIParamType ScaleType;
extern const FxUIParamType CountType;
extern const FxUIParamType RatioType;
extern const FxUIParamType LearnTimeType;
extern const FxUIParamType NoiseKneeType;
extern const FxUIParamType GateKneeType;
extern const FxUIParamType LookAheadType;

// Further value types of the library.
extern const FxUIParamType BypassModeType;
extern const FxUIParamType SecondsType;
extern const FxUIParamType PercentType;
extern const FxUIParamType MultiplierType;
extern const FxUIParamType PreciseSecondsType;
extern const FxUIParamType PlainType;
extern const FxUIParamType CentsType;
extern const FxUIParamType EqTypeType;
extern const FxUIParamType RatioToOneType;
extern const FxUIParamType SecondsAsMsType;
extern const FxUIParamType PercentPlainType;
extern const FxUIParamType StereoWidthType;
extern const FxUIParamType DegreeType;

/// A choice's DSP value and its label.
struct ParamOption
{
    float value;
    const char* label;
};

inline constexpr int numLearnTimes = 8;
inline constexpr int numGateKnees = 3;
inline constexpr int numLookAheads = 4;

/// Seconds; 0 stands for manual learning.
extern const ParamOption learnTimeOptions[numLearnTimes];
/// dB.
extern const ParamOption gateKneeOptions[numGateKnees];
/// ms.
extern const ParamOption lookAheadOptions[numLookAheads];

/// The entry at the integer part of the index, clamped to the table.
template <int count>
const ParamOption& ParamOptionAt (const ParamOption (&options)[count], float index)
{
    const int i = index > 0.0f ? static_cast<int> (index) : 0;
    return options[i < count ? i : count - 1];
}

namespace ParamFlag
{
enum : int
{
    Log = 0x01,
    SoftTakeOver = 0x02, // a control takes over only once it has reached the value
    Stepped = 0x04,
    OwnsName = 0x08,
    AffectsLatency = 0x10
};
}

enum class PickUp : int
{
    Undecided,
    Below, // the control is below the value and must come up to it
    Above,
    Following
};

struct FxUIParam
{
    /// Runs after the value has been stored and before the DSP receives it. The result is the callback's own.
    using ChangeCallback = float (*) (FxUIParam&, void* userData, float value);

    FxUIParam() = default;
    ~FxUIParam() { ReleaseName(); }
    FxUIParam (const FxUIParam&) = delete;
    FxUIParam& operator= (const FxUIParam&) = delete;

    void Init (const char* name, const FxUIParamType* type, int flags, FxParam* binding);
    void Init (const char* name, const FxUIParamType* type, int flags, FxParam* binding, void* userData,
               ChangeCallback);

    /// Copies value, range and default from the object.
    void Bind (FxParam*);

    /// Keeps a copy of the name, freed with the descriptor or by ReleaseName.
    void SetOwnedName (const char*);
    void ReleaseName();

    void GetName (char* buffer) const;
    void GetLabel (char* buffer) const;
    void GetText (char* buffer) const { GetText (GetValue(), buffer); }
    void GetText (float value, char* buffer) const;
    void GetValueText (float value, char* buffer) const;

    float GetValue() const { return value; }
    float GetMinimum() const { return minimum; }
    float GetMaximum() const { return maximum; }
    float GetDefault() const { return defaultValue; }
    void SetDefault (float plain) { defaultValue = plain; }
    int GetFlags() const { return flags; }
    const FxUIParamType* GetType() const { return valueType; }

    float Clamp (float plain) const;
    float Normalise (float plain) const;
    float GetNormalised() const { return Normalise (GetValue()); }
    float Denormalise (float position) const;

    /// Clamps, stores a changed value, runs the callback and hands the value to the DSP. A NaN is ignored.
    void SetValue (float plain);

    /// Through the pick-up rule. A NaN is ignored.
    void SetNormalised (float position);

    /// The clamped value that a text names. Every text that GetText or GetValueText gives reads back as its value.
    float ParseText (const char* text) const;

    void CallCallback();

    const char* name = "";
    const FxUIParamType* valueType = nullptr;
    FxParam* binding = nullptr;
    int flags = 0;
    PickUp pickup = PickUp::Following;
    Relaxed<float> value { 0.0f };
    float minimum = 0.0f;
    float maximum = 1.0f;
    float defaultValue = 0.0f;
    void* userData = nullptr;
    ChangeCallback changeCallback = nullptr;
    float power = 1.0f; // of the normalised scale
};

static_assert (sizeof (void*) != 8 || sizeof (FxUIParam) == 72);
