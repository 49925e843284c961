// The VST3 side of the counting host: the factory, the component and its controller connected to each other, and
// the parameter changes of each block in lists of its own, sized once.
#include "RawPlugIn.h"

#include <pluginterfaces/base/ipluginbase.h>
#include <pluginterfaces/vst/ivstaudioprocessor.h>
#include <pluginterfaces/vst/ivstcomponent.h>
#include <pluginterfaces/vst/ivsteditcontroller.h>
#include <pluginterfaces/vst/ivsthostapplication.h>
#include <pluginterfaces/vst/ivstmessage.h>
#include <pluginterfaces/vst/ivstparameterchanges.h>
#include <pluginterfaces/vst/ivstprocesscontext.h>
#include <pluginterfaces/vst/vstspeaker.h>

#include <dlfcn.h>

#include <cstring>
#include <vector>

using namespace Steinberg;

namespace
{
bool sameId (const TUID a, const TUID b)
{
    return std::memcmp (a, b, sizeof (TUID)) == 0;
}

/// The host's objects live as long as the plug-in and are not counted: they answer only for themselves.
template <typename Self>
tresult answer (Self* self, const TUID asked, const TUID own, void** object)
{
    if (sameId (asked, own) || sameId (asked, FUnknown_iid))
    {
        *object = self;
        return kResultOk;
    }
    *object = nullptr;
    return kNoInterface;
}

#define HOST_OWNED_REFERENCES                                                                                          \
    uint32 PLUGIN_API addRef() override                                                                                \
    {                                                                                                                  \
        return 1;                                                                                                      \
    }                                                                                                                  \
    uint32 PLUGIN_API release() override                                                                               \
    {                                                                                                                  \
        return 1;                                                                                                      \
    }

class CountingHost : public Vst::IHostApplication
{
public:
    tresult PLUGIN_API queryInterface (const TUID asked, void** object) override
    {
        return answer (this, asked, Vst::IHostApplication_iid, object);
    }
    HOST_OWNED_REFERENCES

    tresult PLUGIN_API getName (Vst::String128 name) override
    {
        const char text[] = "Counting host";
        for (std::size_t i = 0; i < sizeof text; ++i)
            name[i] = static_cast<Vst::TChar> (text[i]);
        return kResultOk;
    }

    tresult PLUGIN_API createInstance (TUID, TUID, void** object) override
    {
        *object = nullptr;
        return kNotImplemented;
    }
};

class ValueQueue : public Vst::IParamValueQueue
{
public:
    void reset (Vst::ParamID parameter)
    {
        id = parameter;
        count = 0;
    }

    tresult PLUGIN_API queryInterface (const TUID asked, void** object) override
    {
        return answer (this, asked, Vst::IParamValueQueue_iid, object);
    }
    HOST_OWNED_REFERENCES

    Vst::ParamID PLUGIN_API getParameterId() override { return id; }
    int32 PLUGIN_API getPointCount() override { return count; }

    tresult PLUGIN_API getPoint (int32 index, int32& offset, Vst::ParamValue& value) override
    {
        if (index < 0 || index >= count)
            return kResultFalse;
        offset = offsets[index];
        value = values[index];
        return kResultOk;
    }

    tresult PLUGIN_API addPoint (int32 offset, Vst::ParamValue value, int32& index) override
    {
        if (count == maxPoints)
            return kResultFalse;
        offsets[count] = offset;
        values[count] = value;
        index = count++;
        return kResultOk;
    }

private:
    static constexpr int32 maxPoints = 8;
    Vst::ParamID id = 0;
    int32 count = 0;
    int32 offsets[maxPoints] {};
    Vst::ParamValue values[maxPoints] {};
};

class ChangeList : public Vst::IParameterChanges
{
public:
    void clear() { used = 0; }

    tresult PLUGIN_API queryInterface (const TUID asked, void** object) override
    {
        return answer (this, asked, Vst::IParameterChanges_iid, object);
    }
    HOST_OWNED_REFERENCES

    int32 PLUGIN_API getParameterCount() override { return used; }

    Vst::IParamValueQueue* PLUGIN_API getParameterData (int32 index) override
    {
        return index >= 0 && index < used ? &queues[index] : nullptr;
    }

    /// The queue of `id`, added at the end when the list has none yet; none when the list is full.
    Vst::IParamValueQueue* PLUGIN_API addParameterData (const Vst::ParamID& id, int32& index) override
    {
        for (index = 0; index < used; ++index)
            if (queues[index].getParameterId() == id)
                return &queues[index];
        if (used == maxQueues)
            return nullptr;
        queues[used].reset (id);
        index = used;
        return &queues[used++];
    }

private:
    static constexpr int32 maxQueues = 256;
    ValueQueue queues[maxQueues];
    int32 used = 0;
};

struct Releaser
{
    void operator() (FUnknown* object) const { object->release(); }
};

template <typename Interface>
using Held = std::unique_ptr<Interface, Releaser>;

template <typename Interface>
Held<Interface> query (FUnknown* from, const TUID id)
{
    void* object = nullptr;
    if (from == nullptr || from->queryInterface (id, &object) != kResultOk)
        return nullptr;
    return Held<Interface> (static_cast<Interface*> (object));
}

template <typename Interface>
Held<Interface> create (IPluginFactory& factory, const TUID classId, const TUID id)
{
    void* object = nullptr;
    if (factory.createInstance (classId, id, &object) != kResultOk)
        return nullptr;
    return Held<Interface> (static_cast<Interface*> (object));
}

std::string textOf (const Vst::String128 text)
{
    std::string ascii;
    for (int i = 0; i < 128 && text[i] != 0; ++i)
        ascii += static_cast<char> (text[i]);
    return ascii;
}

class Vst3PlugIn : public RawPlugIn
{
public:
    ~Vst3PlugIn() override
    {
        if (processing)
            processor->setProcessing (false);
        if (active)
            component->setActive (false);
        if (componentPoint != nullptr && controllerPoint != nullptr)
        {
            componentPoint->disconnect (controllerPoint.get());
            controllerPoint->disconnect (componentPoint.get());
        }
        componentPoint.reset();
        controllerPoint.reset();
        processor.reset();
        if (controller != nullptr)
            controller->terminate();
        controller.reset();
        if (component != nullptr)
            component->terminate();
        component.reset();
        factory.reset();
        // The library stays loaded, as hosts leave it: its message thread may still be winding down.
        if (auto* exit = entered ? reinterpret_cast<bool (*)()> (dlsym (library, "ModuleExit")) : nullptr)
            exit();
    }

    bool open (const std::string& path, std::string& error)
    {
        library = dlopen (path.c_str(), RTLD_NOW | RTLD_LOCAL);
        if (library == nullptr)
            return fail (error, dlerror());
        auto* entry = reinterpret_cast<bool (*) (void*)> (dlsym (library, "ModuleEntry"));
        if (entry == nullptr || !(entered = entry (library)))
            return fail (error, "ModuleEntry fails");
        auto* getFactory = reinterpret_cast<IPluginFactory* (*)()> (dlsym (library, "GetPluginFactory"));
        if (getFactory == nullptr || (factory = Held<IPluginFactory> (getFactory())) == nullptr)
            return fail (error, "no factory");

        for (int32 i = 0; i < factory->countClasses() && component == nullptr; ++i)
        {
            PClassInfo info {};
            if (factory->getClassInfo (i, &info) == kResultOk && std::strcmp (info.category, kVstAudioEffectClass) == 0)
                component = create<Vst::IComponent> (*factory, info.cid, Vst::IComponent_iid);
        }
        if (component == nullptr || component->initialize (&host) != kResultOk)
            return fail (error, "no audio component");
        processor = query<Vst::IAudioProcessor> (component.get(), Vst::IAudioProcessor_iid);
        TUID controllerId {};
        if (processor == nullptr || component->getControllerClassId (controllerId) != kResultOk)
            return fail (error, "no audio processor");
        controller = create<Vst::IEditController> (*factory, controllerId, Vst::IEditController_iid);
        if (controller == nullptr || controller->initialize (&host) != kResultOk)
            return fail (error, "no edit controller");

        componentPoint = query<Vst::IConnectionPoint> (component.get(), Vst::IConnectionPoint_iid);
        controllerPoint = query<Vst::IConnectionPoint> (controller.get(), Vst::IConnectionPoint_iid);
        if (componentPoint == nullptr || controllerPoint == nullptr ||
            componentPoint->connect (controllerPoint.get()) != kResultOk ||
            controllerPoint->connect (componentPoint.get()) != kResultOk)
            return fail (error, "the component and its controller do not connect");

        for (int32 i = 0; i < controller->getParameterCount(); ++i)
        {
            Vst::ParameterInfo info {};
            if (controller->getParameterInfo (i, info) == kResultOk)
                parameters.push_back ({ textOf (info.title), info.id });
        }
        return true;
    }

    bool start (double rate, int channels, int blockSize, std::string& error) override
    {
        const Vst::SpeakerArrangement wanted = channels == 1 ? Vst::SpeakerArr::kMono : Vst::SpeakerArr::kStereo;
        std::vector<Vst::SpeakerArrangement> buses[2];
        for (const Vst::BusDirection direction : { Vst::kInput, Vst::kOutput })
        {
            auto& arrangements = buses[direction];
            arrangements.resize (static_cast<std::size_t> (component->getBusCount (Vst::kAudio, direction)));
            if (arrangements.empty())
                return fail (error, "no audio bus");
            for (std::size_t i = 0; i < arrangements.size(); ++i)
                processor->getBusArrangement (direction, static_cast<int32> (i), arrangements[i]);
            arrangements[0] = wanted;
        }
        if (processor->setBusArrangements (buses[Vst::kInput].data(), static_cast<int32> (buses[Vst::kInput].size()),
                                           buses[Vst::kOutput].data(),
                                           static_cast<int32> (buses[Vst::kOutput].size())) != kResultTrue)
            return fail (error, "setBusArrangements refuses");
        component->activateBus (Vst::kAudio, Vst::kInput, 0, true);
        component->activateBus (Vst::kAudio, Vst::kOutput, 0, true);

        Vst::ProcessSetup setup { Vst::kRealtime, Vst::kSample32, blockSize, rate };
        if (processor->setupProcessing (setup) != kResultOk)
            return fail (error, "setupProcessing refuses");
        if (component->setActive (true) != kResultOk)
            return fail (error, "setActive refuses");
        active = true;
        processor->setProcessing (true);
        processing = true;

        context.state = Vst::ProcessContext::kPlaying | Vst::ProcessContext::kTempoValid;
        context.sampleRate = rate;
        context.tempo = 120.0;
        bus.numChannels = channels;
        data.processMode = Vst::kRealtime;
        data.symbolicSampleSize = Vst::kSample32;
        data.numInputs = 1;
        data.numOutputs = 1;
        data.inputs = &bus;
        data.outputs = &bus;
        data.inputParameterChanges = &changesIn;
        data.outputParameterChanges = &changesOut;
        data.processContext = &context;
        return true;
    }

    int findParameter (const std::string& name) override
    {
        for (std::size_t i = 0; i < parameters.size(); ++i)
            if (parameters[i].name == name)
                return static_cast<int> (i);
        return -1;
    }

    void queueChange (int index, double value) override
    {
        int32 at = 0;
        if (auto* queue = changesIn.addParameterData (parameters[static_cast<std::size_t> (index)].id, at))
            queue->addPoint (0, value, at);
    }

    CallCounts process (float* const* channels, int numSamples) override
    {
        bus.channelBuffers32 = const_cast<Vst::Sample32**> (channels);
        data.numSamples = numSamples;
        changesOut.clear();
        const CallCounts counts = countCalls ([this] { processor->process (data); });
        changesIn.clear();
        context.projectTimeSamples += numSamples;
        return counts;
    }

    CallCounts countValueText (int index) override
    {
        Vst::String128 text {};
        const Vst::ParamID id = parameters[static_cast<std::size_t> (index)].id;
        return countCalls ([&] { controller->getParamStringByValue (id, 0.5, text); });
    }

private:
    struct Parameter
    {
        std::string name;
        Vst::ParamID id;
    };

    void* library = nullptr;
    bool entered = false;
    CountingHost host;
    Held<IPluginFactory> factory;
    Held<Vst::IComponent> component;
    Held<Vst::IAudioProcessor> processor;
    Held<Vst::IEditController> controller;
    Held<Vst::IConnectionPoint> componentPoint, controllerPoint;
    std::vector<Parameter> parameters;
    bool active = false, processing = false;

    ChangeList changesIn, changesOut;
    Vst::ProcessContext context {};
    Vst::AudioBusBuffers bus {};
    Vst::ProcessData data;
};
} // namespace

std::unique_ptr<RawPlugIn> openVst3 (const std::string& path, std::string& error)
{
    return openAs<Vst3PlugIn> (path, error);
}
