// The module views' interfaces (gui/ModuleEditors.h) as every editor answers them. The suite and a single-module
// product answer alike: a parameter record's host index is the record less the first of the editor's window of
// the table (the suite's window is the whole table, so there the record is the host index), and the display
// preferences come from the editor's processor, whose typed readers have the same names in the suite and in each
// product; `Prefs` is that processor's class. An editor holds its faces before the views it builds on them, so a
// face outlives its view. Message thread only.
#pragma once

#include "dsp/DataChannel.h"
#include "dsp/Param.h"
#include "framework/TsProcessor.h"
#include "gui/ModuleEditors.h"
#include "gui/TsEditor.h"

/// What the four faces share: the editor, its window of the table, and the reads that want an effect.
class ModuleFace
{
protected:
    ModuleFace (TsEditor& e, ParamWindow w) : editor (e), window (w) {}

    int host (int record) const { return record - window.first; }
    TsProcessor& processor() const { return editor.getProcessor(); }
    bool hasEffect() const { return processor().getEffectHost() != nullptr; }

    /// A value that is not a number counts as on.
    bool isOn (int record) const { return processor().getParamPlain (host (record)) != 0.0f; }

    /// The spectra's format; 0 and nothing read without an effect.
    int readInfo (int infoRequest, SpectDataInfo& info) const
    {
        return hasEffect() ? processor().dispatch (infoRequest, 0, 0, &info, nullptr) : 0;
    }

    /// A spectrum of the caller's format, as readSpectrumOfFormat copies it; nothing without an effect.
    bool readSpectrumOf (int infoRequest, int spectRequest, float* const* channels, int numChannels, int bins) const
    {
        return hasEffect() &&
               readSpectrumOfFormat (processor(), infoRequest, spectRequest, channels, numChannels, bins);
    }

    TsEditor& editor;
    const ParamWindow window;
};

template <typename Prefs>
class DenoiseFace final : public DenoiseEditor, private ModuleFace
{
public:
    DenoiseFace (TsEditor& e, const Prefs& p, ParamWindow w) : ModuleFace (e, w), prefs (p) {}

    bool isModuleActive() override { return isOn (Param::NoiseModule); }
    int getFloorParamIndex() override { return host (Param::FloorLeft); }
    int getScaleParamIndex() override { return host (Param::ThrScale); }
    int readDisplayInfo (SpectDataInfo& info) override { return readInfo (Request::DenoiseSpectInfo, info); }
    bool readFirstSpectrum (float* const* c, int n, int b) override
    {
        return read (Request::DenoiseInputSpect, c, n, b);
    }
    bool readSecondSpectrum (float* const* c, int n, int b) override
    {
        return read (Request::DenoiseOutputSpect, c, n, b);
    }
    bool readThirdSpectrum (float* const* c, int n, int b) override
    {
        return read (Request::DenoiseFloorSpect, c, n, b);
    }
    int getAxisRange() override { return prefs.getDenoiseAxisRange(); }
    int getDispMode() override { return prefs.getDenoiseDispMode(); }
    bool getFillSpect() override { return prefs.getDenoiseFillSpect(); }
    TsProcessor* getProcessor() override { return &processor(); }

private:
    bool read (int request, float* const* c, int n, int b) const
    {
        return readSpectrumOf (Request::DenoiseSpectInfo, request, c, n, b);
    }

    const Prefs& prefs;
};

template <typename Prefs>
class HumFace final : public RestHumEditor, private ModuleFace
{
public:
    HumFace (TsEditor& e, const Prefs& p, ParamWindow w) : ModuleFace (e, w), prefs (p) {}

    bool isModuleActive() override { return isOn (Param::HumModule); }
    int getParamIndex (int moduleIndex) override { return host (Param::HumModule + moduleIndex); }
    int getBandFreqParamIndex (bool low) override { return host (low ? Param::BwLoFreq : Param::BwHiFreq); }
    int getBandEnableParamIndex (bool low) override { return host (low ? Param::BwLoEnable : Param::BwHiEnable); }
    void readSpectrumInfo (SpectDataInfo& info) override { readInfo (Request::HumSpectInfo, info); }
    bool readSpectrum (float* const* c, int n, int b) override
    {
        return readSpectrumOf (Request::HumSpectInfo, Request::HumSpect, c, n, b);
    }
    bool isAvailable() override { return true; }
    bool getTransPlot() override { return prefs.getHumTransPlot(); }
    int getMeterUpdateMsec() override { return editor.meterUpdateMsecPref(); }
    TsProcessor* getProcessor() override { return &processor(); }

private:
    const Prefs& prefs;
};

template <typename Prefs>
class ClickFace final : public RestClickEditor, private ModuleFace
{
public:
    ClickFace (TsEditor& e, const Prefs& p, ParamWindow w) : ModuleFace (e, w), prefs (p) {}

    bool isModuleActive() override { return isOn (Param::ClickModule); }
    TsProcessor* getProcessor() override { return &processor(); }
    int getVertAxis() override { return prefs.getClickVertAxis(); }
    int getHorizAxis() override { return prefs.getClickHorizAxis(); }

private:
    const Prefs& prefs;
};

template <typename Prefs>
class GateFace final : public RestGateEditor, private ModuleFace
{
public:
    GateFace (TsEditor& e, const Prefs& p, ParamWindow w) : ModuleFace (e, w), prefs (p) {}

    bool isModuleActive() override { return isOn (Param::GateModule); }
    TsProcessor* getProcessor() override { return &processor(); }
    int getFirstParamIndex() override { return host (Param::GateModule); }
    int getVertAxis() override { return prefs.getGateVertAxis(); }
    int getHorizAxis() override { return prefs.getGateHorizAxis(); }

private:
    const Prefs& prefs;
};
