# purlane_add_product(PL6 DELIVERABLE Purlane6 NAME "Purlane 6" CODE PLe6 WINDOWS_X86_64 VST3 VST2
#                     WINDOWS_I386 VST3 VST2 [AAX])
#
# Declares the product in the calling folder: its code as the static library <id>, and over it one plug-in library
# for each format it ships in, <id>_VST3 and <id>_VST2, and <id>_AAX for a product declared with AAX when the build
# has the AAX SDK (Aax.cmake). Windows ships the formats listed for its architecture; Linux builds both VST formats
# of every product. Only JUCE's format wrappers are compiled here, with the product's identity;
# JUCE itself is compiled once for the whole build (Juce.cmake). The libraries are left in plugins/ of the build
# folder, laid out as hosts expect them:
#   plugins/VST3/<deliverable>.vst3/Contents/<arch>/<deliverable>.so (.vst3 on Windows)
#   plugins/VST2/<deliverable>.so (.dll on Windows)
#   plugins/AAX/<deliverable>.aaxplugin/Contents/x64/<deliverable>.aaxplugin

set(PURLANE_MANUFACTURER "Tessoric")
set(PURLANE_MANUFACTURER_CODE "Tess")
set(PURLANE_VERSION_TEXT "6.09")
set(PURLANE_VERSION_CODE 0x60009)
set(PURLANE_VST3_CATEGORY "Fx|Restoration")

if(WIN32)
    set(PURLANE_VST3_ARCH "${CMAKE_SYSTEM_PROCESSOR}-win")
    if(CMAKE_SIZEOF_VOID_P EQUAL 4)
        set(PURLANE_VST3_ARCH "x86-win")
    endif()
    set(PURLANE_VST3_SUFFIX ".vst3")
    set(PURLANE_VST2_SUFFIX ".dll")
else()
    set(PURLANE_VST3_ARCH "${CMAKE_SYSTEM_PROCESSOR}-linux")
    set(PURLANE_VST3_SUFFIX ".so")
    set(PURLANE_VST2_SUFFIX ".so")
endif()
set(PURLANE_PLUGIN_DIR "${PROJECT_BINARY_DIR}/plugins")

# A four-letter code as JUCE's wrappers take it: one 32-bit number, first letter highest.
function(_purlane_four_cc text out)
    if(NOT text MATCHES "^....$")
        message(FATAL_ERROR "'${text}' is not a four-letter code")
    endif()
    set(value 0)
    foreach(i RANGE 3)
        string(SUBSTRING "${text}" ${i} 1 letter)
        string(HEX "${letter}" hex)
        math(EXPR value "(${value} << 8) + 0x${hex}")
    endforeach()
    math(EXPR value "${value}" OUTPUT_FORMAT HEXADECIMAL)
    set(${out} ${value} PARENT_SCOPE)
endfunction()

function(_purlane_add_plugin id format)
    get_target_property(deliverable ${id} DELIVERABLE)
    get_target_property(name ${id} PRODUCT_NAME)
    get_target_property(code ${id} PLUGIN_CODE)
    _purlane_four_cc(${code} code_value)
    _purlane_four_cc(${PURLANE_MANUFACTURER_CODE} manufacturer_value)

    set(target ${id}_${format})
    set(client "${JUCE_MODULES_DIR}/juce_audio_plugin_client")
    if(format STREQUAL "VST3")
        set(wrapper "${client}/juce_audio_plugin_client_VST3.cpp")
        set(folder "${PURLANE_PLUGIN_DIR}/VST3/${deliverable}.vst3/Contents/${PURLANE_VST3_ARCH}")
        set(suffix ${PURLANE_VST3_SUFFIX})
        set(exports GetPluginFactory ModuleEntry ModuleExit)
    elseif(format STREQUAL "AAX")
        set(wrapper "${client}/juce_audio_plugin_client_AAX.cpp")
        set(folder "${PURLANE_PLUGIN_DIR}/AAX/${deliverable}.aaxplugin/Contents/x64")
        set(suffix ".aaxplugin")
    else()
        set(wrapper "${client}/juce_audio_plugin_client_VST2.cpp")
        set(folder "${PURLANE_PLUGIN_DIR}/VST2")
        set(suffix ${PURLANE_VST2_SUFFIX})
        set(exports VSTPluginMain main)
    endif()

    add_library(${target} MODULE "${wrapper}" "${client}/juce_audio_plugin_client_utils.cpp")
    target_link_libraries(${target} PRIVATE ${id} juce_plugin)
    if(format STREQUAL "AAX")
        target_link_libraries(${target} PRIVATE aax_sdk)
        target_compile_definitions(${target} PRIVATE
            JucePlugin_AAXManufacturerCode=JucePlugin_ManufacturerCode
            JucePlugin_AAXProductId=JucePlugin_PluginCode
            JucePlugin_AAXCategory=AAX_ePlugInCategory_NoiseReduction
            JucePlugin_AAXLibs_path="${PURLANE_AAX_SDK}/Libs"
            JucePlugin_AAXDisableBypass=0 JucePlugin_AAXDisableMultiMono=0)
    endif()
    target_include_directories(${target} SYSTEM PRIVATE "${PROJECT_SOURCE_DIR}/platform/vst2")
    target_compile_options(${target} PRIVATE -w)
    target_compile_definitions(${target} PRIVATE
        JucePlugin_Build_VST=$<STREQUAL:${format},VST2>
        JucePlugin_Build_VST3=$<STREQUAL:${format},VST3>
        JucePlugin_Build_AAX=$<STREQUAL:${format},AAX>
        JucePlugin_Build_AU=0 JucePlugin_Build_AUv3=0 JucePlugin_Build_Standalone=0
        JucePlugin_Build_Unity=0 JucePlugin_Build_LV2=0 JucePlugin_Enable_ARA=0 JucePlugin_Enable_IAA=0
        JUCE_SHARED_CODE=0
        JucePlugin_Name="${name}"
        JucePlugin_Desc="${name}"
        JucePlugin_Manufacturer="${PURLANE_MANUFACTURER}"
        JucePlugin_ManufacturerWebsite=""
        JucePlugin_ManufacturerEmail=""
        JucePlugin_ManufacturerCode=${manufacturer_value}
        JucePlugin_PluginCode=${code_value}
        JucePlugin_IsSynth=0 JucePlugin_WantsMidiInput=0 JucePlugin_ProducesMidiOutput=0 JucePlugin_IsMidiEffect=0
        JucePlugin_EditorRequiresKeyboardFocus=0
        JucePlugin_Version=${PURLANE_VERSION_TEXT}
        JucePlugin_VersionString="${PURLANE_VERSION_TEXT}"
        JucePlugin_VersionCode=${PURLANE_VERSION_CODE}
        JucePlugin_VSTUniqueID=JucePlugin_PluginCode
        JucePlugin_VSTCategory=kPlugCategRestoration
        JucePlugin_VSTNumMidiInputs=16 JucePlugin_VSTNumMidiOutputs=16
        JucePlugin_Vst3Category="${PURLANE_VST3_CATEGORY}"
        JucePlugin_AAXIdentifier=com.tessoric.${deliverable}
        JucePlugin_CFBundleIdentifier=com.tessoric.${deliverable})
    set_target_properties(${target} PROPERTIES
        OUTPUT_NAME ${deliverable} PREFIX "" SUFFIX ${suffix}
        LIBRARY_OUTPUT_DIRECTORY "${folder}" RUNTIME_OUTPUT_DIRECTORY "${folder}")

    # The entry points, and nothing else: two products in one host share no symbol.
    if(WIN32)
        if(CMAKE_SIZEOF_VOID_P EQUAL 4)
            target_link_options(${target} PRIVATE -Wl,--kill-at)
        endif()
    else()
        list(JOIN exports "; " exported)
        set(script "${CMAKE_CURRENT_BINARY_DIR}/${target}.map")
        file(CONFIGURE OUTPUT "${script}" CONTENT "{\n    global: ${exported};\n    local: *;\n};\n")
        target_link_options(${target} PRIVATE -Wl,--version-script=${script} -Wl,--no-undefined)
        set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS "${script}")
    endif()
    add_dependencies(plugins ${target})
endfunction()

if(NOT TARGET plugins)
    add_custom_target(plugins)
endif()

function(purlane_add_product id)
    cmake_parse_arguments(ARG "AAX" "DELIVERABLE;NAME;CODE" "WINDOWS_X86_64;WINDOWS_I386" ${ARGN})
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS *.cpp)
    if(NOT sources)
        message(STATUS "${ARG_NAME}: no sources yet, no plug-in")
        return()
    endif()
    if(TARGET framework)
        purlane_add_library(${id} framework)
    else()
        purlane_add_library(${id} juce_plugin)
    endif()
    if(TARGET gui)
        target_link_libraries(${id} PUBLIC gui)
    endif()
    set_property(GLOBAL APPEND PROPERTY PURLANE_PRODUCTS ${id})
    set_target_properties(${id} PROPERTIES
        PRODUCT_NAME "${ARG_NAME}" DELIVERABLE "${ARG_DELIVERABLE}" PLUGIN_CODE "${ARG_CODE}")
    if(TARGET framework)
        # The framework refers to the descriptor by name, so it must be taken from the archive first. 32-bit
        # Windows gives every such name a leading underscore.
        set(descriptor theProductInfo)
        if(WIN32 AND CMAKE_SIZEOF_VOID_P EQUAL 4)
            set(descriptor _theProductInfo)
        endif()
        target_link_libraries(${id} INTERFACE -Wl,--undefined=${descriptor})
    endif()
    set(formats VST3 VST2)
    if(WIN32 AND CMAKE_SIZEOF_VOID_P EQUAL 4)
        set(formats ${ARG_WINDOWS_I386})
    elseif(WIN32)
        set(formats ${ARG_WINDOWS_X86_64})
    endif()
    if(ARG_AAX AND PURLANE_AAX_SDK)
        list(APPEND formats AAX)
    endif()
    foreach(format IN LISTS formats)
        _purlane_add_plugin(${id} ${format})
    endforeach()
    # A library that an earlier configuration built and this one does not would otherwise stay in plugins/.
    foreach(stale VST3/${ARG_DELIVERABLE}.vst3 VST2/${ARG_DELIVERABLE}${PURLANE_VST2_SUFFIX}
            AAX/${ARG_DELIVERABLE}.aaxplugin)
        string(REGEX MATCH "^[A-Z0-9]+" format "${stale}")
        if(NOT format IN_LIST formats)
            file(REMOVE_RECURSE "${PURLANE_PLUGIN_DIR}/${stale}")
        endif()
    endforeach()
endfunction()
