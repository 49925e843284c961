// What marks a view's scales: the grid image under it and the frames of the skin's two label strips beside it,
// from the view's display preferences; and the noise view's preferences themselves, as a processor keeps them. The
// suite's editor and each product's editor show the same view alike, so they both read these. Message thread.
#pragma once

#include "gui/layout/PanelLayout.h"

namespace ViewScales
{
/// The noise view's display mode that draws two lanes, and its first scale page (amount, then threshold, attack
/// and release).
inline constexpr int noiseStereoDisplay = 3;
inline constexpr int noiseFirstScalePage = 2;

/// The grid images, in the order an editor keeps them.
enum Grid : int
{
    FreqGrid,       // one frequency plot
    StereoFreqGrid, // two frequency lanes
    MonoGrid,       // one level/time plot
    StereoGrid,     // two level/time lanes
    NumGrids
};

inline constexpr const char* gridFiles[NumGrids] = { Layout::gridFreq, Layout::gridStereoFreq, Layout::gridMono,
                                                     Layout::gridStereo };

inline constexpr int humGrid = FreqGrid, clickGrid = StereoGrid, gateGrid = MonoGrid;

/// The noise display mode's grid: two lanes in stereo display, one plot for the modes before it; -1 for any other
/// mode, which leaves the grid shown as it is.
constexpr int noiseGrid (int dispMode)
{
    return dispMode == noiseStereoDisplay                   ? StereoFreqGrid
           : dispMode >= 0 && dispMode < noiseStereoDisplay ? FreqGrid
                                                            : -1;
}

/// The horizontal strip: the frequency labels of the hum and noise views, or the click and gate views' time span
/// as stored (0, 1, 2 for 1, 2, 4 seconds).
inline constexpr int freqLabels = 3;

constexpr int timeLabels (int horizAxis)
{
    return horizAxis;
}

/// The vertical strip: the hum view's level labels.
inline constexpr int humLevelLabels = 1;

/// The click view's level range (0 for 40 dB, 1 for 80 dB) on frames 8 and 9.
constexpr int clickLevelLabels (int vertAxis)
{
    return 8 + vertAxis;
}

/// The gate view's level range: 24, 48, 96 dB; any other value shows the 24 dB labels.
constexpr int gateLevelLabels (int vertAxis)
{
    return vertAxis == 1 ? 3 : vertAxis == 2 ? 5 : 0;
}

/// The noise view's levels: on the scale pages the scale labels, in one plot or two lanes; on the spectra and floor
/// pages the axis range (0 to 3: 40, 80, 120, 160 dB) in one plot or two lanes; any other axis range shows frame 0.
constexpr int noiseLevelLabels (int page, int dispMode, int axisRange)
{
    const bool lanes = dispMode == noiseStereoDisplay;
    if (page >= noiseFirstScalePage)
        return lanes ? 13 : 12;
    if (axisRange < 0 || axisRange > 3)
        return 0;
    return lanes ? 8 + axisRange : axisRange == 3 ? 7 : 2 + 2 * axisRange;
}

/// The noise view's display preferences, which the processor of each product that shows the view keeps alike:
/// `Processor` derives from this and stores them among its preferences.
template <typename Processor>
class NoisePrefs
{
public:
    bool getDenoiseFillSpect() const { return self().getBoolPref ("DenoiseFillSpect", true); }
    void setDenoiseFillSpect (bool value) { self().setBoolPref ("DenoiseFillSpect", value); }
    /// As stored: 0 until a mode is chosen.
    int getDenoiseDispMode() const { return self().getIntPref ("DenoiseDispMode", 0); }
    void setDenoiseDispMode (int value) { self().setIntPref ("DenoiseDispMode", value); }
    int getDenoiseAxisRange() const { return self().getIntPref ("DenoiseAxisRange", 1); }
    void setDenoiseAxisRange (int value) { self().setIntPref ("DenoiseAxisRange", value); }

private:
    const Processor& self() const { return static_cast<const Processor&> (*this); }
    Processor& self() { return static_cast<Processor&> (*this); }
};
} // namespace ViewScales
