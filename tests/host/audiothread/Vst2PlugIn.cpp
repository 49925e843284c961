// The VST2 side of the host. The format has no changes inside its process call: a host sets parameters from its
// audio thread just before it, so the count of a block spans both. The host answers the plug-in by the thread that
// asks: on its audio thread the process level is realtime, on its UI thread the user's, elsewhere unknown.
#include "HostCalls.h"
#include "RawPlugIn.h"

#include <pluginterfaces/vst2.x/aeffectx.h>

#include <dlfcn.h>

#include <algorithm>
#include <string>
#include <vector>

namespace
{
constexpr VstInt32 processLevelUnknown = 0, processLevelUser = 1, processLevelRealtime = 2;

/// The name of a host opcode, for the record of calls.
const char* nameOf (VstInt32 opcode)
{
    // The names are literals, so recording a call builds no string. `tellsTheLatency` compares
    // against "audioMasterIOChanged", so that spelling must stay the same in both places.
    switch (opcode)
    {
        case audioMasterAutomate: return "audioMasterAutomate";
        case audioMasterVersion: return "audioMasterVersion";
        case audioMasterCurrentId: return "audioMasterCurrentId";
        case audioMasterIdle: return "audioMasterIdle";
        case audioMasterWantMidi: return "audioMasterWantMidi";
        case audioMasterGetTime: return "audioMasterGetTime";
        case audioMasterProcessEvents: return "audioMasterProcessEvents";
        case audioMasterIOChanged: return "audioMasterIOChanged";
        case audioMasterSizeWindow: return "audioMasterSizeWindow";
        case audioMasterGetSampleRate: return "audioMasterGetSampleRate";
        case audioMasterGetBlockSize: return "audioMasterGetBlockSize";
        case audioMasterGetCurrentProcessLevel: return "audioMasterGetCurrentProcessLevel";
        case audioMasterGetAutomationState: return "audioMasterGetAutomationState";
        case audioMasterGetVendorString: return "audioMasterGetVendorString";
        case audioMasterGetProductString: return "audioMasterGetProductString";
        case audioMasterGetVendorVersion: return "audioMasterGetVendorVersion";
        case audioMasterVendorSpecific: return "audioMasterVendorSpecific";
        case audioMasterCanDo: return "audioMasterCanDo";
        case audioMasterUpdateDisplay: return "audioMasterUpdateDisplay";
        case audioMasterBeginEdit: return "audioMasterBeginEdit";
        case audioMasterEndEdit: return "audioMasterEndEdit";
        // Opcodes without a name share this text; the number recorded beside it still tells them
        // apart.
        default: return "audioMaster (another opcode)";
    }
}

VstInt32 processLevel()
{
    switch (thisHostThread())
    {
        case HostThread::Audio: return processLevelRealtime;
        case HostThread::Ui: return processLevelUser;
        case HostThread::None: break;
    }
    return processLevelUnknown;
}

/// Answers from any thread without the heap: it is called on the audio thread inside the counted calls.
VstIntPtr VSTCALLBACK answerPlugIn (AEffect* effect, VstInt32 opcode, VstInt32, VstIntPtr, void*, float)
{
    // Recorded before any answer is chosen, so calls that are answered with 0 are in the record
    // too.
    hostcalls::record (nameOf (opcode), opcode);
    switch (opcode)
    {
        case audioMasterVersion: return kVstVersion;
        case audioMasterGetCurrentProcessLevel: return processLevel();
        // Accepts the change and does nothing more, because `latency` reads the effect's field
        // afresh each time.
        case audioMasterIOChanged: return 1;
        // The host's clock, which it keeps in the effect's field for the host.
        case audioMasterGetTime: return effect != nullptr ? reinterpret_cast<VstIntPtr> (effect->user) : 0;
        // Questions about the sample rate, the block size and what the host can do end here with
        // 0; the plug-in is given rate and block size by `start`.
        default: return 0;
    }
}

class Vst2PlugIn : public RawPlugIn
{
public:
    // Closes a plug-in that its owner did not close; after an explicit `close` the effect is null
    // and this does nothing.
    ~Vst2PlugIn() override { close(); }

    bool open (const std::string& path, std::string& error)
    {
        // RTLD_NOW makes an unresolved symbol fail here, with a reason, instead of at a first call
        // later on. RTLD_LOCAL keeps the library's symbols from resolving those of libraries
        // loaded after it.
        void* library = dlopen (path.c_str(), RTLD_NOW | RTLD_LOCAL);
        if (library == nullptr)
            return fail (error, dlerror());
        auto* main = reinterpret_cast<AEffect* (*)(audioMasterCallback)> (dlsym (library, "VSTPluginMain"));
        // The plug-in may call `answerPlugIn` from inside its entry point, before `effect` is
        // assigned, so the callback can't count on an effect being there.
        if (main == nullptr || (effect = main (answerPlugIn)) == nullptr || effect->magic != kEffectMagic)
            return fail (error, "no effect");
        // Set before effOpen, so that a plug-in asking for the time while it opens gets the clock.
        // The pointer leads into this object, which must stay where it is while the effect lives.
        effect->user = &time;
        dispatch (effOpen, 0, 0);
        // The names are read once, here; `findParameter` searches this copy for an exact match and
        // gives the first index where names repeat.
        for (VstInt32 i = 0; i < effect->numParams; ++i)
        {
            char name[256] {};
            dispatch (effGetParamName, i, 0, name);
            names.emplace_back (name);
        }
        return true;
    }

    bool start (double rate, int channels, int blockSize, std::string& error) override
    {
        // Rate, block size and arrangement are all given before effMainsChanged resumes the
        // effect.
        dispatch (effSetSampleRate, 0, 0, nullptr, static_cast<float> (rate));
        dispatch (effSetBlockSize, 0, blockSize);
        VstSpeakerArrangement in {}, out {};
        for (auto* arrangement : { &in, &out })
        {
            arrangement->type = channels == 1 ? kSpeakerArrMono : kSpeakerArrStereo;
            arrangement->numChannels = channels;
        }
        // The input arrangement travels as an integer in the value argument, the output one as the
        // pointer; only an answer of 1 counts as accepted.
        if (dispatch (effSetSpeakerArrangement, 0, reinterpret_cast<VstIntPtr> (&in), &out) != 1)
            return fail (error, "effSetSpeakerArrangement refuses");
        // A host passes as many channels as the effect declares, whatever the arrangement uses of them.
        if (effect->numInputs < channels || effect->numOutputs < channels)
            return fail (error, "the effect declares too few channels for the arrangement");
        // `spare` gets its size first, because the next line takes its address. With four inputs,
        // two outputs and a stereo arrangement, `buffers` has four entries; `process` replaces the
        // first two and the others keep pointing at `spare`.
        spare.assign (static_cast<std::size_t> (blockSize), 0.0f);
        buffers.assign (static_cast<std::size_t> (std::max (effect->numInputs, effect->numOutputs)), spare.data());
        numChannels = channels;
        dispatch (effMainsChanged, 0, 1);
        // Remembered so that `close` stops and suspends only an effect that was resumed.
        resumed = true;
        dispatch (effStartProcess, 0, 0);
        time.sampleRate = rate;
        time.tempo = 120.0;
        setPlaying (true);
        return true;
    }

    int findParameter (const std::string& name) override
    {
        for (std::size_t i = 0; i < names.size(); ++i)
            if (names[i] == name)
                return static_cast<int> (i);
        return -1;
    }

    void queueChange (int index, double value) override
    {
        // The queue is a fixed array, so queueing on the audio thread allocates nothing. Changes
        // beyond 256 before one block are dropped.
        if (numQueued < maxQueued)
            queued[numQueued++] = { index, static_cast<float> (value) };
    }

    CallCounts process (float* const* channels, int numSamples) override
    {
        // Only the arrangement's channels are replaced, outside the counted calls. `numSamples`
        // must not exceed the block size given to `start`, which is also the length of `spare`.
        std::copy (channels, channels + numChannels, buffers.begin());
        const CallCounts counts = countCalls (
            [&]
            {
                // Changes go in the order they were queued, so the last of several to one
                // parameter holds for the block.
                for (int i = 0; i < numQueued; ++i)
                    effect->setParameter (effect, queued[i].index, queued[i].value);
                effect->processReplacing (effect, buffers.data(), buffers.data(), numSamples);
            });
        numQueued = 0;
        time.samplePos += numSamples;
        return counts;
    }

    CallCounts countValueText (int index) override
    {
        char text[256] {};
        return countCalls ([&] { dispatch (effGetParamDisplay, index, 0, text); });
    }

    // The flags are written whole, with the tempo marked valid either way; stopping the transport
    // clears only the playing flag.
    void setPlaying (bool playing) override { time.flags = kVstTempoValid | (playing ? kVstTransportPlaying : 0); }

    void setValue (int index, double value) override
    {
        effect->setParameter (effect, index, static_cast<float> (value));
    }

    double valueOf (int index) override { return effect->getParameter (effect, index); }

    std::string shownText (int index) override
    {
        char text[256] {};
        dispatch (effGetParamDisplay, index, 0, text);
        return text;
    }

    // Read straight from the effect's structure, so a new delay shows here whether or not the
    // plug-in has told the host of it.
    int latency() override { return effect->initialDelay; }

    std::vector<char> saveState() override
    {
        void* chunk = nullptr;
        // Index 0 asks for the whole bank, as `restoreState` does when it hands the chunk back.
        // The memory remains the plug-in's, so the bytes are copied out before any further call.
        const auto size = dispatch (effGetChunk, 0, 0, &chunk);
        if (chunk == nullptr || size <= 0)
            return {};
        const auto* bytes = static_cast<const char*> (chunk);
        return { bytes, bytes + size };
    }

    void restoreState (const std::vector<char>& state) override
    {
        // The dispatcher takes a pointer to non-const data, so the plug-in gets a copy and the
        // caller's state can be restored again.
        std::vector<char> chunk = state;
        dispatch (effSetChunk, 0, static_cast<VstIntPtr> (chunk.size()), chunk.data());
    }

    bool setUpRate (double rate, std::string&) override
    {
        dispatch (effSetSampleRate, 0, 0, nullptr, static_cast<float> (rate));
        // Keeps the clock in step, so that a plug-in asking for the time reads the new rate as
        // well.
        time.sampleRate = rate;
        return true;
    }

    bool activate (std::string&) override { return true; }

    void close() override
    {
        if (effect == nullptr)
            return;
        // Undoes the end of `start` in reverse: processing stops first, then the effect is
        // suspended.
        if (resumed)
        {
            dispatch (effStopProcess, 0, 0);
            dispatch (effMainsChanged, 0, 0);
        }
        // Raised after the suspend and before effClose, so calls made while stopping are not taken
        // for calls during the close.
        hostcalls::closing (true);
        dispatch (effClose, 0, 0);
        // effClose ends the effect's life, so the pointer is dropped; a second `close` then
        // returns at once, while the other methods need a live effect.
        effect = nullptr;
    }

private:
    VstIntPtr dispatch (VstInt32 opcode, VstInt32 index, VstIntPtr value, void* ptr = nullptr, float opt = 0.0f)
    {
        return effect->dispatcher (effect, opcode, index, value, ptr, opt);
    }

    struct Change
    {
        int index;
        float value;
    };

    // Made by the library's entry point and freed by the plug-in itself on effClose, never deleted
    // here.
    AEffect* effect = nullptr;
    bool resumed = false;
    int numChannels = 0;
    std::vector<float> spare;    // the declared channels that the arrangement leaves unused
    std::vector<float*> buffers; // in place: the same for input and output
    std::vector<std::string> names;
    VstTimeInfo time {};
    static constexpr int maxQueued = 256;
    Change queued[maxQueued] {};
    int numQueued = 0;
};
} // namespace

std::unique_ptr<RawPlugIn> openVst2 (const std::string& path, std::string& error)
{
    return openAs<Vst2PlugIn> (path, error);
}
