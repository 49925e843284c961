// What the module views ask of the editor they sit in. A view never knows which editor that is: the suite exposes
// the whole parameter table, a single-module product only its window of it, so every index comes from here, as
// host indices. The editor holds a face for each view it shows (gui/ModuleFaces.h) before the views, which it
// owns, so an interface always outlives its view. Message thread only.
#pragma once

struct SpectDataInfo;
class TsProcessor;

class DenoiseEditor
{
public:
    virtual ~DenoiseEditor() = default;

    virtual bool isModuleActive() = 0;
    virtual int getFloorParamIndex() = 0; // the 62 floors: 31 left, then 31 right
    virtual int getScaleParamIndex() = 0; // the 44 scales: threshold, amount, attack, release, 11 each

    /// The spectra's format; 0 and nothing read without an effect.
    virtual int readDisplayInfo (SpectDataInfo&) = 0;

    /// Copies a new spectrum into `channels`, each with room for `bins` values, only when it has that format.
    virtual bool readFirstSpectrum (float* const* channels, int numChannels, int bins) = 0;
    virtual bool readSecondSpectrum (float* const* channels, int numChannels, int bins) = 0;
    virtual bool readThirdSpectrum (float* const* channels, int numChannels, int bins) = 0;

    virtual int getAxisRange() = 0;
    virtual int getDispMode() = 0;
    virtual bool getFillSpect() = 0;
    virtual TsProcessor* getProcessor() = 0;
};

class RestHumEditor
{
public:
    virtual ~RestHumEditor() = default;

    virtual bool isModuleActive() = 0;

    /// The hum block's parameter `moduleIndex` (0 = the module's switch) as a host index.
    virtual int getParamIndex (int moduleIndex) = 0;
    virtual int getBandFreqParamIndex (bool low) = 0;
    virtual int getBandEnableParamIndex (bool low) = 0;
    virtual void readSpectrumInfo (SpectDataInfo&) = 0;
    virtual bool readSpectrum (float* const* channels, int numChannels, int bins) = 0;
    virtual bool isAvailable() = 0;
    virtual bool getTransPlot() = 0;
    virtual int getMeterUpdateMsec() = 0;
    virtual TsProcessor* getProcessor() = 0;
};

class RestClickEditor
{
public:
    virtual ~RestClickEditor() = default;

    virtual bool isModuleActive() = 0;
    virtual TsProcessor* getProcessor() = 0;
    virtual int getVertAxis() = 0;
    virtual int getHorizAxis() = 0;
};

class RestGateEditor
{
public:
    virtual ~RestGateEditor() = default;

    virtual bool isModuleActive() = 0;
    virtual TsProcessor* getProcessor() = 0;
    virtual int getFirstParamIndex() = 0;
    virtual int getVertAxis() = 0;
    virtual int getHorizAxis() = 0;
};

/// A data-channel spectrum read that copies only a spectrum of the caller's format: the format is asked before
/// and after, under the processor's effect lock, so a re-created effect never writes into buffers of another size.
bool readSpectrumOfFormat (TsProcessor&, int infoRequest, int spectRequest, float* const* channels, int numChannels,
                           int bins);
