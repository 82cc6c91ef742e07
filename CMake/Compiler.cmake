# Language, warnings, code generation and the compiler cache: everything that holds for every target.

set(VIREO_SANITIZERS "" CACHE STRING "The value of -fsanitize=, or empty")
option(VIREO_FUZZING "Link the fuzz targets to libFuzzer, and build nothing else" OFF)
option(VIREO_THREADED_TESTS_ONLY "Build only the test programs marked THREADED" OFF)

set(CMAKE_CXX_STANDARD 20)
set(CMAKE_CXX_STANDARD_REQUIRED ON)
set(CMAKE_CXX_EXTENSIONS OFF)
set(CMAKE_EXPORT_COMPILE_COMMANDS ON)
set(CMAKE_RUNTIME_OUTPUT_DIRECTORY "${PROJECT_BINARY_DIR}/bin")
set(VIREO_DIST_DIR "${PROJECT_BINARY_DIR}/dist")

set(CMAKE_C_FLAGS_RELEASE "-O2")
set(CMAKE_CXX_FLAGS_RELEASE "-O2")
set(CMAKE_C_FLAGS_DEBUG "-O0 -g1")
set(CMAKE_CXX_FLAGS_DEBUG "-O0 -g1")

add_compile_options(
    "$<$<COMPILE_LANGUAGE:CXX>:-Wall;-Wextra;-Werror;-Wcast-qual;-Wsuggest-override;-Wvla>"
    # An option table may leave its trailing fields at their defaults.
    -Wno-missing-field-initializers
    # The same samples on every platform: no x87 precision and no fused multiply-add.
    -msse2 -mfpmath=sse -ffp-contract=off
    -pipe)
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    # GCC 12 reports overlaps that do not exist inside std::string's operator+ when it optimises.
    add_compile_options(-Wduplicated-cond -Wno-restrict)
endif()

if(WIN32)
    add_compile_definitions(NOMINMAX)
    # GCC spills AVX registers to a stack that Windows does not align for them.
    add_compile_options(-Wa,-muse-unaligned-vector-move)
    add_link_options(-static)
else()
    add_compile_options(-pthread)
    add_link_options(-pthread -fuse-ld=lld)
endif()

if(VIREO_SANITIZERS)
    add_compile_options(-fsanitize=${VIREO_SANITIZERS} -fno-sanitize-recover=all -fno-omit-frame-pointer)
    add_compile_definitions(_GLIBCXX_ASSERTIONS)
    add_link_options(-fsanitize=${VIREO_SANITIZERS})
endif()

if(VIREO_FUZZING)
    # GCC is the compiler whose warnings count.
    add_compile_options(-O1 -fsanitize=fuzzer-no-link $<$<COMPILE_LANGUAGE:CXX>:-Wno-error>)
endif()

# Paths are hashed relative to the checkout, so that all checkouts on a machine share their objects. The cache hashes
# the headers after the compiler has read them, so it must keep refusing to store an object when a header changed
# during the compilation: that object, of the old header, would be handed to every later build of the new one, in
# every checkout, and a class would have two layouts in one program.
find_program(VIREO_CCACHE ccache)
if(VIREO_CCACHE)
    set(CMAKE_CXX_COMPILER_LAUNCHER
        env "CCACHE_BASEDIR=${PROJECT_SOURCE_DIR}" CCACHE_NOHASHDIR=1 CCACHE_MAXSIZE=20G CCACHE_DEPEND=1
        CCACHE_INODECACHE=1 CCACHE_SLOPPINESS=pch_defines,time_macros "${VIREO_CCACHE}")
    set(CMAKE_C_COMPILER_LAUNCHER ${CMAKE_CXX_COMPILER_LAUNCHER})
endif()

# Defines a precompiled header that other targets reuse. Further arguments are its compile options.
function(vireo_add_precompiled_header name headers)
    set(source "${PROJECT_BINARY_DIR}/${name}.cpp")
    file(CONFIGURE OUTPUT "${source}" CONTENT "")
    add_library(${name} OBJECT EXCLUDE_FROM_ALL "${source}")
    list(TRANSFORM headers REPLACE ".+" "$<$<COMPILE_LANGUAGE:CXX>:<\\0$<ANGLE-R>>")
    target_precompile_headers(${name} PRIVATE ${headers})
    target_compile_options(${name} PRIVATE ${ARGN})
endfunction()

set(VIREO_STANDARD_HEADERS
    algorithm array atomic cmath cstdint cstring functional limits map memory mutex optional set span string
    string_view unordered_map utility variant vector)
