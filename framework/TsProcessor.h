// The plug-in processor that every product derives from. It owns the product's configuration, the effect host that
// does the audio work, the host parameters over the effect host's records, the bypass parameter and the
// preferences file, and holds the process-wide log and preset-change broadcaster.
//
// Threads: processBlock runs on the host's audio thread and takes no lock. Everything that writes a record takes
// the processor lock (re-entrant); re-creating the effect holds it together with the effect lock, which the
// editor's readers of the effect (data channel, values, names and texts) and the state take, so that they never see
// a half-made effect. The audio thread never takes the effect lock, and a host parameter's own getValue no lock.
// Editors, views and menus call from the message thread.
//
// Latency: the plug-in calls its host only on a thread on which the host calls it, never on one of the framework's
// own (on Linux the framework runs its messages on such a thread until an editor is open) and, for a change of the
// delay, never on the audio thread. A value that changes the delay may be set on any thread: what the host reads
// is the new delay at once, and it is told before the call returns where that call came on one of the host's
// other threads (a set-value, a restore, a prepare, an edit). A change made on the audio thread is told on the
// host's user-interface thread by the first of: a timer on the host's run loop where it offers one, a timer on the
// message thread where that thread is the host's, the editor's timer, and the host's next call there.
#pragma once

#include "framework/EditorIFace.h"
#include "framework/TsProcessorConfig.h"
#include "platform/CriticalSection.h"
#include "platform/HostRunLoop.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <atomic>
#include <memory>
#include <mutex>

class TsfxC;
class TsfxContext;
class TsParameter;
class TsBypassParameter;
class ParamEditIFace;
struct FxUIParam;
struct TsProductInfo;

/// The value chosen in the row of that label, or `otherwise` when there is no such row.
int prefRowValue (const PrefRows&, const char* label, int otherwise);

class TsProcessor : public juce::AudioProcessor,
                    public juce::ChangeBroadcaster,
                    public juce::VST3ClientExtensions,
                    private juce::Timer
{
public:
    TsProcessor (const BusesProperties&, TsProcessorConfig* config);
    ~TsProcessor() override;

    /// Runs once on the finished object, from the product's creation hook, so that the product's overrides take part.
    void startUp();

    // The framework's questions

    const juce::String getName() const override;
    void prepareToPlay (double sampleRate, int samplesPerBlock) override;
    void releaseResources() override;
    void processBlock (juce::AudioBuffer<float>&, juce::MidiBuffer&) override;
    void processBlockBypassed (juce::AudioBuffer<float>&, juce::MidiBuffer&) override;
    using juce::AudioProcessor::processBlock;
    using juce::AudioProcessor::processBlockBypassed;
    double getTailLengthSeconds() const override { return 0.0; }
    bool acceptsMidi() const override { return false; }
    bool producesMidi() const override { return false; }
    juce::AudioProcessorParameter* getBypassParameter() const override;
    int getNumPrograms() override { return 1; }
    int getCurrentProgram() override { return 0; }
    void setCurrentProgram (int) override {}
    const juce::String getProgramName (int) override { return "Default"; }
    void changeProgramName (int, const juce::String&) override {}
    bool isBusesLayoutSupported (const BusesLayout&) const override;

    /// The state chunk: one native float to a host parameter, its normalised value, in list order. The effect lock
    /// keeps an effect that is being re-created from being saved with its defaults.
    void getStateInformation (juce::MemoryBlock&) override;

    /// A chunk shorter than one float to a parameter is ignored, and so is what follows the last one. What the host
    /// reads is the new latency as this returns; where the host may be called, it is told before (under VST3 just
    /// after: see the definition).
    void setStateInformation (const void* data, int sizeInBytes) override;

    // Hooks and operations that products override

    virtual void startUpComplete() {}
    virtual void createParameters();
    virtual void effectCreated() {}
    virtual void initContextFromLayout (const BusesLayout&, TsfxContext*);
    virtual int getNumParams();
    virtual float getParamPlain (int hostIndex);

    /// For values that come from the DSP itself (the learned noise floor): no pick-up rule, not a user's edit.
    virtual void setParamPlain (int hostIndex, float plain);

    // The user's edits: the host is told, the edit interface sees them and the bypass follows the master switch.
    virtual void setParamPlainEdited (int hostIndex, float plain);
    virtual void setParamNormEdited (int hostIndex, float normalised);

    virtual float getParamNorm (int hostIndex);

    /// Sets the value without telling the host.
    virtual void setParamNorm (int hostIndex, float normalised);

    virtual void paramValueChanged (TsParameter*);
    virtual void paramEdited (TsParameter*);
    virtual juce::String getParamName (int hostIndex);
    virtual juce::String getParamText (int hostIndex);
    virtual void initContext (TsfxContext*);

    /// The record behind a host index; null outside the records.
    virtual FxUIParam* getParamRecord (int hostIndex);

    /// Tells the host when the effect's latency differs from what it was told last, where this thread may call the
    /// host; elsewhere it only stores the latency that the host reads, and the telling waits for a thread that may.
    virtual void UpdateLatency();

    /// Tells the host a latency that it has not been told yet, where this thread may call the host and no restore or
    /// re-creation is under way on another. For the timers and the host's calls on its user-interface thread.
    void tellPendingLatency();

    /// False on the audio thread and on the framework's own threads: the host must not be called there.
    static bool mayCallHost();

    /// While one lives, values set through the host parameters tell the host nothing; its owner tells it after.
    class ValueBatch
    {
    public:
        explicit ValueBatch (TsProcessor& p) : processor (p) { ++processor.valueBatches; }
        ~ValueBatch() { --processor.valueBatches; }
        ValueBatch (const ValueBatch&) = delete;
        ValueBatch& operator= (const ValueBatch&) = delete;

    private:
        TsProcessor& processor;
    };

    /// A host parameter's value was set: tells the host of a changed latency, or stores it for the host to read.
    void hostValueSet();

    // The host's interfaces, under VST3: its run loop, where it offers one, runs the latency's poll.
    void setIComponentHandler (Steinberg::FUnknown*) override;
    void setIHostApplication (Steinberg::FUnknown*) override;

    // Preferences dialog: the rows, and storing what the user chose in them. Products add rows of their own.
    virtual std::vector<int> getInterfaceScaleChoices() const;
    virtual PrefRows getPreferenceRows (bool showLogging);
    virtual void storePreferenceRows (const PrefRows&);

    /// Runs the dialog through the editor; `stored` runs after OK has stored the values, Cancel stores nothing.
    void showPreferences (EditorIFace&, bool showLogging, std::function<void()> stored);

    // Change gestures, for the length of one drag: queue the indices, begin, edit, end.

    void addGestureParam (int hostIndex);
    void beginParamGestures();
    void endParamGestures();

    // Groups of edits without host gestures, as one undoable edit.

    void beginParamEdit();
    void endParamEdit();
    void reportParamToEditIFace (int hostIndex, float plain);

    /// Installs (null removes) the editor's preset model.
    void setParamEditIFace (ParamEditIFace*);
    ParamEditIFace* getParamEditIFace() const { return editIFace; }

    void setDefaultsFromFactoryPreset();
    void applyFactoryPresetValues();

    bool isParamAutomatable (const TsParameter*) const;

    TsParameter* getHostParam (int hostIndex) const;
    TsfxC* getEffectHost() const { return effectHost; }
    TsProcessorConfig* getConfig() const { return config; }
    TsPresetChangeMgr* getPresetChangeMgr() const { return presetChangeMgr; }
    TsCriticalSection& getLock() { return lock; }
    TsCriticalSection& getEffectLock() { return effectLock; }

    /// The rate of the effect's current context; 0 without an effect.
    float getSampleRate();

    /// A request of the data channel; 0 without an effect.
    int dispatch (int opcode, int index, int value, void* out, int* count);

    // Preferences, read with their defaults and clamped here; writers store what they are given.

    juce::PropertiesFile* getPrefs() const { return prefs; }
    int getIntPref (const char* key, int defaultValue) const;
    bool getBoolPref (const char* key, bool defaultValue) const;
    void setIntPref (const char* key, int value);
    void setBoolPref (const char* key, bool value);

    bool getShowValuePopupsPref() const;
    int getInterfaceScalePref() const;
    void setInterfaceScalePref (int percent);
    int getMeterUpdateMsecPref() const;
    void setMeterUpdateMsecPref (int msec);
    int getKnobDragModePref() const;
    void setKnobDragModePref (int mode);
    int getLogLevelPref() const;
    void setLogLevelPref (int level);

    std::vector<int> getInterfaceScaleValues() const { return getInterfaceScaleChoices(); }
    std::vector<std::string> getInterfaceScaleNames() const;
    static std::vector<int> getKnobDragModeValues();
    static std::vector<std::string> getKnobDragModeNames();
    static std::vector<int> getMeterUpdateValues();
    static std::vector<std::string> getMeterUpdateNames();
    static std::vector<int> getLogLevelValues();
    static std::vector<std::string> getLogLevelNames();

    static const TsProductInfo& getProductInfo();

protected:
    /// Equal mono or stereo main buses; a supported layout is logged under the caller's tag.
    static bool supportsLayout (const BusesLayout&, const char* logTag);

private:
    void timerCallback() override;
    void openPreferences();
    void recreateEffect (std::unique_ptr<TsfxContext>);
    void storeLatencyUntold();
    void saveState (juce::MemoryBlock&);
    void restoreState (const void* data, int sizeInBytes);
    bool isValidHostIndex (int hostIndex) const;

    TsProcessorConfig* const config;
    TsfxC* effectHost = nullptr;
    TsCriticalSection lock;
    TsCriticalSection effectLock;
    // Held while a latency is compared and told, and for a whole restore or re-creation, which the poll then leaves
    // alone, so that the host is not told a delay of half the values. Taken before the processor lock.
    std::recursive_mutex latencyLock;
    // The latency the host was told last.
    std::atomic<int> toldLatency { 0 };
    // True once a latency (or a VST3 host's restored values) is stored that the host has not been told of.
    std::atomic<bool> untold { false };
    std::atomic<int> valueBatches { 0 };
    // The latency's poll on the host's run loop, where the interfaces that a VST3 host hands over offer one.
    HostRunLoopTimer hostRunLoopTimer;
    std::unique_ptr<juce::PropertiesFile> prefsHolder;
    std::unique_ptr<juce::InterProcessLock> prefsLockHolder;
    juce::PropertiesFile* prefs = nullptr;
    std::unique_ptr<TsBypassParameter> bypassParam;
    TsLogHandle* logHandle = nullptr;
    TsPresetChangeMgr* presetChangeMgr = nullptr;
    ParamEditIFace* editIFace = nullptr;
    juce::Array<int> gestureParams;
    bool gestureOpen = false;
    int numParams = 0;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (TsProcessor)
};
