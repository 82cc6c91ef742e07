# The third-party libraries, under the same target names on every platform: Debian's own builds natively, static
# cross builds for Windows.

if(WIN32)
    cmake_path(GET CMAKE_TOOLCHAIN_FILE STEM platform)
    execute_process(
        COMMAND "${PROJECT_SOURCE_DIR}/Scripts/build-libraries" ${platform}
        OUTPUT_VARIABLE prefix OUTPUT_STRIP_TRAILING_WHITESPACE
        COMMAND_ERROR_IS_FATAL ANY)
    set(CMAKE_CROSSCOMPILING_EMULATOR "${PROJECT_SOURCE_DIR}/Scripts/wine-run")
endif()

function(_vireo_import name)
    cmake_parse_arguments(PARSE_ARGV 1 ARG "" "" "LIBRARIES;WINDOWS_LIBRARIES;WINDOWS_DEFINITIONS")
    add_library(ThirdParty::${name} INTERFACE IMPORTED)
    if(WIN32)
        list(TRANSFORM ARG_LIBRARIES REPLACE ".+" "${prefix}/lib/lib\\0.a")
        target_include_directories(ThirdParty::${name} INTERFACE "${prefix}/include")
        target_compile_definitions(ThirdParty::${name} INTERFACE ${ARG_WINDOWS_DEFINITIONS})
        list(APPEND ARG_LIBRARIES ${ARG_WINDOWS_LIBRARIES})
    endif()
    target_link_libraries(ThirdParty::${name} INTERFACE ${ARG_LIBRARIES})
endfunction()

_vireo_import(Xerces LIBRARIES xerces-c)
_vireo_import(Antlr LIBRARIES antlr3c)
_vireo_import(TinyXml LIBRARIES tinyxml)
_vireo_import(GoogleTest LIBRARIES gtest)
_vireo_import(Benchmark LIBRARIES benchmark_main benchmark
    WINDOWS_LIBRARIES shlwapi WINDOWS_DEFINITIONS BENCHMARK_STATIC_DEFINE)
