// The suite's processor: stereo or mono in and out, product code 54, the hum spectrum's place from the
// preferences, two display rows more in the preferences dialog, and the typed view preferences.
#pragma once

#include "framework/TsProcessor.h"
#include "gui/views/ViewScales.h"

class PlProcessor : public TsProcessor, public ViewScales::NoisePrefs<PlProcessor>
{
public:
    explicit PlProcessor (TsProcessorConfig* config);

    static BusesProperties getBuses();

    juce::StringArray getAlternateDisplayNames() const override;
    juce::AudioProcessorEditor* createEditor() override;
    bool hasEditor() const override { return true; }
    bool isBusesLayoutSupported (const BusesLayout&) const override;
    void effectCreated() override;
    void initContext (TsfxContext*) override;
    PrefRows getPreferenceRows (bool showLogging) override;
    void storePreferenceRows (const PrefRows&) override;

    // The editor's views keep their settings here; the readers return what is stored, the views bound it.

    int getGateHorizAxis() const { return getIntPref ("GateHorizAxis", 0); }
    void setGateHorizAxis (int value) { setIntPref ("GateHorizAxis", value); }
    int getGateVertAxis() const { return getIntPref ("GateVertAxis", 0); }
    void setGateVertAxis (int value) { setIntPref ("GateVertAxis", value); }
    int getClickHorizAxis() const { return getIntPref ("ClickHorizAxis", 0); }
    void setClickHorizAxis (int value) { setIntPref ("ClickHorizAxis", value); }
    int getClickVertAxis() const { return getIntPref ("ClickVertAxis", 0); }
    void setClickVertAxis (int value) { setIntPref ("ClickVertAxis", value); }
    bool getHumTransPlot() const { return getBoolPref ("HumTransPlot", true); }
    void setHumTransPlot (bool value) { setBoolPref ("HumTransPlot", value); }
    bool getHumSpectPre() const { return getBoolPref ("HumSpectPre", true); }
    void setHumSpectPre (bool value) { setBoolPref ("HumSpectPre", value); }
    /// Switches the hum analyser on, before or after the filters as the preference has it.
    void startHumSpectrum();
    int getViewTab() const { return getIntPref ("ViewTab", 0); }
    void setViewTab (int value) { setIntPref ("ViewTab", value); }
};
