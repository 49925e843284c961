// The 157 parameters in table order. Presets and saved projects depend on this order.
// In the suite an index is also the host's; a single-module product subtracts the first index of its module.
#pragma once

inline constexpr int numFloorBands = 31; // for each channel
inline constexpr int numFloorValues = 2 * numFloorBands;
inline constexpr int numScalePoints = 11; // for each of the four curves

namespace Param
{
enum : int
{
    None = -1,

    Enable,
    Gain,
    MonGain,

    HumModule,
    HumMon,
    HumEnable,
    HumFreq,
    HumHarmonics,
    HumWidth,
    BuzzEnable,
    BuzzFreq,
    BuzzWidth,
    BwLoEnable, // the low-pass
    BwLoFreq,
    BwHiEnable, // the high-pass
    BwHiFreq,
    HumGain,
    HumMonGain,

    ClickModule,
    ClickMon,
    ClickEnable,
    ClickThresh,
    ClickTime,
    CrackEnable,
    CrackThresh,
    OnsetBypass,
    OnsetThresh,
    ClickGain,
    ClickMonGain,

    NoiseModule,
    NoiseMon,
    NoiseThresh,
    NoiseAmount,
    NoiseAttack,
    NoiseRelease,
    NoiseKnee,
    NoiseLearn,
    NoiseLearnTime,
    NoiseAutoAttack,
    NoiseGain,
    NoiseMonGain,
    FloorLeft,
    FloorRight = FloorLeft + numFloorBands,
    ThrScale = FloorRight + numFloorBands,
    AmtScale = ThrScale + numScalePoints,
    AttScale = AmtScale + numScalePoints,
    RelScale = AttScale + numScalePoints,

    GateModule = RelScale + numScalePoints,
    GateMon,
    GateThresh,
    GateRatio,
    GateAttack,
    GateRelease,
    GateLook,
    GateKnee,
    GateGain,
    GateMonGain,

    Count
};
}

static_assert (Param::NoiseModule == 29 && Param::GateModule == 147 && Param::Count == 157);

/// A run of the table. A module's run starts with its switch.
struct ParamWindow
{
    int first, count;

    constexpr bool contains (int index) const { return index >= first && index < first + count; }
};

inline constexpr ParamWindow suiteWindow { Param::Enable, Param::Count };
inline constexpr ParamWindow humWindow { Param::HumModule, Param::ClickModule - Param::HumModule };
inline constexpr ParamWindow clickWindow { Param::ClickModule, Param::NoiseModule - Param::ClickModule };
inline constexpr ParamWindow noiseWindow { Param::NoiseModule, Param::GateModule - Param::NoiseModule };
inline constexpr ParamWindow gateWindow { Param::GateModule, Param::Count - Param::GateModule };
