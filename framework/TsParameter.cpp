/*
 * Carries values between the host's 0..1 range and a record's plain range. A set goes through the
 * record under the processor lock, remembers the exact normalised value if it took effect, and
 * then lets the processor see to the latency. Value reads take no lock, while names and texts take
 * the effect lock and so wait while an effect is being re-created. The bypass parameter works on
 * the same record with the sense reversed.
 */
#include "framework/TsParameter.h"

#include "dsp/FxUIParam.h"
#include "framework/TsProcessor.h"
#include "framework/TsProductInfo.h"
#include "platform/HostFormat.h"
#include "platform/NumberText.h"
#include "platform/TsLog.h"

#include <cmath>
#include <cstring>

static constexpr const char* logTag = "TsProcessor";
static constexpr int aaxContinuousSteps = 2048;

/// Cut to at most `maximum` characters when that is below the text's length; no limit below 0.
static juce::String cutTo (const char* text, int maximum)
{
    const juce::String whole = juce::String::fromUTF8 (text);
    return maximum >= 0 && maximum < whole.length() ? whole.substring (0, maximum) : whole;
}

TsParameter::TsParameter (int hostIndex_, FxUIParam* record_, TsProcessor* processor_)
    : hostIndex (hostIndex_), record (record_), processor (processor_)
{
}

// Copies the bits unchanged, so that two floats can share one atomic word and be compared exactly.
static std::uint32_t bitsOf (float value)
{
    std::uint32_t bits = 0;
    std::memcpy (&bits, &value, sizeof bits);
    return bits;
}

float TsParameter::getValue() const
{
    const float plain = record->GetValue();
    const std::uint64_t last = lastSet.load (std::memory_order_acquire);
    // The remembered value counts only while the record still holds the plain value stored with
    // it. A write past this object, by SetValue or through the bypass parameter, thus makes it
    // stale without any notice. Plain 0 set from normalised 0 packs to 0, the mark for none, and
    // goes through Normalise.
    if (last != 0 && static_cast<std::uint32_t> (last >> 32) == bitsOf (plain))
    {
        float normalised = 0.0f;
        const auto low = static_cast<std::uint32_t> (last);
        std::memcpy (&normalised, &low, sizeof normalised);
        return normalised;
    }
    return record->Normalise (plain);
}

void TsParameter::setValue (float normalised)
{
    if (std::isnan (normalised))
        return;
    {
        // restoreState already holds this lock when it calls here, so the lock must be re-entrant.
        // It is released before hostValueSet, which may take the latency lock; that one comes
        // before the processor lock.
        const TsScopedLock scope (processor->getLock());
        record->SetNormalised (normalised);

        // Only a continuous value that took effect reads back as it was set; a stepped one reads as its step.
        const float clamped = juce::jlimit (0.0f, 1.0f, normalised);
        const float plain = record->GetValue();
        const bool tookEffect = !isDiscrete() && record->Denormalise (clamped) == plain;
        // Plain 1.0 set from normalised 0.5 packs to 0x3F8000003F000000. Both halves go in with
        // one store, so a reader on another thread cannot pair the plain value of one set with the
        // normalised value of another.
        lastSet.store (tookEffect ? (static_cast<std::uint64_t> (bitsOf (plain)) << 32) | bitsOf (clamped) : 0,
                       std::memory_order_release);
    }
    // Any set-value on one of the host's other threads also tells a delay set before on its audio thread.
    processor->hostValueSet();
}

float TsParameter::getDefaultValue() const
{
    return record->Normalise (record->GetDefault());
}

juce::String TsParameter::getName (int maximumStringLength) const
{
    char name[paramTextSize];
    {
        const TsScopedLock scope (processor->getEffectLock());
        record->GetName (name);
    }
    return cutTo (name, maximumStringLength);
}

juce::String TsParameter::getLabel() const
{
    char label[paramTextSize];
    {
        const TsScopedLock scope (processor->getEffectLock());
        record->GetLabel (label);
    }
    return juce::String::fromUTF8 (label);
}

int TsParameter::getNumSteps() const
{
    // Both ends count as steps: a range of 0 to 3 has 4.
    if (isDiscrete())
        return static_cast<int> (record->GetMaximum() - record->GetMinimum() + 1.0f);
    return isHostedAsAax (*processor) ? aaxContinuousSteps : juce::AudioProcessor::getDefaultNumParameterSteps();
}

bool TsParameter::isDiscrete() const
{
    return (record->GetFlags() & ParamFlag::Stepped) != 0;
}

juce::String TsParameter::getText (float normalised, int maximumStringLength) const
{
    char text[paramTextSize];
    {
        const TsScopedLock scope (processor->getEffectLock());
        record->GetValueText (record->Denormalise (normalised), text);
    }
    // Here a length of 0 means no limit, whereas in getName it cuts the name to nothing.
    return cutTo (text, maximumStringLength > 0 ? maximumStringLength : -1);
}

float TsParameter::getValueForText (const juce::String& text) const
{
    const TsScopedLock scope (processor->getEffectLock());
    return record->Normalise (record->ParseText (text.toRawUTF8()));
}

bool TsParameter::isAutomatable() const
{
    return processor->isParamAutomatable (this);
}

float TsParameter::getMinimum() const
{
    return record->GetMinimum();
}

float TsParameter::getMaximum() const
{
    return record->GetMaximum();
}

float TsParameter::getPlainValue() const
{
    return record->GetValue();
}

bool TsParameter::affectsLatency() const
{
    return (record->GetFlags() & ParamFlag::AffectsLatency) != 0;
}

float TsParameter::normalise (float plain) const
{
    return record->Normalise (plain);
}

void TsParameter::setPlainValueNotifyingHost (float plain)
{
    if (std::isnan (plain))
        return;
    const float normalised = normalise (plain);
    setValue (normalised);
    sendValueChangedMessageToListeners (normalised);
}

// Leaves the remembered value alone; getValue drops it by itself once the plain value differs. The
// listeners get what the record reads afterwards.
void TsParameter::setPlainValueDirect (float plain)
{
    if (std::isnan (plain))
        return;
    record->SetValue (plain);
    sendValueChangedMessageToListeners (record->GetNormalised());
}

juce::String TsParameter::getTextForValue (float normalised) const
{
    char text[paramTextSize];
    {
        const TsScopedLock scope (processor->getEffectLock());
        record->GetText (record->Denormalise (normalised), text);
    }
    return juce::String::fromUTF8 (text);
}

// Only a normalised value of exactly 0 is off; anything above it counts as on.
static bool isMasterOff (const FxUIParam& record, float plain)
{
    return record.Normalise (plain) == 0.0f;
}

float TsBypassParameter::getValue() const
{
    return isMasterOff (*record, record->GetValue()) ? 1.0f : 0.0f;
}

// Any bypass other than 0 writes 0 to the master switch, and 0 writes 1. A bypass of 0.3 therefore
// reads back as 1.
void TsBypassParameter::setValue (float bypass)
{
    if (std::isnan (bypass))
        return;
    if (isInAaxAudioSuite (*processor))
    {
        TS_LOG_INFO (logTag, "ignoring TsBypassParameter::setValue %f in AAX AudioSuite", static_cast<double> (bypass));
        return;
    }
    TS_LOG_INFO (logTag, "TsBypassParameter::setValue %f", static_cast<double> (bypass));
    // A single product's bypass is its module's switch, and that changes the delay, which the host is told of as
    // for any other value.
    TsParameter::setValue (bypass == 0.0f ? 1.0f : 0.0f);
}

float TsBypassParameter::getDefaultValue() const
{
    return isMasterOff (*record, record->GetDefault()) ? 1.0f : 0.0f;
}

juce::String TsBypassParameter::getName (int) const
{
    return "Bypass";
}

juce::String TsBypassParameter::getText (float bypass, int) const
{
    return bypass != 0.0f ? "On" : "Off";
}
