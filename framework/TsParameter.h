// A host parameter: one record of the effect host shown to the host in normalised form (0..1), with the record's
// name, unit, texts and steps. Every value lives in the record. The framework owns these; set-value takes the
// processor lock and may come from any host thread, the reads take none.
#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <atomic>
#include <cstdint>

class TsProcessor;
struct FxUIParam;

class TsParameter : public juce::AudioProcessorParameter
{
public:
    TsParameter (int hostIndex, FxUIParam* record, TsProcessor* processor);

    float getValue() const override;

    /// A value that is not a number is ignored.
    void setValue (float normalised) override;

    float getDefaultValue() const override;
    juce::String getName (int maximumStringLength) const override;
    juce::String getLabel() const override;
    int getNumSteps() const override;
    bool isDiscrete() const override;
    juce::String getText (float normalised, int maximumStringLength) const override;
    float getValueForText (const juce::String&) const override;
    bool isAutomatable() const override;

    FxUIParam* getRecord() const { return record; }
    int getHostIndex() const { return hostIndex; }
    float getMinimum() const;
    float getMaximum() const;
    float getPlainValue() const;
    bool affectsLatency() const;
    float normalise (float plain) const;

    /// Sets the value through the pick-up rule and tells the host.
    void setPlainValueNotifyingHost (float plain);

    /// Sets the value without lock or pick-up rule and tells the host.
    void setPlainValueDirect (float plain);

    /// Value text, a space and the unit.
    juce::String getTextForValue (float normalised) const;

protected:
    const int hostIndex;
    FxUIParam* const record;
    TsProcessor* const processor;

private:
    // The normalised value last set, with the plain value it gave: while the record still holds that plain value,
    // it is what the host reads back. A float's way through the value mapping and back may move it by a step, and
    // a saved state would then not restore to itself. Plain bits high, normalised bits low; 0 for none.
    std::atomic<std::uint64_t> lastSet { 0 };
};

/// The host's bypass switch: the inverse of the master switch, over the same record. Not in the parameter list.
class TsBypassParameter : public TsParameter
{
public:
    using TsParameter::TsParameter;

    float getValue() const override;

    /// Ignored when the plug-in runs offline under AudioSuite.
    void setValue (float bypass) override;

    float getDefaultValue() const override;
    juce::String getName (int maximumStringLength) const override;
    juce::String getText (float bypass, int maximumStringLength) const override;
};
