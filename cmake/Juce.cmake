# JUCE, compiled once for each toolchain. Only the format wrappers differ by product (Product.cmake).

find_path(JUCE_MODULES_DIR juce_core/juce_core.h PATHS /usr/share/juce/modules NO_CMAKE_FIND_ROOT_PATH REQUIRED)

# Where the installed modules do not suit a build, it takes a copy of them inside its build folder, with those
# lines replaced. juce_patch(HEADER FROM TO): the copy has TO where the module's HEADER has FROM (its line ends
# read as "\n").
set(_juce_patches "")
set(_juce_patch_count 0)
function(juce_patch header from to)
    set(_juce_patch_${_juce_patch_count}_header "${header}" PARENT_SCOPE)
    set(_juce_patch_${_juce_patch_count}_from "${from}" PARENT_SCOPE)
    set(_juce_patch_${_juce_patch_count}_to "${to}" PARENT_SCOPE)
    math(EXPR next "${_juce_patch_count} + 1")
    set(_juce_patch_count ${next} PARENT_SCOPE)
    string(SHA256 patch "${header}\n${from}\n${to}")
    set(_juce_patches "${_juce_patches}${patch}\n" PARENT_SCOPE)
endfunction()

# The VST3 wrapper copied each input bus's channel mapping, and the vector inside it, in every process call: the
# audio thread allocated and freed once a block. A reference to the mapping does the same without the heap.
juce_patch(juce_audio_processors/format_types/juce_VST3Common.h
    "const auto mapping = map[busIndex]" "const auto& mapping = map[busIndex]")

# The plug-in calls its host only on a thread on which the host calls the plug-in. The wrappers tell the host of
# a change on the thread that made it, instead of posting it to JUCE's message thread, which on Linux is a thread
# of JUCE's own; the plug-in tells only on the host's threads. The latency that a host reads is stored on any
# thread, the audio thread among them, without telling; and the wrappers mark the threads on which the host runs
# audio, so that the plug-in knows where it must not call the host.
juce_patch(juce_audio_processors/processors/juce_AudioProcessor.h
    "    void setLatencySamples (int newLatency);\n"
    "    void setLatencySamples (int newLatency);

    /** Stores the latency that getLatencySamples() answers from now on, without telling the host. Any thread. */
    void storeLatencySamples (int newLatency) noexcept      { latencySamples.store (newLatency); }

    /** While it lives, the calling thread counts as one on which the host runs audio (when `on` holds). */
    struct ScopedAudioThreadMark
    {
        explicit ScopedAudioThreadMark (bool on = true) noexcept : active (on)  { if (active) ++depth(); }
        ~ScopedAudioThreadMark() noexcept                                        { if (active) --depth(); }
        ScopedAudioThreadMark (const ScopedAudioThreadMark&) = delete;
        ScopedAudioThreadMark& operator= (const ScopedAudioThreadMark&) = delete;

        static int& depth() noexcept   { static thread_local int marks = 0; return marks; }

        const bool active;
    };

    /** True on a thread inside a ScopedAudioThreadMark. */
    static bool isOnAudioThread() noexcept      { return ScopedAudioThreadMark::depth() > 0; }
")
juce_patch(juce_audio_processors/processors/juce_AudioProcessor.h
    "    int blockSize = 0, latencySamples = 0;"
    "    int blockSize = 0;\n    std::atomic<int> latencySamples { 0 };")

# VST3: a restart is asked for on the calling thread. While the host sets up processing it asks for none: it reads
# the latency once the set-up returns, and the processor is now prepared there, for the new rate.
juce_patch(juce_audio_plugin_client/VST3/juce_VST3_Wrapper.cpp
    "        if (inSetupProcessing)\n            flags &= Vst::kLatencyChanged;\n\n        componentRestarter.restart (flags);"
    "        if (! inSetupProcessing)\n            restartTellingParamValuesIfPending (flags);")
juce_patch(juce_audio_plugin_client/VST3/juce_VST3_Wrapper.cpp
    "        preparePlugin (processSetup.sampleRate, processSetup.maxSamplesPerBlock, CallPrepareToPlay::no);"
    "        preparePlugin (processSetup.sampleRate, processSetup.maxSamplesPerBlock, CallPrepareToPlay::yes);")
# The controller asked the host for a restart from inside the host's own call that hands it the state: a host that
# holds its own lock meanwhile (Ardour 7 loading its preset) waits for itself for ever. The new values are told
# with the processor's next telling, which a restore leaves for after the host's call, or as the host activates the
# plug-in next; the controller takes the processor's values again first, since the host reads them from it.
juce_patch(juce_audio_plugin_client/VST3/juce_VST3_Wrapper.cpp
    "        if (auto* handler = getComponentHandler())\n            handler->restartComponent (Vst::kParamValuesChanged);\n\n        return Vst::EditController::setComponentState (stream);"
    "        paramValuesToTell = true;\n\n        return Vst::EditController::setComponentState (stream);")
juce_patch(juce_audio_plugin_client/VST3/juce_VST3_Wrapper.cpp
    "    tresult PLUGIN_API setComponentState (IBStream* stream) override\n"
    "    void restartTellingParamValuesIfPending (int32 flags)
    {
        if (paramValuesToTell.exchange (false))
        {
            refreshParamValues();
            flags |= Vst::kParamValuesChanged;
        }

        if (flags != 0)
            restartComponentOnMessageThread (flags);
    }

    void refreshParamValues()
    {
        if (auto* pluginInstance = getPluginInstance())
            for (auto vstParamId : audioProcessor->getParamIDs())
                setParamNormalized (vstParamId, vstParamId == audioProcessor->getProgramParamID()
                                                    ? EditController::plainParamToNormalized (vstParamId, pluginInstance->getCurrentProgram())
                                                    : (double) audioProcessor->getParamForVSTParamID (vstParamId)->getValue());
    }

    tresult PLUGIN_API setComponentState (IBStream* stream) override\n")
juce_patch(juce_audio_plugin_client/VST3/juce_VST3_Wrapper.cpp
    "            preparePlugin (sampleRate, bufferSize, CallPrepareToPlay::yes);\n"
    "            preparePlugin (sampleRate, bufferSize, CallPrepareToPlay::yes);\n\n            if (juceVST3EditController != nullptr)\n                juceVST3EditController->restartTellingParamValuesIfPending (0);\n")
juce_patch(juce_audio_plugin_client/VST3/juce_VST3_Wrapper.cpp
    "    bool inSetState = false;\n"
    "    bool inSetState = false;\n    std::atomic<bool> paramValuesToTell { false };\n")
# The host may hand over its component handler after it has connected the controller: the processor hears of that
# one too, as it hears of the first.
juce_patch(juce_audio_plugin_client/VST3/juce_VST3_Wrapper.cpp
    "    void installAudioProcessor (const VSTComSmartPtr<JuceAudioProcessor>& newAudioProcessor)\n"
    "    tresult PLUGIN_API setComponentHandler (Vst::IComponentHandler* handler) override
    {
        const auto result = Vst::EditController::setComponentHandler (handler);

        if (audioProcessor != nullptr)
            if (auto* extensions = dynamic_cast<VST3ClientExtensions*> (audioProcessor->get()))
                extensions->setIComponentHandler (componentHandler);

        return result;
    }

    void installAudioProcessor (const VSTComSmartPtr<JuceAudioProcessor>& newAudioProcessor)\n")
juce_patch(juce_audio_plugin_client/VST3/juce_VST3_Wrapper.cpp
    "    tresult PLUGIN_API process (Vst::ProcessData& data) override\n    {\n"
    "    tresult PLUGIN_API process (Vst::ProcessData& data) override\n    {\n        const AudioProcessor::ScopedAudioThreadMark audioThreadMark;\n")

# VST2: the host is told of a change on the calling thread. Blocks run on an audio thread; so does a set-value
# where the host says that it calls from its audio (or another non-user) thread, or, where it does not say, from a
# thread that has run blocks. A set-value's latency is in the effect's record at once (an atomic store: the host
# may set values on several threads), and a rate set while resumed is used from the next block on, as a suspend and
# resume would give it. The host's bypass flag is atomic: the host sets it on one thread and the blocks read it on
# another.
juce_patch(juce_audio_plugin_client/VST/juce_VST_Wrapper.cpp
    "                callbackBits |= audioMasterUpdateDisplayBit;\n\n            triggerAsyncUpdate();"
    "                callbackBits |= audioMasterUpdateDisplayBit;\n\n            handleAsyncUpdate();")
juce_patch(juce_audio_plugin_client/VST/juce_VST_Wrapper.cpp
    "int32 numSamples, VstTempBuffers<FloatType>& tmpBuffers)\n    {\n"
    "int32 numSamples, VstTempBuffers<FloatType>& tmpBuffers)\n    {\n        const AudioProcessor::ScopedAudioThreadMark audioThreadMark;\n        threadHasRunBlocks() = true;\n")
juce_patch(juce_audio_plugin_client/VST/juce_VST_Wrapper.cpp
    "    void setParameter (int32 index, float value)\n    {\n        if (auto* param = juceParameters.getParamForIndex (index))\n            setValueAndNotifyIfChanged (*param, value);\n    }\n"
    "    static bool& threadHasRunBlocks() noexcept\n    {\n        static thread_local bool ran = false;\n        return ran;\n    }\n
    bool isHostAudioThread()\n    {\n        const auto level = hostCallback != nullptr ? hostCallback (&vstEffect, Vst2::audioMasterGetCurrentProcessLevel, 0, 0, nullptr, 0) : 0;\n        return level >= 2 || (level == 0 && threadHasRunBlocks());\n    }\n
    void setParameter (int32 index, float value)\n    {\n        const AudioProcessor::ScopedAudioThreadMark audioThreadMark { isHostAudioThread() };\n\n        if (auto* param = juceParameters.getParamForIndex (index))\n            setValueAndNotifyIfChanged (*param, value);\n\n        storeInitialDelay();\n    }\n
    void storeInitialDelay() noexcept\n    {\n        __atomic_store_n (&vstEffect.initialDelay, processor->getLatencySamples(), __ATOMIC_RELAXED);\n    }\n")
juce_patch(juce_audio_plugin_client/VST/juce_VST_Wrapper.cpp
    "                owner.vstEffect.initialDelay = owner.processor->getLatencySamples();"
    "                owner.storeInitialDelay();")
juce_patch(juce_audio_plugin_client/VST/juce_VST_Wrapper.cpp
    "            vstEffect.initialDelay = processor->getLatencySamples();\n\n            /** If this plug-in"
    "            storeInitialDelay();\n\n            /** If this plug-in")
juce_patch(juce_audio_plugin_client/VST/juce_VST_Wrapper.cpp
    "    pointer_sized_int handleSetSampleRate (VstOpCodeArguments args)\n    {\n        sampleRate = args.opt;\n"
    "    pointer_sized_int handleSetSampleRate (VstOpCodeArguments args)\n    {\n        sampleRate = args.opt;\n\n        if (isProcessing && processor != nullptr && sampleRate > 0.0 && sampleRate != processor->getSampleRate())\n        {\n            const ScopedLock sl (processor->getCallbackLock());\n            suspend();\n            resume();\n        }\n")
juce_patch(juce_audio_plugin_client/VST/juce_VST_Wrapper.cpp
    "                    processor->setStateInformation (data, byteSize);\n            }\n"
    "                    processor->setStateInformation (data, byteSize);\n            }\n\n            storeInitialDelay();\n")
juce_patch(juce_audio_plugin_client/VST/juce_VST_Wrapper.cpp
    "    bool isProcessing = false, isBypassed = false, hasShutdown = false;"
    "    bool isProcessing = false, hasShutdown = false;\n    std::atomic<bool> isBypassed { false };")

# MinGW's 32-bit compiler has __uuidof, but JUCE's COM pointers take it for one that has not: drop that alternative
# from the header's first condition.
if(MINGW AND CMAKE_SIZEOF_VOID_P EQUAL 4)
    juce_patch(juce_core/native/juce_win32_ComSmartPtr.h
        "#if (JUCE_MINGW && JUCE_32BIT) || (! defined (_MSC_VER)" "#if (! defined (_MSC_VER)")
endif()
# The packaged modules switch the AAX wrapper off whatever the build asks; the AAX build needs it on.
if(PURLANE_AAX_SDK)
    juce_patch(juce_audio_plugin_client/utility/juce_CheckSettingMacros.h
        "#if JucePlugin_Build_AAX\n# warning JUCE/Debian disabled AAX support\n# undef JucePlugin_Build_AAX\n# define JucePlugin_Build_AAX 0\n#endif\n"
        "")
endif()

# The stamp names the modules, their version and the patches the copy was made from; a copy made from others is
# made again.
file(STRINGS "${JUCE_MODULES_DIR}/juce_core/system/juce_StandardHeader.h" juce_version
    REGEX "^#define JUCE_(MAJOR|MINOR)_VERSION|^#define JUCE_BUILDNUMBER")
file(SHA256 "${JUCE_MODULES_DIR}/juce_core/juce_core.h" juce_core_hash)
set(patched "${PROJECT_BINARY_DIR}/juce-modules")
string(SHA256 stamp "${JUCE_MODULES_DIR}\n${juce_version}\n${juce_core_hash}\n${_juce_patches}")
set(made "")
if(EXISTS "${patched}/.patched")
    file(READ "${patched}/.patched" made)
endif()
if(NOT made STREQUAL stamp)
    file(REMOVE_RECURSE "${patched}")
    file(COPY "${JUCE_MODULES_DIR}/" DESTINATION "${patched}")
    math(EXPR last "${_juce_patch_count} - 1")
    foreach(i RANGE ${last})
        set(header "${_juce_patch_${i}_header}")
        file(READ "${patched}/${header}" text)
        string(REPLACE "\r\n" "\n" text "${text}")
        string(FIND "${text}" "${_juce_patch_${i}_from}" at)
        if(at EQUAL -1)
            message(FATAL_ERROR "${header} of the installed JUCE has no '${_juce_patch_${i}_from}'")
        endif()
        string(REPLACE "${_juce_patch_${i}_from}" "${_juce_patch_${i}_to}" text "${text}")
        file(WRITE "${patched}/${header}" "${text}")
    endforeach()
    file(WRITE "${patched}/.patched" "${stamp}")
endif()
set(JUCE_MODULES_DIR "${patched}")

add_library(juce_config INTERFACE)
target_include_directories(juce_config SYSTEM INTERFACE
    "${JUCE_MODULES_DIR}" "${JUCE_MODULES_DIR}/juce_audio_processors/format_types/VST3_SDK")
target_compile_definitions(juce_config INTERFACE
    JUCE_GLOBAL_MODULE_SETTINGS_INCLUDED=1
    JUCE_STANDALONE_APPLICATION=0
    JUCE_MODAL_LOOPS_PERMITTED=1
    JUCE_WEB_BROWSER=0
    JUCE_USE_CURL=0
    JUCE_VST3_CAN_REPLACE_VST2=0
    JUCE_DISPLAY_SPLASH_SCREEN=0)

set(juce_modules core events data_structures graphics gui_basics gui_extra audio_basics)
foreach(module IN LISTS juce_modules ITEMS audio_processors)
    target_compile_definitions(juce_config INTERFACE JUCE_MODULE_AVAILABLE_juce_${module}=1)
endforeach()

if(WIN32)
    include(cmake/JuceWindows.cmake)
else()
    find_package(Freetype REQUIRED)
    target_link_libraries(juce_config INTERFACE Freetype::Freetype png jpeg z ${CMAKE_DL_LIBS} Threads::Threads)
endif()

function(purlane_add_juce_library target)
    list(TRANSFORM ARGN REPLACE "(.+)" "${JUCE_MODULES_DIR}/juce_\\1/juce_\\1.cpp" OUTPUT_VARIABLE sources)
    add_library(${target} STATIC EXCLUDE_FROM_ALL ${sources})
    target_link_libraries(${target} PUBLIC juce_config)
    target_compile_options(${target} PRIVATE -w)
endfunction()

purlane_add_juce_library(juce_base ${juce_modules})

# What a plug-in links, and the same module with VST3 and VST2 hosting switched on, and the audio files, for the
# test host.
purlane_add_juce_library(juce_plugin audio_processors)
target_link_libraries(juce_plugin PUBLIC juce_base)
purlane_add_juce_library(juce_hosting audio_processors audio_formats)
target_link_libraries(juce_hosting PUBLIC juce_base)
target_compile_definitions(juce_hosting PUBLIC JUCE_PLUGINHOST_VST3=1 JUCE_PLUGINHOST_VST=1
    JUCE_MODULE_AVAILABLE_juce_audio_formats=1 JUCE_USE_OGGVORBIS=0 JUCE_USE_FLAC=0)
target_include_directories(juce_hosting SYSTEM PUBLIC "${PROJECT_SOURCE_DIR}/platform/vst2")
