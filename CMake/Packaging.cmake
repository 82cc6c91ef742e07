# The zip that a Windows user installs: each 32-bit DLL with its data folder, how to install them, and the notices of
# the libraries linked into them, taken from the sources that Scripts/build-libraries unpacked.
# `cmake --build --preset win32 --target package` makes it in build/win32/package; CMake/PackageCheck.cmake checks
# what it holds.

if(NOT WIN32 OR NOT CMAKE_SIZEOF_VOID_P EQUAL 4 OR VIREO_ON_DEMAND)
    return()
endif()

set(package_dlls)
file(GLOB exports CONFIGURE_DEPENDS "${PROJECT_SOURCE_DIR}/Products/*/*.def")
foreach(file IN LISTS exports)
    cmake_path(GET file STEM dll)
    if(TARGET ${dll})
        list(APPEND package_dlls ${dll})
    endif()
endforeach()

# Where each library's licence is, as "<folder in the zip>|<file in its source package>|<name in the zip>".
cmake_path(GET prefix PARENT_PATH library_cache)
set(library_sources "${library_cache}/sources")
set(notices
    "Xerces-C|xerces-c/LICENSE|LICENSE.txt"
    "Xerces-C|xerces-c/NOTICE|NOTICE.txt"
    "Xerces-C|xerces-c/debian/copyright|copyright.txt"
    "ANTLR 3 C run time|libantlr3c/COPYING|COPYING.txt"
    "ANTLR 3 C run time|libantlr3c/debian/copyright|copyright.txt"
    "TinyXML|tinyxml/debian/copyright|copyright.txt")

# The compiler links its own run time in statically too: the threads library of MinGW-w64 asks for its notice as well.
set(runtime_notice "/usr/share/doc/mingw-w64-${CMAKE_SYSTEM_PROCESSOR}-dev/copyright")
if(EXISTS "${runtime_notice}")
    list(APPEND notices "MinGW-w64 run time|${runtime_notice}|copyright.txt")
else()
    message(WARNING "The zip will lack the notice of the MinGW-w64 run time: ${runtime_notice} is missing")
endif()

set(required "Install.txt")
foreach(dll IN LISTS package_dlls)
    install(FILES "${VIREO_DIST_DIR}/${dll}.dll" DESTINATION .)
    install(DIRECTORY "${VIREO_DIST_DIR}/${dll} data" DESTINATION .)
    list(APPEND required "${dll}.dll" "${dll} data/manual.pdf" "${dll} data/Skins/default.xml")
endforeach()
foreach(notice IN LISTS notices)
    string(REPLACE "|" ";" notice "${notice}")
    list(GET notice 0 folder)
    list(GET notice 1 source)
    list(GET notice 2 name)
    cmake_path(ABSOLUTE_PATH source BASE_DIRECTORY "${library_sources}")
    # Windows' Notepad reads either line ending; older ones only the Windows one. The text is copied as it stands.
    set(copy "${PROJECT_BINARY_DIR}/Licences/${folder}/${name}")
    file(READ "${source}" text)
    string(REGEX REPLACE "\r?\n" "\r\n" text "${text}")
    file(WRITE "${copy}" "${text}")
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${source}")
    install(FILES "${copy}" DESTINATION "Licences/${folder}")
    list(APPEND required "Licences/${folder}/${name}")
endforeach()

configure_file("${PROJECT_SOURCE_DIR}/Docs/install.txt" "${PROJECT_BINARY_DIR}/Install.txt" @ONLY NEWLINE_STYLE WIN32)
install(FILES "${PROJECT_BINARY_DIR}/Install.txt" DESTINATION .)

set(CPACK_GENERATOR ZIP)
set(CPACK_PACKAGE_NAME TesselEq)
set(CPACK_PACKAGE_VERSION "${VIREO_PRODUCT_VERSION}")
set(CPACK_PACKAGE_FILE_NAME "TesselEq-${VIREO_PRODUCT_VERSION}-win32")
set(CPACK_PACKAGE_DIRECTORY "${PROJECT_BINARY_DIR}/package")
set(CPACK_PACKAGE_CHECKSUM SHA256)
set(CPACK_VIREO_REQUIRED_FILES "${required}")
set(CPACK_POST_BUILD_SCRIPTS "${CMAKE_CURRENT_LIST_DIR}/PackageCheck.cmake")
include(CPack)
