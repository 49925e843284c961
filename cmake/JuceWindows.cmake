# JUCE's needs on Windows: the system libraries that its modules name, and libpng and libjpeg, which Debian's JUCE
# leaves out and MinGW has no package of. Both are built here from Debian's sources (scripts/fetch-image-codecs),
# once for each build folder, when the build is configured.

set(PURLANE_CODECS_SOURCES "${PROJECT_SOURCE_DIR}/build/codecs" CACHE PATH
    "Sources of libpng and libjpeg, as scripts/fetch-image-codecs leaves them")
set(codecs "${PROJECT_BINARY_DIR}/codecs")

function(_purlane_build_codec name)
    if(EXISTS "${codecs}/${name}.done")
        return()
    endif()
    if(NOT EXISTS "${PURLANE_CODECS_SOURCES}/${name}/CMakeLists.txt")
        message(FATAL_ERROR "No sources of ${name} in ${PURLANE_CODECS_SOURCES}: run scripts/fetch-image-codecs")
    endif()
    message(STATUS "Building ${name} for ${MINGW_ARCH}")
    set(work "${codecs}/build-${name}")
    execute_process(
        COMMAND ${CMAKE_COMMAND} -S "${PURLANE_CODECS_SOURCES}/${name}" -B "${work}" -G Ninja
            -DCMAKE_TOOLCHAIN_FILE=${CMAKE_TOOLCHAIN_FILE} -DMINGW_ARCH=${MINGW_ARCH}
            -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX=${codecs} -DCMAKE_INSTALL_LIBDIR=${codecs}/lib
            "-DCMAKE_C_FLAGS=${CMAKE_C_FLAGS}" -DCMAKE_C_COMPILER_LAUNCHER=${CMAKE_CXX_COMPILER_LAUNCHER}
            -DCMAKE_POSITION_INDEPENDENT_CODE=ON ${ARGN}
        OUTPUT_VARIABLE log ERROR_VARIABLE log RESULT_VARIABLE failed)
    if(NOT failed)
        execute_process(COMMAND ${CMAKE_COMMAND} --build "${work}" --target install
            OUTPUT_VARIABLE log ERROR_VARIABLE log RESULT_VARIABLE failed)
    endif()
    if(failed)
        message(FATAL_ERROR "Building ${name} failed:\n${log}")
    endif()
    file(TOUCH "${codecs}/${name}.done")
endfunction()

_purlane_build_codec(png -DPNG_SHARED=OFF -DPNG_STATIC=ON -DPNG_TESTS=OFF -DPNG_EXECUTABLES=OFF
    -Dld-version-script=OFF)
_purlane_build_codec(jpeg -DENABLE_SHARED=OFF -DENABLE_STATIC=ON -DWITH_SIMD=OFF -DWITH_TURBOJPEG=OFF)

# JUCE reads the library's internal header, and reads jconfig.h inside a namespace of its own after the Windows
# headers, where the library's test for those headers would leave "boolean" undeclared.
file(COPY "${PURLANE_CODECS_SOURCES}/jpeg/jpegint.h" DESTINATION "${codecs}/include")
file(READ "${codecs}/include/jconfig.h" jconfig)
string(REGEX REPLACE "#ifndef __RPCNDR_H__[^\n]*\n(typedef unsigned char boolean;)\n#endif" "\\1" jconfig "${jconfig}")
file(WRITE "${codecs}/include/jconfig.h" "${jconfig}")

target_include_directories(juce_config SYSTEM INTERFACE "${codecs}/include")
target_link_libraries(juce_config INTERFACE
    "${codecs}/lib/libpng16.a" "${codecs}/lib/libjpeg.a" z
    uuid wsock32 wininet version ole32 ws2_32 oleaut32 imm32 comdlg32 shlwapi rpcrt4 winmm dxgi
    gdi32 user32 kernel32 comctl32 shell32 advapi32 Threads::Threads)
