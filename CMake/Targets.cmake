# The functions with which a folder declares what it builds. All of them take:
#
#   WINDOWS                 the target exists only in the Windows presets
#   FOLDERS ...             where its files are, searched recursively (default: the calling folder)
#   EXCLUDE ...             files or sub-folders to leave out; one with its own CMakeLists.txt always is
#   DEPENDS ...             the modules whose headers it includes
#   LIBRARIES ...           third-party and system libraries
#   WINDOWS_DEPENDS ...     the same two, for Windows only
#   WINDOWS_LIBRARIES ...
#
# Files below a folder named Win32 or Posix are built only for that platform.

set(VIREO_LIST_ARGUMENTS FOLDERS EXCLUDE DEPENDS LIBRARIES WINDOWS_DEPENDS WINDOWS_LIBRARIES)

# Test code is compiled far more often than its speed matters.
set(VIREO_TEST_OPTIONS -O0)
if(WIN32)
    list(APPEND VIREO_TEST_OPTIONS -Wa,-mbig-obj)
endif()

vireo_add_precompiled_header(StandardHeaders "${VIREO_STANDARD_HEADERS}")
vireo_add_precompiled_header(TestHeaders "${VIREO_STANDARD_HEADERS};gtest/gtest.h" ${VIREO_TEST_OPTIONS})
target_link_libraries(TestHeaders PRIVATE GTest::gtest)

# Sets `files` to the headers and sources of the target being declared, for every platform.
function(_vireo_find_files)
    if(NOT ARG_FOLDERS)
        set(ARG_FOLDERS .)
    endif()
    set(files "")
    set(excluded "")
    foreach(folder IN LISTS ARG_FOLDERS)
        get_filename_component(folder "${folder}" ABSOLUTE)
        file(GLOB_RECURSE found CONFIGURE_DEPENDS "${folder}/*.cpp" "${folder}/*.h")
        list(APPEND files ${found})
        file(GLOB_RECURSE nested "${folder}/CMakeLists.txt")
        list(TRANSFORM nested REPLACE "/CMakeLists.txt$" "")
        list(REMOVE_ITEM nested "${folder}")
        list(APPEND excluded ${nested})
    endforeach()
    foreach(path IN LISTS excluded ARG_EXCLUDE)
        get_filename_component(path "${path}" ABSOLUTE)
        foreach(file IN LISTS files)
            cmake_path(IS_PREFIX path "${file}" inside)
            if(inside)
                list(REMOVE_ITEM files "${file}")
            endif()
        endforeach()
    endforeach()
    return(PROPAGATE files)
endfunction()

# Sets `sources` and `links` for this platform, and leaves the calling function if the target does not exist on it.
macro(_vireo_collect)
    if(ARG_UNPARSED_ARGUMENTS)
        message(FATAL_ERROR "${name}: unknown arguments ${ARG_UNPARSED_ARGUMENTS}")
    endif()
    _vireo_find_files()
    if(ARG_WINDOWS AND NOT WIN32)
        return()
    endif()
    set(sources ${files})
    list(FILTER sources INCLUDE REGEX "\\.cpp$")
    set(links ${ARG_DEPENDS} ${ARG_LIBRARIES})
    if(WIN32)
        list(FILTER sources EXCLUDE REGEX "/Posix/")
        list(APPEND links ${ARG_WINDOWS_DEPENDS} ${ARG_WINDOWS_LIBRARIES})
    else()
        list(FILTER sources EXCLUDE REGEX "/Win32/")
    endif()
endmacro()

# Gives a target the include roots, the links that follow and a precompiled header.
function(vireo_configure_target name precompiled)
    target_include_directories(${name} PUBLIC "${PROJECT_SOURCE_DIR}/Common" "${PROJECT_SOURCE_DIR}")
    target_link_libraries(${name} PUBLIC ${ARGN})
    target_precompile_headers(${name} REUSE_FROM ${precompiled})
endfunction()

# A library. With OBJECT, every object goes into each program or DLL that names the module directly, whether or not
# anything refers to it.
function(vireo_add_module name)
    cmake_parse_arguments(PARSE_ARGV 1 ARG "WINDOWS;OBJECT" "" "${VIREO_LIST_ARGUMENTS}")
    _vireo_collect()
    if(NOT sources)
        add_library(${name} INTERFACE)
        target_include_directories(${name} INTERFACE "${PROJECT_SOURCE_DIR}/Common" "${PROJECT_SOURCE_DIR}")
        target_link_libraries(${name} INTERFACE ${links})
        return()
    endif()
    if(ARG_OBJECT)
        add_library(${name} OBJECT EXCLUDE_FROM_ALL ${sources})
    else()
        add_library(${name} STATIC EXCLUDE_FROM_ALL ${sources})
    endif()
    vireo_configure_target(${name} StandardHeaders ${links})
endfunction()

# The GoogleTest program <name>Tests, which is one ctest test.
#   LABEL label         its ctest label
#   THREADED            it also runs under the thread sanitizer
#   TIMEOUT seconds     default 300
function(vireo_add_tests name)
    cmake_parse_arguments(PARSE_ARGV 1 ARG "WINDOWS;THREADED" "LABEL;TIMEOUT" "${VIREO_LIST_ARGUMENTS}")
    set(name ${name}Tests)
    _vireo_collect()
    if(NOT sources)
        return()
    endif()
    if(NOT ARG_TIMEOUT)
        set(ARG_TIMEOUT 300)
    endif()
    add_executable(${name} EXCLUDE_FROM_ALL ${sources})
    vireo_configure_target(${name} TestHeaders ${links} TestSupport GTest::gtest_main)
    target_compile_options(${name} PRIVATE ${VIREO_TEST_OPTIONS})
    if(VIREO_THREADED_TESTS_ONLY AND NOT ARG_THREADED)
        return()
    endif()
    set_target_properties(${name} PROPERTIES EXCLUDE_FROM_ALL OFF)
    add_test(NAME ${name} COMMAND ${name} --gtest_brief=1)
    set_tests_properties(${name} PROPERTIES LABELS ${ARG_LABEL} TIMEOUT ${ARG_TIMEOUT})
endfunction()
