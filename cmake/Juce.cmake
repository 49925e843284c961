# JUCE, compiled once for each toolchain. Only the format wrappers differ by product (Product.cmake).

find_path(JUCE_MODULES_DIR juce_core/juce_core.h PATHS /usr/share/juce/modules NO_CMAKE_FIND_ROOT_PATH REQUIRED)

# Where the installed modules do not suit a build, it takes a copy of them inside its build folder, with those
# lines replaced.
set(_juce_patches)
# The VST3 wrapper copied each input bus's channel mapping, and the vector inside it, in every process call: the
# audio thread allocated and freed once a block. A reference to the mapping does the same without the heap.
list(APPEND _juce_patches juce_audio_processors/format_types/juce_VST3Common.h
    "const auto mapping = map[busIndex]" "const auto& mapping = map[busIndex]")
# MinGW's 32-bit compiler has __uuidof, but JUCE's COM pointers take it for one that has not: drop that alternative
# from the header's first condition.
if(MINGW AND CMAKE_SIZEOF_VOID_P EQUAL 4)
    list(APPEND _juce_patches juce_core/native/juce_win32_ComSmartPtr.h
        "#if (JUCE_MINGW && JUCE_32BIT) || (! defined (_MSC_VER)" "#if (! defined (_MSC_VER)")
endif()
# The packaged modules switch the AAX wrapper off whatever the build asks; the AAX build needs it on.
if(PURLANE_AAX_SDK)
    list(APPEND _juce_patches juce_audio_plugin_client/utility/juce_CheckSettingMacros.h
        "#if JucePlugin_Build_AAX\n# warning JUCE/Debian disabled AAX support\n# undef JucePlugin_Build_AAX\n# define JucePlugin_Build_AAX 0\n#endif\n"
        "")
endif()
if(_juce_patches)
    # The stamp names the modules and the patches the copy was made from; a copy made from others is made again.
    set(patched "${PROJECT_BINARY_DIR}/juce-modules")
    string(SHA256 stamp "${JUCE_MODULES_DIR}\n${_juce_patches}")
    set(made "")
    if(EXISTS "${patched}/.patched")
        file(READ "${patched}/.patched" made)
    endif()
    if(NOT made STREQUAL stamp)
        file(REMOVE_RECURSE "${patched}")
        file(COPY "${JUCE_MODULES_DIR}/" DESTINATION "${patched}")
        while(_juce_patches)
            list(POP_FRONT _juce_patches header from to)
            file(READ "${patched}/${header}" text)
            string(FIND "${text}" "${from}" at)
            if(at EQUAL -1)
                message(FATAL_ERROR "${header} of the installed JUCE has no '${from}'")
            endif()
            string(REPLACE "${from}" "${to}" text "${text}")
            file(WRITE "${patched}/${header}" "${text}")
        endwhile()
        file(WRITE "${patched}/.patched" "${stamp}")
    endif()
    set(JUCE_MODULES_DIR "${patched}")
endif()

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
