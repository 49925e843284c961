// The processor of a single-module product: the whole restoration container, of which the host sees one module's
// run of the parameter table as its parameters (host index = record index - the run's first), the product code in
// every context, mono or stereo buses, and, where the product has one, an on/off row of its own in the preferences
// dialog. The product derives from it for its name and its editor; everything else is the framework's.
#pragma once

#include "dsp/Param.h"
#include "framework/TsProcessor.h"

struct TsModuleProduct
{
    ParamWindow window;
    int productCode;
    const char* logTag;
    const char* altNames[2]; // the shorter names a host may show
    bool logsRefusedLayouts; // the verdict on every layout, not only on the ones supported

    // The product's row in the preferences dialog, after "Meter update time:"; none without a label
    const char* prefLabel;
    const char* prefKey;
    bool prefDefault;
};

class TsModuleProcessor : public TsProcessor
{
public:
    TsModuleProcessor (TsProcessorConfig* config, const TsModuleProduct& product);

    static BusesProperties getBuses();

    const TsModuleProduct& getModuleProduct() const { return product; }

    juce::StringArray getAlternateDisplayNames() const override;
    bool hasEditor() const override { return true; }
    bool isBusesLayoutSupported (const BusesLayout&) const override;
    void createParameters() override;
    void initContext (TsfxContext*) override;
    FxUIParam* getParamRecord (int hostIndex) override;
    PrefRows getPreferenceRows (bool showLogging) override;
    void storePreferenceRows (const PrefRows&) override;

private:
    const TsModuleProduct& product;
};
