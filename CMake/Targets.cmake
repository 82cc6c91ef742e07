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

# The presets that exist for a few programs build only what those need.
if(VIREO_THREADED_TESTS_ONLY OR VIREO_FUZZING)
    set(VIREO_ON_DEMAND EXCLUDE_FROM_ALL)
endif()

vireo_add_precompiled_header(StandardHeaders "${VIREO_STANDARD_HEADERS}")
vireo_add_precompiled_header(TestHeaders "${VIREO_STANDARD_HEADERS};gtest/gtest.h" ${VIREO_TEST_OPTIONS})
target_link_libraries(TestHeaders PRIVATE ThirdParty::GoogleTest)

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

# Records the target being declared for Scripts/check-includes.
set(VIREO_TARGETS_FILE "${PROJECT_BINARY_DIR}/targets.txt")
file(WRITE "${VIREO_TARGETS_FILE}" "")
function(_vireo_describe)
    file(APPEND "${VIREO_TARGETS_FILE}" "${name}|${ARG_WINDOWS}|${ARG_DEPENDS};${ARG_WINDOWS_DEPENDS}|"
        "${ARG_LIBRARIES};${ARG_WINDOWS_LIBRARIES}|${files}\n")
endfunction()

# Sets `sources` and `links` for this platform, and leaves the calling function if the target does not exist on it.
macro(_vireo_collect)
    if(ARG_UNPARSED_ARGUMENTS)
        message(FATAL_ERROR "${name}: unknown arguments ${ARG_UNPARSED_ARGUMENTS}")
    endif()
    _vireo_find_files()
    _vireo_describe()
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
        add_library(${name} OBJECT ${VIREO_ON_DEMAND} ${sources})
    else()
        add_library(${name} STATIC ${VIREO_ON_DEMAND} ${sources})
    endif()
    vireo_configure_target(${name} StandardHeaders ${links})
endfunction()

# A console program.
function(vireo_add_program name)
    cmake_parse_arguments(PARSE_ARGV 1 ARG "WINDOWS" "" "${VIREO_LIST_ARGUMENTS}")
    _vireo_collect()
    add_executable(${name} ${VIREO_ON_DEMAND} ${sources})
    vireo_configure_target(${name} StandardHeaders ${links})
endfunction()

# A DLL in the dist folder. The calling folder's .def file names its exports; its .rc files are its resources.
function(vireo_add_dll name)
    cmake_parse_arguments(PARSE_ARGV 1 ARG "" "" "${VIREO_LIST_ARGUMENTS}")
    set(ARG_WINDOWS TRUE)
    _vireo_collect()
    file(GLOB extras CONFIGURE_DEPENDS *.def *.rc)
    add_library(${name} MODULE ${sources} ${extras})
    vireo_configure_target(${name} StandardHeaders ${links})
    set_target_properties(${name} PROPERTIES PREFIX "" LIBRARY_OUTPUT_DIRECTORY "${VIREO_DIST_DIR}")
    # The fix-up lets the .def file name 32-bit __stdcall functions without their decoration.
    target_link_options(${name} PRIVATE -s LINKER:--enable-stdcall-fixup)
endfunction()

# The Google Benchmark program <name>Benchmarks, in the optimised presets. It needs no main() of its own.
function(vireo_add_benchmark name)
    cmake_parse_arguments(PARSE_ARGV 1 ARG "WINDOWS" "" "${VIREO_LIST_ARGUMENTS}")
    set(name ${name}Benchmarks)
    _vireo_collect()
    if(VIREO_SANITIZERS)
        return()
    endif()
    # The products ship in 32 bits, so their timings are wanted there too, but only where the 32-bit loader runs
    # natively; under an emulator they mean nothing. Hence they are built on request, never by default.
    if(CMAKE_SIZEOF_VOID_P EQUAL 4)
        set(on_request EXCLUDE_FROM_ALL)
    endif()
    add_executable(${name} ${on_request} ${sources})
    vireo_configure_target(${name} StandardHeaders ${links} ThirdParty::Benchmark)
endfunction()

# What a GoogleTest program prints once it has run every test it was asked to, with the count of those that passed:
# at least one must have, so that a filter that matches nothing, or tests that all skip, check nothing and fail. With a
# status of 0 it means that none failed. Under Wine the line ends in a carriage return, so the pattern leaves its end
# open.
set(VIREO_GOOGLETEST_SUMMARY "^\\[  PASSED  \\] [1-9][0-9]* tests?\\.")
# What the fuzz targets' replay prints once it has given the target every saved input.
set(VIREO_REPLAY_SUMMARY "^Replayed [1-9][0-9]* inputs?\\.$")

# Sets `command` to the command line with which ctest runs a test: Scripts/run-test, which passes it only if it exits
# with 0 after a line that matches the extended regular expression `summary`. A target's program is named by its file.
function(_vireo_checked_command summary program)
    if(TARGET ${program})
        set(program "$<TARGET_FILE:${program}>")
    endif()
    set(command "${PROJECT_SOURCE_DIR}/Scripts/run-test" "${summary}" "${program}" ${ARGN})
    return(PROPAGATE command)
endfunction()

# Registers a test with ctest. A program that stops early, whether it crashes or exits with 0 of its own, prints no
# summary and fails, even where its exit status is lost.
#   NAME name                 the test
#   COMMAND program args...   a target's name or a path, then its arguments
#   SUMMARY regex             the line that the program prints once it has run everything it was asked to
#   LABEL label, TIMEOUT seconds
#   ENVIRONMENT var=value...
function(vireo_add_checked_test)
    cmake_parse_arguments(PARSE_ARGV 0 ARG "" "NAME;SUMMARY;LABEL;TIMEOUT" "COMMAND;ENVIRONMENT")
    if(NOT ARG_NAME OR NOT ARG_COMMAND OR NOT ARG_SUMMARY OR NOT ARG_LABEL OR NOT ARG_TIMEOUT OR ARG_UNPARSED_ARGUMENTS)
        message(FATAL_ERROR "vireo_add_checked_test: give NAME, COMMAND, SUMMARY, LABEL and TIMEOUT")
    endif()
    _vireo_checked_command("${ARG_SUMMARY}" ${ARG_COMMAND})
    add_test(NAME ${ARG_NAME} COMMAND ${command})
    set_tests_properties(${ARG_NAME} PROPERTIES LABELS ${ARG_LABEL} TIMEOUT ${ARG_TIMEOUT})
    if(ARG_ENVIRONMENT)
        set_tests_properties(${ARG_NAME} PROPERTIES ENVIRONMENT "${ARG_ENVIRONMENT}")
    endif()
    set_property(GLOBAL APPEND PROPERTY VIREO_CHECKED_TESTS ${ARG_NAME})
endfunction()

# Fails the configuration if a test was registered without the line that it prints at its end.
function(_vireo_check_every_test)
    get_property(checked GLOBAL PROPERTY VIREO_CHECKED_TESTS)
    set(folders "${PROJECT_SOURCE_DIR}")
    while(folders)
        list(POP_FRONT folders folder)
        get_property(tests DIRECTORY "${folder}" PROPERTY TESTS)
        foreach(test IN LISTS tests)
            if(NOT test IN_LIST checked)
                message(FATAL_ERROR "The test ${test} does not say what it prints at its end: register it with "
                    "vireo_add_checked_test.")
            endif()
        endforeach()
        get_property(below DIRECTORY "${folder}" PROPERTY SUBDIRECTORIES)
        list(APPEND folders ${below})
    endwhile()
endfunction()
cmake_language(DEFER CALL _vireo_check_every_test)

# Makes a test program part of the default build and of the target tests-<label>.
function(_vireo_build_for_label name label)
    set_target_properties(${name} PROPERTIES EXCLUDE_FROM_ALL OFF)
    if(NOT TARGET tests-${label})
        add_custom_target(tests-${label})
    endif()
    add_dependencies(tests-${label} ${name})
endfunction()

# Registers a program with ctest, and makes it part of the default build and of the target tests-<label>.
function(_vireo_register_test name label timeout summary)
    _vireo_build_for_label(${name} ${label})
    vireo_add_checked_test(NAME ${name} COMMAND ${name} ${ARGN} SUMMARY "${summary}" LABEL ${label}
        TIMEOUT ${timeout})
endfunction()

# The GoogleTest program <name>Tests, which is one ctest test.
#   LABEL label         its ctest label
#   THREADED            it also runs under the thread sanitizer
#   TIMEOUT seconds     default 300
#   UNREGISTERED        only built, for a test that runs it in a way of its own
function(vireo_add_tests name)
    cmake_parse_arguments(PARSE_ARGV 1 ARG "WINDOWS;THREADED;UNREGISTERED" "LABEL;TIMEOUT" "${VIREO_LIST_ARGUMENTS}")
    set(name ${name}Tests)
    _vireo_collect()
    if(NOT sources)
        return()
    endif()
    if(NOT ARG_TIMEOUT)
        set(ARG_TIMEOUT 300)
    endif()
    add_executable(${name} EXCLUDE_FROM_ALL ${sources})
    vireo_configure_target(${name} TestHeaders ${links} TestSupport TestMain ThirdParty::GoogleTest)
    target_compile_options(${name} PRIVATE ${VIREO_TEST_OPTIONS})
    if(ARG_UNREGISTERED OR VIREO_FUZZING OR (VIREO_THREADED_TESTS_ONLY AND NOT ARG_THREADED))
        return()
    endif()
    # 32-bit code may have to run under an emulator, which is too slow for most unit tests. The sound's run all the
    # same: the 32-bit build has vector loops of its own, which they compare bit for bit with the plain loop. So do
    # the host's: the 32-bit host is the one that plays the shipped DLLs, and its sizes are 32 bits wide.
    if(CMAKE_SIZEOF_VOID_P EQUAL 4 AND NOT ARG_LABEL MATCHES "^(product|toolchain|dsp|equalizer|host)$")
        return()
    endif()
    _vireo_register_test(${name} ${ARG_LABEL} ${ARG_TIMEOUT} "${VIREO_GOOGLETEST_SUMMARY}" --gtest_brief=1)
endfunction()

# The native program <name>Fuzzer, whose sources define LLVMFuzzerTestOneInput. The fuzz preset links it to libFuzzer;
# elsewhere it is a test, labelled fuzz, that replays the files in the calling folder's Inputs.
function(vireo_add_fuzzer name)
    cmake_parse_arguments(PARSE_ARGV 1 ARG "" "" "${VIREO_LIST_ARGUMENTS}")
    set(name ${name}Fuzzer)
    _vireo_collect()
    if(WIN32 OR VIREO_THREADED_TESTS_ONLY)
        return()
    endif()
    add_executable(${name} ${sources})
    vireo_configure_target(${name} StandardHeaders ${links} TestSupport)
    if(VIREO_FUZZING)
        target_link_options(${name} PRIVATE -fsanitize=fuzzer)
    else()
        target_link_libraries(${name} PRIVATE FuzzReplay)
        _vireo_register_test(${name} fuzz 300 "${VIREO_REPLAY_SUMMARY}" "${CMAKE_CURRENT_SOURCE_DIR}/Inputs")
    endif()
endfunction()

# Generates the C lexer and parser of the ANTLR 3 grammar <Name>.g for a module, whose sources can then include
# "<Name>Lexer.h" and "<Name>Parser.h".
function(vireo_add_grammar module grammar)
    get_filename_component(name "${grammar}" NAME_WE)
    get_filename_component(grammar "${grammar}" ABSOLUTE)
    # The generated code quotes this path.
    file(RELATIVE_PATH relative "${PROJECT_SOURCE_DIR}" "${grammar}")
    set(folder "${CMAKE_CURRENT_BINARY_DIR}/${name}Grammar")
    set(generated ${name}Lexer.c ${name}Lexer.h ${name}Parser.c ${name}Parser.h)
    list(TRANSFORM generated PREPEND "${folder}/")
    add_custom_command(
        OUTPUT ${generated}
        COMMAND "${PROJECT_SOURCE_DIR}/Scripts/run-antlr" "${relative}" "${folder}"
        DEPENDS "${grammar}"
        WORKING_DIRECTORY "${PROJECT_SOURCE_DIR}"
        VERBATIM)
    add_library(${name}Grammar STATIC EXCLUDE_FROM_ALL ${generated})
    target_compile_options(${name}Grammar PRIVATE -w)
    target_include_directories(${name}Grammar SYSTEM PUBLIC "${folder}")
    target_include_directories(${name}Grammar PRIVATE "${PROJECT_SOURCE_DIR}/Common")
    target_link_libraries(${name}Grammar PUBLIC ThirdParty::Antlr)
    if(WIN32)
        # The generated functions are marked for export, like the run time's; our DLLs export only their own.
        add_custom_command(TARGET ${name}Grammar POST_BUILD COMMAND "${CMAKE_OBJCOPY}" --remove-section=.drectve
            "$<TARGET_FILE:${name}Grammar>")
    endif()
    target_link_libraries(${module} PRIVATE ${name}Grammar)
endfunction()
