// The VST3 side of the host: the factory, the component and its controller connected to each other, the
// parameter changes of each block in lists of its own, sized once, and a component handler that offers the
// host's loop as the format's Linux run loop. The host's objects answer for themselves only, are not counted and
// outlive every plug-in.
#include "HostCalls.h"
#include "RawPlugIn.h"
#include "Vst3Host.h"

#include <pluginterfaces/base/ibstream.h>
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

#include <algorithm>
#include <cstring>
#include <vector>

using namespace Steinberg;
using vst3host::answer;
using vst3host::sameId;

namespace
{
// Passed to initialize of both the component and its controller, so one object hears either side
// ask for the host. It has no state, so it can serve several plug-ins at once.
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
        hostcalls::record ("IHostApplication::getName", 0);
        const char text[] = "Counting host";
        // The bound is sizeof text, 14 with the closing zero, so the name arrives terminated. Each
        // char is widened on its own, which is enough for ASCII.
        for (std::size_t i = 0; i < sizeof text; ++i)
            name[i] = static_cast<Vst::TChar> (text[i]);
        return kResultOk;
    }

    // Refuses every class, so a plug-in gets no message or attribute list from this host. The
    // pointer is cleared so that a caller that skips the result does not go on with an old value.
    tresult PLUGIN_API createInstance (TUID, TUID, void** object) override
    {
        hostcalls::record ("IHostApplication::createInstance", 0);
        *object = nullptr;
        return kNotImplemented;
    }
};

/// Writes down what the controller tells the host; the host's loop is found through it, as some hosts offer it.
class ComponentHandler : public Vst::IComponentHandler, public Vst::IComponentHandler2
{
public:
    // Both bases derive from FUnknown and lie at different addresses within the object, so each
    // interface needs its own cast and FUnknown is settled on the first base. That is why the
    // one-interface `answer` does not serve here.
    tresult PLUGIN_API queryInterface (const TUID asked, void** object) override
    {
        if (sameId (asked, Vst::IComponentHandler_iid) || sameId (asked, FUnknown_iid))
            *object = static_cast<Vst::IComponentHandler*> (this);
        else if (sameId (asked, Vst::IComponentHandler2_iid))
            *object = static_cast<Vst::IComponentHandler2*> (this);
        else if (sameId (asked, Linux::IRunLoop_iid))
            *object = &vst3host::runLoop();
        else
        {
            *object = nullptr;
            return kNoInterface;
        }
        return kResultOk;
    }
    HOST_OWNED_REFERENCES

    tresult PLUGIN_API beginEdit (Vst::ParamID id) override { return told ("IComponentHandler::beginEdit", id); }
    tresult PLUGIN_API performEdit (Vst::ParamID id, Vst::ParamValue) override
    {
        return told ("IComponentHandler::performEdit", id);
    }
    tresult PLUGIN_API endEdit (Vst::ParamID id) override { return told ("IComponentHandler::endEdit", id); }
    tresult PLUGIN_API restartComponent (int32 flags) override
    {
        return told ("IComponentHandler::restartComponent", flags);
    }
    tresult PLUGIN_API setDirty (TBool state) override { return told ("IComponentHandler2::setDirty", state); }
    tresult PLUGIN_API requestOpenEditor (FIDString) override
    {
        return told ("IComponentHandler2::requestOpenEditor", 0);
    }
    tresult PLUGIN_API startGroupEdit() override { return told ("IComponentHandler2::startGroupEdit", 0); }
    tresult PLUGIN_API finishGroupEdit() override { return told ("IComponentHandler2::finishGroupEdit", 0); }

private:
    // Each notification ends here: it is recorded with its parameter id, flags, state or 0,
    // answered with success and not acted on. performEdit drops the value, so an edit made in the
    // controller is noted but does not reach the processor from here.
    static tresult told (const char* what, long code)
    {
        hostcalls::record (what, code);
        return kResultOk;
    }
};

CountingHost theHost;
ComponentHandler theHandler;

/// A state in memory, as a host keeps it between a save and a restore.
class MemoryStream : public IBStream
{
public:
    explicit MemoryStream (std::vector<char> bytes = {}) : bytes (std::move (bytes)) {}

    tresult PLUGIN_API queryInterface (const TUID asked, void** object) override
    {
        return answer (this, asked, IBStream_iid, object);
    }
    // The stream is a local of saveState or restoreState, and release never deletes it. A
    // reference to it is good only until that call returns.
    HOST_OWNED_REFERENCES

    tresult PLUGIN_API read (void* buffer, int32 numBytes, int32* numBytesRead) override
    {
        // Gives what is left when less remains than was asked: with 10 bytes and position 8, a
        // request for 4 yields 2. At or past the end, or for a negative request, it yields 0 and
        // still succeeds, so the reader has to look at numBytesRead.
        const auto count = static_cast<std::size_t> (std::clamp<int64> (size() - position, 0, std::max (numBytes, 0)));
        if (count > 0)
            std::memcpy (buffer, bytes.data() + position, count);
        position += static_cast<int64> (count);
        if (numBytesRead != nullptr)
            *numBytesRead = static_cast<int32> (count);
        return kResultTrue;
    }

    tresult PLUGIN_API write (void* buffer, int32 numBytes, int32* numBytesWritten) override
    {
        if (numBytes < 0)
            return kInvalidArgument;
        // Writes over what lies at the position and grows the vector only when the end passes its
        // size: 4 bytes at position 8 of 10 make it 12, while 4 bytes at position 0 leave it at
        // 10. A gap left by seeking past the end is filled with zeros by resize.
        const auto end = static_cast<std::size_t> (position) + static_cast<std::size_t> (numBytes);
        bytes.resize (std::max (bytes.size(), end));
        std::memcpy (bytes.data() + position, buffer, static_cast<std::size_t> (numBytes));
        position = static_cast<int64> (end);
        if (numBytesWritten != nullptr)
            *numBytesWritten = numBytes;
        return kResultTrue;
    }

    tresult PLUGIN_API seek (int64 pos, int32 mode, int64* result) override
    {
        // Any mode other than current or end counts from the start. With 10 bytes, -4 from the end
        // gives 6. A target before the start is refused and the position stays; one past the end
        // is allowed.
        const int64 from = mode == kIBSeekCur ? position : mode == kIBSeekEnd ? size() : 0;
        if (from + pos < 0)
            return kResultFalse;
        position = from + pos;
        if (result != nullptr)
            *result = position;
        return kResultTrue;
    }

    tresult PLUGIN_API tell (int64* pos) override
    {
        if (pos == nullptr)
            return kInvalidArgument;
        *pos = position;
        return kResultTrue;
    }

    const std::vector<char>& written() const { return bytes; }

private:
    int64 size() const { return static_cast<int64> (bytes.size()); }

    std::vector<char> bytes;
    int64 position = 0;
};

// The changes of one parameter within a block, in fixed arrays so that adding a point allocates
// nothing. Points keep the order in which they were added and are not sorted by offset.
class ValueQueue : public Vst::IParamValueQueue
{
public:
    // Old points stay in the arrays but are out of reach, because getPoint checks the index
    // against count.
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

    // The first point gets index 0 and the eighth 7; a ninth is refused and leaves `index`
    // untouched.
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

// Holds its queues in place, so adding a parameter allocates nothing and a returned queue pointer
// does not move when others are added. The first `used` queues are the valid ones; clear only sets
// that number back, and a queue is emptied when it is next taken.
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
        // The out parameter is the loop variable, so a hit leaves it at the queue found. With ids
        // 7 and 9 in the list, asking for 9 returns queue 1, and asking for 12 takes queue 2 and
        // raises `used` to 3.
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

// Gives back one reference instead of deleting, since a plug-in's object decides itself when it
// goes. unique_ptr does not call this for a null pointer.
struct Releaser
{
    void operator() (FUnknown* object) const { object->release(); }
};

template <typename Interface>
using Held = std::unique_ptr<Interface, Releaser>;

// queryInterface has already counted the reference it hands out, so the result takes it over
// without an addRef. A null `from` or a refused interface gives an empty holder.
template <typename Interface>
Held<Interface> query (FUnknown* from, const TUID id)
{
    void* object = nullptr;
    if (from == nullptr || from->queryInterface (id, &object) != kResultOk)
        return nullptr;
    return Held<Interface> (static_cast<Interface*> (object));
}

// Like query, takes over the reference that createInstance hands out; a refusal gives an empty
// holder.
template <typename Interface>
Held<Interface> create (IPluginFactory& factory, const TUID classId, const TUID id)
{
    void* object = nullptr;
    if (factory.createInstance (classId, id, &object) != kResultOk)
        return nullptr;
    return Held<Interface> (static_cast<Interface*> (object));
}

// Stops at the closing zero or after 128 characters, whichever comes first. Each character is cut
// to one char, so only ASCII comes through unchanged.
std::string textOf (const Vst::String128 text)
{
    std::string ascii;
    for (int i = 0; i < 128 && text[i] != 0; ++i)
        ascii += static_cast<char> (text[i]);
    return ascii;
}

// One plug-in with its component and controller. After open, start sets the buses, the rate and
// the block data; then each block is queueChange as often as needed, followed by process. A new
// rate takes setUpRate and then activate.
class Vst3PlugIn : public RawPlugIn
{
public:
    explicit Vst3PlugIn (HandlerGiven given) : handlerGiven (given) {}
    // Also undoes an open that failed halfway, since close checks each part before it lets go of
    // it.
    ~Vst3PlugIn() override { close(); }

    bool open (const std::string& path, std::string& error)
    {
        library = dlopen (path.c_str(), RTLD_NOW | RTLD_LOCAL);
        if (library == nullptr)
            return fail (error, dlerror());
        auto* entry = reinterpret_cast<bool (*) (void*)> (dlsym (library, "ModuleEntry"));
        // The result is kept in `entered`, which tells close whether there is anything to undo.
        // Until ModuleEntry has succeeded, close does nothing.
        if (entry == nullptr || !(entered = entry (library)))
            return fail (error, "ModuleEntry fails");
        auto* getFactory = reinterpret_cast<IPluginFactory* (*)()> (dlsym (library, "GetPluginFactory"));
        if (getFactory == nullptr || (factory = Held<IPluginFactory> (getFactory())) == nullptr)
            return fail (error, "no factory");

        // Takes the first audio effect class that can be created; a class of another category, or
        // one whose creation fails, is passed over.
        for (int32 i = 0; i < factory->countClasses() && component == nullptr; ++i)
        {
            PClassInfo info {};
            if (factory->getClassInfo (i, &info) == kResultOk && std::strcmp (info.category, kVstAudioEffectClass) == 0)
                component = create<Vst::IComponent> (*factory, info.cid, Vst::IComponent_iid);
        }
        if (component == nullptr || component->initialize (&theHost) != kResultOk)
            return fail (error, "no audio component");
        processor = query<Vst::IAudioProcessor> (component.get(), Vst::IAudioProcessor_iid);
        // The component names its controller's class and the same factory creates it. A component
        // that names none is refused here.
        TUID controllerId {};
        if (processor == nullptr || component->getControllerClassId (controllerId) != kResultOk)
            return fail (error, "no audio processor");
        controller = create<Vst::IEditController> (*factory, controllerId, Vst::IEditController_iid);
        if (controller == nullptr || controller->initialize (&theHost) != kResultOk)
            return fail (error, "no edit controller");

        // Connecting may make the two sides exchange messages at once, so whether the controller
        // already has its handler, and with it the run loop, can change what it does. The caller
        // picks the order.
        if (handlerGiven == HandlerGiven::BeforeConnecting)
            controller->setComponentHandler (&theHandler);
        componentPoint = query<Vst::IConnectionPoint> (component.get(), Vst::IConnectionPoint_iid);
        controllerPoint = query<Vst::IConnectionPoint> (controller.get(), Vst::IConnectionPoint_iid);
        if (componentPoint == nullptr || controllerPoint == nullptr ||
            componentPoint->connect (controllerPoint.get()) != kResultOk ||
            controllerPoint->connect (componentPoint.get()) != kResultOk)
            return fail (error, "the component and its controller do not connect");
        if (handlerGiven == HandlerGiven::AfterConnecting)
            controller->setComponentHandler (&theHandler);

        // A parameter whose info is refused is left out, so a position in `parameters` can differ
        // from the controller's own index. The methods below take the position in `parameters`.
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
        // One channel asks for mono and any other number for stereo.
        const Vst::SpeakerArrangement wanted = channels == 1 ? Vst::SpeakerArr::kMono : Vst::SpeakerArr::kStereo;
        std::vector<Vst::SpeakerArrangement> buses[2];
        for (const Vst::BusDirection direction : { Vst::kInput, Vst::kOutput })
        {
            auto& arrangements = buses[direction];
            arrangements.resize (static_cast<std::size_t> (component->getBusCount (Vst::kAudio, direction)));
            if (arrangements.empty())
                return fail (error, "no audio bus");
            // The format wants arrangements for all buses at once. Each bus is first asked for its
            // present one, and only the main bus, number 0, is then changed; a side chain keeps
            // its own.
            for (std::size_t i = 0; i < arrangements.size(); ++i)
                processor->getBusArrangement (direction, static_cast<int32> (i), arrangements[i]);
            arrangements[0] = wanted;
        }
        if (processor->setBusArrangements (buses[Vst::kInput].data(), static_cast<int32> (buses[Vst::kInput].size()),
                                           buses[Vst::kOutput].data(),
                                           static_cast<int32> (buses[Vst::kOutput].size())) != kResultTrue)
            return fail (error, "setBusArrangements refuses");
        // Only the main buses are activated, matching the single input and output that `data`
        // describes.
        component->activateBus (Vst::kAudio, Vst::kInput, 0, true);
        component->activateBus (Vst::kAudio, Vst::kOutput, 0, true);

        // Has to come before setUpRate, which passes it on as the largest block.
        maxBlock = blockSize;
        if (!setUpRate (rate, error) || !activate (error))
            return false;
        context.tempo = 120.0;
        setPlaying (true);
        bus.numChannels = channels;
        data.processMode = Vst::kRealtime;
        data.symbolicSampleSize = Vst::kSample32;
        data.numInputs = 1;
        data.numOutputs = 1;
        // Input and output share one bus, and so the same channel buffers: the plug-in processes
        // in place.
        data.inputs = &bus;
        data.outputs = &bus;
        data.inputParameterChanges = &changesIn;
        data.outputParameterChanges = &changesOut;
        data.processContext = &context;
        return true;
    }

    // Gives the first parameter of that name, or -1. The -1 must not be passed on to the other
    // methods, as idOf does not check its index.
    int findParameter (const std::string& name) override
    {
        for (std::size_t i = 0; i < parameters.size(); ++i)
            if (parameters[i].name == name)
                return static_cast<int> (i);
        return -1;
    }

    // The change waits for the next process call and applies from that block's first sample.
    // Several changes of one parameter share a queue; beyond 8 of them, or beyond 256 parameters,
    // a change is dropped silently.
    void queueChange (int index, double value) override
    {
        int32 at = 0;
        if (auto* queue = changesIn.addParameterData (idOf (index), at))
            queue->addPoint (0, value, at);
    }

    // Only the plug-in's own process call runs inside countCalls. The output list is emptied
    // before it, so it holds this block's changes alone, and the input list after it, so each
    // change is sent once.
    CallCounts process (float* const* channels, int numSamples) override
    {
        bus.channelBuffers32 = const_cast<Vst::Sample32**> (channels);
        data.numSamples = numSamples;
        changesOut.clear();
        const CallCounts counts = countCalls ([this] { processor->process (data); });
        changesIn.clear();
        // Moved on after the block, so the plug-in sees the position of the block's first sample:
        // 0, then 512 after a block of 512.
        context.projectTimeSamples += numSamples;
        return counts;
    }

    // The text buffer is made outside the counted call, which covers just the conversion of the
    // value 0.5.
    CallCounts countValueText (int index) override
    {
        Vst::String128 text {};
        return countCalls ([&] { controller->getParamStringByValue (idOf (index), 0.5, text); });
    }

    void setPlaying (bool playing) override
    {
        // The whole state is written anew, so the tempo flag has to be given each time, or the
        // plug-in would take the tempo as unset.
        context.state = Vst::ProcessContext::kTempoValid | (playing ? Vst::ProcessContext::kPlaying : 0);
    }

    // Reaches the controller only; the processor learns of a value through queueChange.
    void setValue (int index, double value) override { controller->setParamNormalized (idOf (index), value); }

    double valueOf (int index) override { return controller->getParamNormalized (idOf (index)); }

    std::string shownText (int index) override
    {
        Vst::String128 text {};
        const Vst::ParamID id = idOf (index);
        controller->getParamStringByValue (id, controller->getParamNormalized (id), text);
        return textOf (text);
    }

    int latency() override { return static_cast<int> (processor->getLatencySamples()); }

    // Holds the component's state only. The bytes are copied out, as the stream ends with this
    // call.
    std::vector<char> saveState() override
    {
        MemoryStream stream;
        component->getState (&stream);
        return stream.written();
    }

    void restoreState (const std::vector<char>& state) override
    {
        MemoryStream stream (state);
        component->setState (&stream);
        // The component's reading has moved the position, so without going back to the start the
        // controller would find nothing left to read.
        stream.seek (0, IBStream::kIBSeekSet, nullptr);
        controller->setComponentState (&stream);
    }

    // The format allows setupProcessing only while the component is inactive, so processing stops
    // first and then the component. The plug-in is left inactive: activate has to follow before
    // the next block. If the setup is refused, context keeps the former rate.
    bool setUpRate (double rate, std::string& error) override
    {
        if (processing)
            processor->setProcessing (false);
        processing = false;
        if (active)
            component->setActive (false);
        active = false;
        Vst::ProcessSetup setup { Vst::kRealtime, Vst::kSample32, maxBlock, rate };
        if (processor->setupProcessing (setup) != kResultOk)
            return fail (error, "setupProcessing refuses");
        context.sampleRate = rate;
        return true;
    }

    // Active first, processing second, the reverse of the way down in setUpRate and close. Each
    // flag is set once its call is made, so a refused setActive leaves nothing to undo.
    bool activate (std::string& error) override
    {
        if (component->setActive (true) != kResultOk)
            return fail (error, "setActive refuses");
        active = true;
        processor->setProcessing (true);
        processing = true;
        return true;
    }

    // Takes everything down in the reverse order of open and start. A second call returns at once,
    // as `entered` is false by then.
    void close() override
    {
        if (!entered)
            return;
        if (processing)
            processor->setProcessing (false);
        if (active)
            component->setActive (false);
        processing = active = false;
        hostcalls::closing (true);
        // Each side holds a pointer to the other, so they are parted while both still exist.
        if (componentPoint != nullptr && controllerPoint != nullptr)
        {
            componentPoint->disconnect (controllerPoint.get());
            controllerPoint->disconnect (componentPoint.get());
        }
        // These are further references to the component and the controller, so they go before the
        // objects they belong to are terminated.
        componentPoint.reset();
        controllerPoint.reset();
        processor.reset();
        // terminate comes before the last reference is released, because the object may be gone
        // after that.
        if (controller != nullptr)
            controller->terminate();
        controller.reset();
        if (component != nullptr)
            component->terminate();
        component.reset();
        // The last reference into the module; ModuleExit may run only once none is held.
        factory.reset();
        // The library stays loaded, as hosts leave it: its message thread may still be winding down.
        if (auto* exit = entered ? reinterpret_cast<bool (*)()> (dlsym (library, "ModuleExit")) : nullptr)
            exit();
        entered = false;
    }

private:
    struct Parameter
    {
        std::string name;
        Vst::ParamID id;
    };

    // `index` must come from findParameter and not be negative; it is not checked.
    Vst::ParamID idOf (int index) const { return parameters[static_cast<std::size_t> (index)].id; }

    const HandlerGiven handlerGiven;
    // Not owned by a holder: close still needs it to look up ModuleExit.
    void* library = nullptr;
    bool entered = false;
    Held<IPluginFactory> factory;
    Held<Vst::IComponent> component;
    Held<Vst::IAudioProcessor> processor;
    Held<Vst::IEditController> controller;
    Held<Vst::IConnectionPoint> componentPoint, controllerPoint;
    std::vector<Parameter> parameters;
    // What the plug-in was last told, so that setUpRate and close undo only what was done.
    bool active = false, processing = false;
    // Replaced by start; later calls of setUpRate use it again.
    int32 maxBlock = 512;

    // Members rather than locals of process, so a block needs no memory for its lists.
    ChangeList changesIn, changesOut;
    Vst::ProcessContext context {};
    Vst::AudioBusBuffers bus {};
    // Points at `bus`, `context` and the two lists above once start has run, so process only fills
    // in the buffers and the length.
    Vst::ProcessData data;
};
} // namespace

std::unique_ptr<RawPlugIn> openVst3 (const std::string& path, std::string& error, HandlerGiven given)
{
    return openAs<Vst3PlugIn> (path, error, given);
}
