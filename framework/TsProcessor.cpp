/*
 * Ties an effect host to the JUCE processor: it starts the effect, re-creates it when the play
 * context changes, and moves parameter values, state and preferences in and out. Where more than
 * one lock is needed, the order is latencyLock, then lock, then effectLock. A changed latency is
 * told to the host only from a thread where mayCallHost agrees; elsewhere it is stored and
 * flagged, and a later poll or update tells it. Values restored together are told once, at the
 * end.
 */
#include "framework/TsProcessor.h"

#include "dsp/TsfxC.h"
#include "framework/TsParameter.h"
#include "framework/TsPaths.h"
#include "framework/TsProductInfo.h"
#include "framework/presets/ParamEditIFace.h"
#include "platform/HostFormat.h"
#include "platform/NumberText.h"
#include "platform/TsLog.h"

#include <algorithm>
#include <cmath>
#include <cstring>

static constexpr const char* logTag = "TsProcessor";

// A host is told a delay set on another thread within two polls at the most, well inside 50 ms.
static constexpr int latencyPollMs = 20;

static void logTsfxContext (const TsfxContext& context)
{
    TS_LOG_INFO (logTag, "TsfxContext: numIn %d numSc %d numOut %d sampRate %f", context.numIn, context.numSc,
                 context.numOut, static_cast<double> (context.sampRate));
}

// Creates no effect yet. startUp does that and must be called on the finished object, because it
// relies on virtual methods that a derived class overrides, and those are not reached from a base
// constructor.
TsProcessor::TsProcessor (const BusesProperties& buses, TsProcessorConfig* config_)
    : juce::AudioProcessor (buses), config (config_), hostRunLoopTimer (latencyPollMs, [this] { tellPendingLatency(); })
{
}

TsProcessor::~TsProcessor()
{
    // Both polls stop first, since each of them reads effectHost.
    stopTimer();
    hostRunLoopTimer.detach();
    TS_LOG_INFO (logTag, "~TsProcessor");
    if (effectHost != nullptr)
    {
        effectHost->DeleteEffect();
        // The member is null before the deletion begins, so code that runs during it finds no
        // effect host.
        delete std::exchange (effectHost, nullptr);
    }
    // The properties file saves pending changes as it is destroyed and takes the process lock for
    // that, so the lock must go after it.
    prefsHolder.reset();
    prefs = nullptr;
    prefsLockHolder.reset();
    bypassParam.reset();
    if (presetChangeMgr != nullptr)
        config->releasePresetChangeMgr();
    if (logHandle != nullptr)
        config->closeLog();
    // Last, because the steps above still use it to release the preset manager and to close the
    // log.
    delete config;
}

const TsProductInfo& TsProcessor::getProductInfo()
{
    return theProductInfo;
}

// Start-up

void TsProcessor::openPreferences()
{
    const juce::File file = getPrefsFile (theProductInfo.name);
    // Creates the parent folders as well where they do not exist yet.
    file.create();
    // The lock is named after the file's full path, so every instance and process that uses the
    // same preferences shares it.
    prefsLockHolder = std::make_unique<juce::InterProcessLock> (file.getFullPathName());

    juce::PropertiesFile::Options options;
    options.commonToAllUsers = false;
    options.ignoreCaseOfKeyNames = false;
    options.doNotSave = false;
    // Changes are written about three seconds after they are made, so a burst of them costs one
    // write.
    options.millisecondsBeforeSaving = 3000;
    options.storageFormat = juce::PropertiesFile::storeAsXML;
    options.processLock = prefsLockHolder.get();
    prefsHolder = std::make_unique<juce::PropertiesFile> (file, options);
    prefs = prefsHolder.get();
}

// The order matters: the log opens with settings from the preferences, the parameters need the
// records of the effect host, and the factory values need the parameters' records. If the effect
// host or the effect cannot be created, the method stops there and no parameters are added.
void TsProcessor::startUp()
{
    openPreferences();
    logHandle = config->openLog (prefs);

    TS_LOG_INFO (logTag, "product: %s, platform %s, host %s", getProductString (*this).toRawUTF8(), platformName,
                 juce::PluginHostType().getHostDescription());
    TS_LOG_INFO (logTag, "build date: %s, config: %s", getBuildDate().toRawUTF8(), getBuildConfigText());

    presetChangeMgr = config->acquirePresetChangeMgr();
    effectHost = config->createEffectHost();
    if (effectHost == nullptr)
    {
        TS_LOG_CRITICAL (logTag, "error creating tsfx!");
        return;
    }

    std::unique_ptr<TsfxContext> context = effectHost->NewContext();
    initContext (context.get());
    // CreateEffect gets the pointer itself by reference and may take it over, so the failure
    // message needs a copy of the values.
    const TsfxContext first = *context;
    if (!effectHost->CreateEffect (context))
    {
        TS_LOG_CRITICAL (logTag, "CreateEffect failed: numIn %d numOut %d, sampRate %f", first.numIn, first.numOut,
                         static_cast<double> (first.sampRate));
        return;
    }

    createParameters();
    const int bypassIndex = theProductInfo.bypassIndex;
    // The bypass works on the same record as the ordinary parameter at this index. A negative
    // index means that the product has none.
    if (bypassIndex >= 0 && getParamRecord (bypassIndex) != nullptr)
        bypassParam = std::make_unique<TsBypassParameter> (bypassIndex, getParamRecord (bypassIndex), this);

    effectCreated();
    UpdateLatency();
    // The factory values become both the current values and the defaults. No parameter message
    // goes out for them; only the latency is told, below.
    applyFactoryPresetValues();
    setDefaultsFromFactoryPreset();
    // The preset's switches decide the latency the host first plays with.
    UpdateLatency();
    startUpComplete();
    // Where the message thread is the host's own (on Windows; on Linux only once an editor is open, and the editor
    // polls then), a timer there tells the host of a change made on the audio thread. On a thread of the framework's
    // own it could not, and its host would destroy the timer on another thread than the one that runs it.
    if (juce::MessageManager::existsAndIsCurrentThread() && mayCallHost())
        startTimer (latencyPollMs);
}

// Here the host index equals the record index. An override may choose other records, but it must
// add them in host index order, since getHostParam looks them up by position.
void TsProcessor::createParameters()
{
    numParams = effectHost->GetNumParams();
    for (int i = 0; i < numParams; ++i)
        addParameter (new TsParameter (i, effectHost->GetParam (i), this));
}

// Playing

void TsProcessor::prepareToPlay (double sampleRate, int samplesPerBlock)
{
    TS_LOG_INFO (logTag, "prepareToPlay: samplesPerBlock %d, sampRate %f", samplesPerBlock, sampleRate);
    // A host may offer its run loop only once it has one; it prepares the plug-in on its own thread.
    if (mayCallHost())
        hostRunLoopTimer.retry();
    if (effectHost == nullptr)
    {
        TS_LOG_CRITICAL (logTag, "tsfx is NULL!");
        return;
    }
    if (sampleRate == 0.0 || samplesPerBlock == 0)
    {
        TS_LOG_CRITICAL (logTag, "bad play parameters: samplesPerBlock %d, sampRate %f", samplesPerBlock, sampleRate);
        return;
    }

    // A fresh context each time: the product's own settings go in first, then the layout and the
    // sample rate, so these two win.
    std::unique_ptr<TsfxContext> context = effectHost->NewContext();
    initContext (context.get());
    initContextFromLayout (getBusesLayout(), context.get());
    context->sampRate = static_cast<float> (sampleRate);

    // A refused context leaves the running effect, its values and the latency as they were.
    if (!effectHost->ContextSupported (*context))
    {
        TS_LOG_ERROR (logTag, "context not supported after InitContext!");
        return;
    }

    // With an unchanged context the effect keeps running as it is, and only the latency is looked
    // at again.
    if (effectHost->ContextChanged (*context))
    {
        // The poll leaves the delay alone until the saved values are back: the new effect's defaults are no delay
        // to tell. Taken before the processor lock, as a restore takes them.
        const std::lock_guard<std::recursive_mutex> latencyScope (latencyLock);
        const TsScopedLock scope (lock);
        const TsScopedLock effectScope (effectLock);
        TS_LOG_INFO (logTag, "re-creating effect: numIn %d numSc %d numOut %d, sampRate %f", context->numIn,
                     context->numSc, context->numOut, static_cast<double> (context->sampRate));

        juce::MemoryBlock saved;
        // Values travel over the re-creation in the form of a host state. The parameters keep
        // their record pointers from start-up, so the records must stay at the same addresses
        // throughout.
        saveState (saved);
        effectHost->DeleteEffect();

        const TsfxContext wanted = *context;
        if (!effectHost->CreateEffect (context))
        {
            TS_LOG_CRITICAL (logTag, "CreateEffect failed: numIn %d numSc %d numOut %d, sampRate %f", wanted.numIn,
                             wanted.numSc, wanted.numOut, static_cast<double> (wanted.sampRate));
            return;
        }
        effectCreated();
        // Only the defaults are set again from the factory preset; the current values come from
        // the saved state on the next line.
        setDefaultsFromFactoryPreset();
        restoreState (saved.getData(), static_cast<int> (saved.getSize()));
    }

    // The locks are released by now. While latencyLock was held, the polls could not tell the host
    // about the new effect's own defaults.
    UpdateLatency();
    sendChangeMessage();
}

void TsProcessor::releaseResources()
{
    TS_LOG_DEBUG (logTag, "releaseResources");
    if (effectHost != nullptr)
    {
        // Waits for a re-creation on another thread, so that Reset does not meet a half-built
        // effect.
        const TsScopedLock scope (effectLock);
        effectHost->Reset();
    }
}

void TsProcessor::processBlock (juce::AudioBuffer<float>& buffer, juce::MidiBuffer&)
{
    if (effectHost == nullptr)
        return;

    const int numChannels = buffer.getNumChannels();
    const int numSamples = buffer.getNumSamples();
    // Output channels without an input arrive with undefined contents. With one input and two
    // outputs, channel 1 is cleared; the buffer's own channel count limits the loop.
    for (int c = getTotalNumInputChannels(); c < std::min (getTotalNumOutputChannels(), numChannels); ++c)
        buffer.clear (c, 0, numSamples);

    const ScopedAudioThreadMark audioThreadMark;
    if (numSamples <= 0)
        return;
    // The read and write pointers belong to the same buffer, so the effect must be able to work in
    // place.
    effectHost->Process (buffer.getArrayOfReadPointers(), buffer.getArrayOfWritePointers(),
                         static_cast<std::size_t> (numSamples), numChannels);
}

// Runs the effect as usual: bypass is a switch in the effect's own record, and the effect is what
// acts on it.
void TsProcessor::processBlockBypassed (juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midi)
{
    processBlock (buffer, midi);
}

const juce::String TsProcessor::getName() const
{
    return juce::String::fromUTF8 (theProductInfo.name);
}

// Null until startUp has made one, and for a product without a bypass index.
juce::AudioProcessorParameter* TsProcessor::getBypassParameter() const
{
    return bypassParam.get();
}

bool TsProcessor::supportsLayout (const BusesLayout& layouts, const char* tag)
{
    const juce::AudioChannelSet in = layouts.getMainInputChannelSet();
    const juce::AudioChannelSet out = layouts.getMainOutputChannelSet();
    const bool monoOrStereo = out == juce::AudioChannelSet::mono() || out == juce::AudioChannelSet::stereo();
    // Input and output must match: stereo to stereo passes, mono to stereo does not.
    const bool supported = monoOrStereo && in == out;
    if (supported)
        TS_LOG_INFO (tag, "isBusesLayoutSupported: numIn %d (%s) numOut %d (%s), returning %d", in.size(),
                     in.getDescription().toRawUTF8(), out.size(), out.getDescription().toRawUTF8(), 1);
    return supported;
}

bool TsProcessor::isBusesLayoutSupported (const BusesLayout& layouts) const
{
    return supportsLayout (layouts, logTag);
}

void TsProcessor::initContextFromLayout (const BusesLayout& layout, TsfxContext* context)
{
    const juce::AudioChannelSet in = layout.getMainInputChannelSet();
    // The side chain is the second input bus. Without one the disabled set has size 0, so numSc
    // becomes 0.
    const juce::AudioChannelSet sideChain =
        layout.inputBuses.size() > 1 ? layout.getChannelSet (true, 1) : juce::AudioChannelSet::disabled();
    const juce::AudioChannelSet out = layout.getMainOutputChannelSet();
    TS_LOG_INFO (logTag, "initContextFromLayout: numIn %d (%s) numSc %d (%s) numOut %d (%s)", in.size(),
                 in.getDescription().toRawUTF8(), sideChain.size(), sideChain.getDescription().toRawUTF8(), out.size(),
                 out.getDescription().toRawUTF8());
    context->numIn = in.size();
    context->numSc = sideChain.size();
    context->numOut = out.size();
}

void TsProcessor::initContext (TsfxContext* context)
{
    logTsfxContext (*context);
}

bool TsProcessor::mayCallHost()
{
    // The wrappers mark the threads on which the host runs audio; every thread that the framework starts (its
    // message thread on Linux, its timer thread) is one of its own.
    return !isOnAudioThread() && juce::Thread::getCurrentThread() == nullptr;
}

void TsProcessor::UpdateLatency()
{
    if (effectHost == nullptr)
        return;
    // From a thread that must not call the host the value is only stored and flagged, for a later
    // call to tell.
    if (!mayCallHost())
    {
        storeLatencyUntold();
        return;
    }
    const std::lock_guard<std::recursive_mutex> scope (latencyLock);
    const int latency = effectHost->GetLatency();
    storeLatencySamples (latency);
    // A latency stored without telling may have been read meanwhile: the host is told again after one.
    if (latency == toldLatency.load() && !untold.exchange (false))
        return;
    // Reached when the latency has changed or the flag was set. If it has changed, the test above
    // stops before clearing the flag. Say 64 was told, the latency is now 128 and the flag is set:
    // 128 is told now and once more at the next poll, which clears the flag.
    TS_LOG_DEBUG (logTag, "UpdateLatency: %d samples", latency);
    // Set before the host is called. The mutex is recursive, so a host may call back in on this
    // thread, and it then finds the value already told.
    toldLatency.store (latency);
    updateHostDisplay (ChangeDetails().withLatencyChanged (true));
}

void TsProcessor::storeLatencyUntold()
{
    // No lock and no heap: this may be the audio thread.
    const int latency = effectHost->GetLatency();
    if (latency == getLatencySamples())
        return;
    // The value goes in before the flag, so that a thread that sees the flag finds the new latency
    // in place.
    storeLatencySamples (latency);
    untold.store (true);
}

void TsProcessor::tellPendingLatency()
{
    // Checked without a lock, because this runs every 20 ms and mostly finds nothing to do.
    if (effectHost == nullptr || !mayCallHost() || (effectHost->GetLatency() == toldLatency.load() && !untold.load()))
        return;
    // A restore or re-creation under way on another thread tells the host itself when its values are all in.
    std::unique_lock<std::recursive_mutex> scope (latencyLock, std::try_to_lock);
    // If the lock is taken, nothing is lost: the difference or the flag remains, and the next poll
    // tries again without having blocked this thread.
    if (scope.owns_lock())
        UpdateLatency();
}

// TsParameter::setValue calls this after each set. During a batch it does nothing, so restoring 40
// values does not bring 40 tellings; whoever opened the batch sees to the latency afterwards.
void TsProcessor::hostValueSet()
{
    if (valueBatches.load() > 0)
        return;
    UpdateLatency();
}

void TsProcessor::timerCallback()
{
    tellPendingLatency();
}

void TsProcessor::setIComponentHandler (Steinberg::FUnknown* handler)
{
    hostRunLoopTimer.offer (0, handler);
}

void TsProcessor::setIHostApplication (Steinberg::FUnknown* context)
{
    hostRunLoopTimer.offer (1, context);
}

// State

void TsProcessor::getStateInformation (juce::MemoryBlock& dest)
{
    // A VST3 host may ask for the state under a lock of its own, as it may restore one (see setStateInformation).
    if (wrapperType != wrapperType_VST3)
        tellPendingLatency();
    saveState (dest);
}

// The state is one float for each parameter in host index order, in the machine's byte order and
// with no header: 3 parameters make 12 bytes. Changing the order or the number of parameters
// changes what an existing state means.
void TsProcessor::saveState (juce::MemoryBlock& dest)
{
    const TsScopedLock scope (effectLock);
    const int n = getNumParams();
    dest.setSize (static_cast<std::size_t> (n) * sizeof (float));
    auto* bytes = static_cast<char*> (dest.getData());
    for (int i = 0; i < n; ++i)
    {
        // getValue returns the exact normalised value last set where it still applies, so saving
        // and restoring does not make values drift.
        const float value = getHostParam (i)->getValue();
        std::memcpy (bytes + i * sizeof (float), &value, sizeof value);
    }
}

void TsProcessor::restoreState (const void* data, int sizeInBytes)
{
    const int n = getNumParams();
    // A state that is too short is refused whole, and a longer one is read as far as needed: with
    // 3 parameters 8 bytes change nothing, and of 16 bytes the first 12 count.
    if (n == 0 || data == nullptr || sizeInBytes < n * static_cast<int> (sizeof (float)))
        return;

    // Held over the whole loop, so that a set from another thread cannot land between two restored
    // values.
    const TsScopedLock scope (lock);
    const ValueBatch batch (*this);
    const auto* bytes = static_cast<const char*> (data);
    for (int i = 0; i < n; ++i)
    {
        float value;
        std::memcpy (&value, bytes + i * sizeof (float), sizeof value);
        // A stored value that is not a number is skipped by setValue, and that parameter keeps its
        // present value.
        getHostParam (i)->setValue (value);
    }
}

void TsProcessor::setStateInformation (const void* data, int sizeInBytes)
{
    // A VST3 host may hold a lock of its own while it hands over the state, and a call back from inside it waits
    // for that lock for ever (as Ardour 7 does loading its preset): the host is told when its call has returned.
    if (!mayCallHost() || wrapperType == wrapperType_VST3)
    {
        restoreState (data, sizeInBytes);
        // Stored once the values are in, so a host that reads the latency right after this call
        // gets the new one even though it has not been told.
        if (effectHost != nullptr)
            storeLatencySamples (effectHost->GetLatency());
        // Told at the next telling, with a VST3 controller's new values.
        untold.store (true);
        return;
    }
    // A host may read the latency as soon as this returns: tell it here, once, with every value in.
    const std::lock_guard<std::recursive_mutex> scope (latencyLock);
    // latencyLock is already held, since restoreState takes the processor lock and the order must
    // be the same as in prepareToPlay. UpdateLatency then takes it a second time on this thread.
    restoreState (data, sizeInBytes);
    UpdateLatency();
}

// Parameters by host index

bool TsProcessor::isValidHostIndex (int hostIndex) const
{
    return hostIndex >= 0 && hostIndex < getParameters().size();
}

TsParameter* TsProcessor::getHostParam (int hostIndex) const
{
    // The cast relies on createParameters adding nothing but TsParameter objects. The bypass
    // parameter is not in this list, so no index leads to it.
    return isValidHostIndex (hostIndex) ? static_cast<TsParameter*> (getParameters()[hostIndex]) : nullptr;
}

int TsProcessor::getNumParams()
{
    return getParameters().size();
}

FxUIParam* TsProcessor::getParamRecord (int hostIndex)
{
    return effectHost != nullptr ? effectHost->GetParam (hostIndex) : nullptr;
}

// The editor's reads wait for a re-created effect to have its values back; the host's own reads never wait.

float TsProcessor::getParamPlain (int hostIndex)
{
    TsParameter* param = getHostParam (hostIndex);
    if (param == nullptr)
        return 0.0f;
    const TsScopedLock scope (effectLock);
    return param->getPlainValue();
}

float TsProcessor::getParamNorm (int hostIndex)
{
    TsParameter* param = getHostParam (hostIndex);
    if (param == nullptr)
        return 0.0f;
    const TsScopedLock scope (effectLock);
    return param->getValue();
}

// Writes the plain value straight to the record instead of through TsParameter::setValue, and does
// not count as a user's edit.
void TsProcessor::setParamPlain (int hostIndex, float plain)
{
    TsParameter* param = getHostParam (hostIndex);
    if (param == nullptr || std::isnan (plain))
        return;
    {
        const TsScopedLock scope (lock);
        param->getRecord()->SetValue (plain);
    }
    // Sent after the lock is released, because listeners may call into the host. The value is read
    // back, so they learn what the record really holds.
    param->sendValueChangedMessageToListeners (param->getValue());
    paramValueChanged (param);
}

// A user's edit: the value goes through TsParameter::setValue, the listeners are told, and
// paramEdited then passes it to the edit interface and to the bypass.
void TsProcessor::setParamPlainEdited (int hostIndex, float plain)
{
    TsParameter* param = getHostParam (hostIndex);
    if (param == nullptr || std::isnan (plain))
        return;
    const float normalised = param->normalise (plain);
    param->setValue (normalised);
    param->sendValueChangedMessageToListeners (normalised);
    paramValueChanged (param);
    paramEdited (param);
}

void TsProcessor::setParamNormEdited (int hostIndex, float normalised)
{
    TsParameter* param = getHostParam (hostIndex);
    if (param == nullptr || std::isnan (normalised))
        return;
    param->setValue (normalised);
    param->sendValueChangedMessageToListeners (normalised);
    paramValueChanged (param);
    paramEdited (param);
}

// Sends no message to listeners and reports no edit; only the latency is followed up.
void TsProcessor::setParamNorm (int hostIndex, float normalised)
{
    TsParameter* param = getHostParam (hostIndex);
    if (param == nullptr || std::isnan (normalised))
        return;
    param->setValue (normalised);
    paramValueChanged (param);
}

void TsProcessor::paramValueChanged (TsParameter* param)
{
    if (param->affectsLatency())
        UpdateLatency();
}

void TsProcessor::paramEdited (TsParameter* param)
{
    if (editIFace != nullptr)
    {
        // Inside an edit that is already open the value joins it; otherwise it gets a begin and an
        // end of its own, so that it still forms a complete edit.
        const bool single = !editIFace->isEditing();
        if (single)
            editIFace->beginEdit();
        editIFace->setParam (param->getHostIndex(), param->getPlainValue(), true);
        if (single)
            editIFace->endEdit();
    }

    TsParameter* bypass = bypassParam.get();
    // An edit of the master switch must also move the host's bypass control. Switching it to 0
    // sends bypass 1; the record already holds that state, so what matters is the message to the
    // listeners.
    if (bypass != nullptr && param != bypass && param->getHostIndex() == theProductInfo.bypassIndex)
    {
        const float bypassed = param->getValue() == 0.0f ? 1.0f : 0.0f;
        bypass->setValue (bypassed);
        bypass->sendValueChangedMessageToListeners (bypassed);
    }
}

juce::String TsProcessor::getParamName (int hostIndex)
{
    TsParameter* param = getHostParam (hostIndex);
    return param != nullptr ? param->getName (128) : juce::String();
}

juce::String TsProcessor::getParamText (int hostIndex)
{
    TsParameter* param = getHostParam (hostIndex);
    if (param == nullptr)
        return {};
    const TsScopedLock scope (effectLock);
    return param->getText (param->getValue(), 128);
}

// The master switch and the bypass write the same record, so only the bypass may be automated.
// With a negative bypass index no parameter is held back.
bool TsProcessor::isParamAutomatable (const TsParameter* param) const
{
    return param == bypassParam.get() || param->getHostIndex() != theProductInfo.bypassIndex;
}

// Gestures and edits

void TsProcessor::addGestureParam (int hostIndex)
{
    gestureParams.add (hostIndex);
}

// Expects the indices to have been added with addGestureParam beforehand. The list is kept until
// endParamGestures, which closes the same gestures and empties it for the next one.
void TsProcessor::beginParamGestures()
{
    for (const int hostIndex : gestureParams)
        if (TsParameter* param = getHostParam (hostIndex))
            param->beginChangeGesture();
    gestureOpen = true;
    beginParamEdit();
}

void TsProcessor::endParamGestures()
{
    for (const int hostIndex : gestureParams)
        if (TsParameter* param = getHostParam (hostIndex))
            param->endChangeGesture();
    gestureParams.clear();
    gestureParams.minimiseStorageOverheads();
    gestureOpen = false;
    endParamEdit();
}

void TsProcessor::beginParamEdit()
{
    if (editIFace != nullptr)
        editIFace->beginEdit();
}

void TsProcessor::endParamEdit()
{
    if (editIFace != nullptr)
        editIFace->endEdit();
}

void TsProcessor::reportParamToEditIFace (int hostIndex, float plain)
{
    if (editIFace != nullptr)
        editIFace->setParam (hostIndex, plain, true);
}

// The pointer is not owned. Passing null detaches the interface, and the methods that use it check
// for that.
void TsProcessor::setParamEditIFace (ParamEditIFace* newIFace)
{
    editIFace = newIFace;
}

void TsProcessor::setDefaultsFromFactoryPreset()
{
    if (!theProductInfo.hasFactoryPresets())
        return;
    const float* values = theProductInfo.presets[0].values;
    // The preset's values are plain ones in host index order, and getParamRecord maps the index,
    // so a product that shows just a part of the table gets its own records. An index without a
    // record is skipped.
    for (int i = 0; i < theProductInfo.valueCount; ++i)
        if (FxUIParam* record = getParamRecord (i))
            record->SetDefault (values[i]);
}

void TsProcessor::applyFactoryPresetValues()
{
    if (!theProductInfo.hasFactoryPresets())
        return;
    const TsScopedLock scope (lock);
    const float* values = theProductInfo.presets[0].values;
    for (int i = 0; i < theProductInfo.valueCount; ++i)
        if (FxUIParam* record = getParamRecord (i))
            record->SetValue (values[i]);
}

// The effect's other readers

float TsProcessor::getSampleRate()
{
    if (effectHost == nullptr)
        return 0.0f;
    const TsScopedLock scope (effectLock);
    const TsfxContext* context = effectHost->GetContext();
    return context != nullptr ? context->sampRate : 0.0f;
}

int TsProcessor::dispatch (int opcode, int index, int value, void* out, int* count)
{
    if (effectHost == nullptr)
        return 0;
    // Under the effect lock, so a request waits until a re-created effect has its values back.
    const TsScopedLock scope (effectLock);
    return effectHost->Dispatcher (opcode, index, value, out, count);
}

// Preferences

int TsProcessor::getIntPref (const char* key, int defaultValue) const
{
    // Before the preferences are open, and once they are closed, the default is the answer.
    return prefs != nullptr ? prefs->getIntValue (key, defaultValue) : defaultValue;
}

bool TsProcessor::getBoolPref (const char* key, bool defaultValue) const
{
    return prefs != nullptr ? prefs->getBoolValue (key, defaultValue) : defaultValue;
}

void TsProcessor::setIntPref (const char* key, int value)
{
    if (prefs != nullptr)
        prefs->setValue (key, value);
}

void TsProcessor::setBoolPref (const char* key, bool value)
{
    if (prefs != nullptr)
        prefs->setValue (key, value);
}

bool TsProcessor::getShowValuePopupsPref() const
{
    return getBoolPref ("ShowValuePopups", true);
}

int TsProcessor::getInterfaceScalePref() const
{
    const int percent = getIntPref ("InterfaceScale", 0);
    // Zero, negative or missing means normal size, 100 percent.
    return percent > 0 ? percent : 100;
}

void TsProcessor::setInterfaceScalePref (int percent)
{
    setIntPref ("InterfaceScale", percent);
}

int TsProcessor::getMeterUpdateMsecPref() const
{
    // Limits what the preferences file may say: 5 reads as 20 and 900 as 500. A value between the
    // choices, such as 30, is kept, and its row then shows nothing selected.
    return std::clamp (getIntPref ("MeterUpdateMsec", 50), 20, 500);
}

void TsProcessor::setMeterUpdateMsecPref (int msec)
{
    setIntPref ("MeterUpdateMsec", msec);
}

int TsProcessor::getKnobDragModePref() const
{
    // The mode is also the position in getKnobDragModeNames, so the default of 2 is "Vertical".
    return std::clamp (getIntPref ("KnobDragMode", 2), 0, 3);
}

void TsProcessor::setKnobDragModePref (int mode)
{
    setIntPref ("KnobDragMode", mode);
}

int TsProcessor::getLogLevelPref() const
{
    return std::clamp (getIntPref ("LogLevel", 0), 0, 5);
}

void TsProcessor::setLogLevelPref (int level)
{
    setIntPref ("LogLevel", level);
}

std::vector<int> TsProcessor::getInterfaceScaleChoices() const
{
    return { 100, 125, 150, 200 };
}

std::vector<std::string> TsProcessor::getInterfaceScaleNames() const
{
    std::vector<std::string> names;
    for (const int percent : getInterfaceScaleChoices())
    {
        char text[16];
        TextFormat (text, sizeof text, "%d%%", percent);
        names.emplace_back (text);
    }
    return names;
}

// Values and names are paired by position; add to or reorder both lists together, here and for the
// meter and log choices below.
std::vector<int> TsProcessor::getKnobDragModeValues()
{
    return { 0, 1, 2, 3 };
}

std::vector<std::string> TsProcessor::getKnobDragModeNames()
{
    return { "Circular", "Horizontal", "Vertical", "Horizontal & Vertical" };
}

std::vector<int> TsProcessor::getMeterUpdateValues()
{
    return { 25, 50, 100, 250, 500 };
}

std::vector<std::string> TsProcessor::getMeterUpdateNames()
{
    return { "25 msec", "50 msec", "100 msec", "250 msec", "500 msec" };
}

std::vector<int> TsProcessor::getLogLevelValues()
{
    return { 0, 1, 2, 3, 4, 5 };
}

std::vector<std::string> TsProcessor::getLogLevelNames()
{
    return { "None", "Critical", "Error", "Info", "Debug", "Detailed" };
}

namespace PrefLabel
{
// These texts are also the keys by which storePreferenceRows finds its rows, so each must be
// unique, including against a row that a derived class adds.
constexpr const char* interfaceScale = "Interface scale:";
constexpr const char* knobDragMode = "Knob drag mode:";
constexpr const char* meterUpdate = "Meter update time:";
constexpr const char* logging = "Logging:";
} // namespace PrefLabel

PrefRows TsProcessor::getPreferenceRows (bool showLogging)
{
    // The order is relied on: TsModuleProcessor inserts its own row after the third.
    PrefRows rows {
        PrefRow::choice (PrefLabel::interfaceScale, getInterfaceScalePref(), getInterfaceScaleNames(),
                         getInterfaceScaleValues()),
        PrefRow::choice (PrefLabel::knobDragMode, getKnobDragModePref(), getKnobDragModeNames(),
                         getKnobDragModeValues()),
        PrefRow::choice (PrefLabel::meterUpdate, getMeterUpdateMsecPref(), getMeterUpdateNames(),
                         getMeterUpdateValues()),
    };
    if (showLogging)
        rows.push_back (
            PrefRow::choice (PrefLabel::logging, getLogLevelPref(), getLogLevelNames(), getLogLevelValues()));
    return rows;
}

// Finds a row by its label, not its position, so inserted or hidden rows do no harm. The first
// match wins, and `otherwise` is the answer when there is none.
int prefRowValue (const PrefRows& rows, const char* label, int otherwise)
{
    for (const PrefRow& row : rows)
        if (row.label == label)
            return row.value;
    return otherwise;
}

void TsProcessor::storePreferenceRows (const PrefRows& rows)
{
    // A missing row falls back to the getter's present value, so it stores what is already in
    // force, after any limiting: a meter time of 5 in the file is then written back as 20.
    setInterfaceScalePref (prefRowValue (rows, PrefLabel::interfaceScale, getInterfaceScalePref()));
    setKnobDragModePref (prefRowValue (rows, PrefLabel::knobDragMode, getKnobDragModePref()));
    setMeterUpdateMsecPref (prefRowValue (rows, PrefLabel::meterUpdate, getMeterUpdateMsecPref()));
    // Stored even while its row is hidden, unchanged then.
    setLogLevelPref (prefRowValue (rows, PrefLabel::logging, getLogLevelPref()));
}

void TsProcessor::showPreferences (EditorIFace& editor, bool showLogging, std::function<void()> stored)
{
    // The call returns before the user answers, so the processor must still exist when the
    // callback runs. Both row methods can be overridden, which brings a product's own row in and
    // out. `stored` runs after the values are set, may be empty, and is not called on Cancel.
    editor.runPreferencesDialog (getPreferenceRows (showLogging),
                                 [this, stored] (const PrefRows& rows)
                                 {
                                     storePreferenceRows (rows);
                                     if (stored)
                                         stored();
                                 });
}
