// Settings that the tests of the built libraries give through a host's parameters, each "Name=value" with the
// value as the plug-in shows it. A product takes those of them that it has.
#pragma once

namespace delay_settings
{
/// Values under which every module leaves noise as it is, so that only its delay shows.
inline constexpr const char* const leaveNoiseAlone[] = {
    "Hum enable=Off",  "Click thresh=20", "Crack thresh=40", "Noise amount=0",
    "Noise learn=Off", "Gate ratio=1",    "Gate thresh=-72",
};

/// Every switch with a delay on, the gate's look-ahead at its longest.
inline constexpr const char* const everyDelayOn[] = {
    "Enable=On",         "PLClick Enable=On", "Click enable=On", "Crack enable=On",
    "PLNoise enable=On", "PLGate enable=On",  "Gate look=5 ms",
};

/// Every module with a delay off, which leaves none.
inline constexpr const char* const everyDelayOff[] = {
    "PLClick Enable=Off", "Click enable=Off", "Crack enable=Off", "PLNoise enable=Off", "PLGate enable=Off",
};
} // namespace delay_settings
