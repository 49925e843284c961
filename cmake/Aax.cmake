# The AAX libraries, for the products that ship in that format, when PURLANE_AAX_SDK names the SDK's folder.
# Without it, no AAX library is built. They are 64-bit Windows libraries, so only the windows-x86_64 build takes
# the path:
#   cmake --preset windows-x86_64 -DPURLANE_AAX_SDK=/path/to/the/sdk
# The SDK's library is compiled here from its own sources, with the build's compiler.

set(PURLANE_AAX_SDK "" CACHE PATH "The AAX SDK's folder; when set, the AAX libraries are built too")

if(PURLANE_AAX_SDK)
    if(NOT (WIN32 AND CMAKE_SIZEOF_VOID_P EQUAL 8))
        message(FATAL_ERROR "AAX libraries are built for 64-bit Windows only: give PURLANE_AAX_SDK to the "
            "windows-x86_64 build")
    endif()
    set(_aax_missing)
    foreach(item Interfaces/AAX.h Interfaces/AAX_Exports.cpp Interfaces/ACF Libs/AAXLibrary/source)
        if(NOT EXISTS "${PURLANE_AAX_SDK}/${item}")
            list(APPEND _aax_missing "${item}")
        endif()
    endforeach()
    file(GLOB _aax_sources "${PURLANE_AAX_SDK}/Libs/AAXLibrary/source/*.cpp")
    if(NOT _aax_missing AND NOT _aax_sources)
        set(_aax_missing "Libs/AAXLibrary/source/*.cpp")
    endif()
    if(_aax_missing)
        list(JOIN _aax_missing ", " _aax_missing)
        message(FATAL_ERROR "PURLANE_AAX_SDK (${PURLANE_AAX_SDK}) is not an AAX SDK: it has no ${_aax_missing}")
    endif()
    message(STATUS "AAX libraries: with the SDK in ${PURLANE_AAX_SDK}")

    add_library(aax_sdk STATIC EXCLUDE_FROM_ALL ${_aax_sources})
    target_include_directories(aax_sdk SYSTEM PUBLIC
        "${PURLANE_AAX_SDK}" "${PURLANE_AAX_SDK}/Interfaces" "${PURLANE_AAX_SDK}/Interfaces/ACF")
    if(EXISTS "${PURLANE_AAX_SDK}/Libs/AAXLibrary/include")
        target_include_directories(aax_sdk SYSTEM PRIVATE "${PURLANE_AAX_SDK}/Libs/AAXLibrary/include")
    endif()
    target_compile_options(aax_sdk PRIVATE -w)
endif()
