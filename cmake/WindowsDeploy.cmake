# SPDX-License-Identifier: MIT
# What the Windows distribution holds beside the programs: the Qt DLLs and plugins they
# load, the C++ runtime DLLs (one shared runtime for the programs and Qt), the licence
# texts with the written offer of Qt's source. Installed into one flat folder, as
# Windows programs are.

# The runtime DLLs of the compiler that built the programs.
foreach(dll libstdc++-6.dll libgcc_s_seh-1.dll libwinpthread-1.dll)
  execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=${dll}
                  OUTPUT_VARIABLE found OUTPUT_STRIP_TRAILING_WHITESPACE)
  if(NOT IS_ABSOLUTE "${found}")
    find_file(found_${dll} ${dll} PATHS /usr/x86_64-w64-mingw32/lib NO_CMAKE_FIND_ROOT_PATH)
    set(found ${found_${dll}})
  endif()
  if(NOT EXISTS "${found}")
    message(FATAL_ERROR "The runtime DLL ${dll} of ${CMAKE_CXX_COMPILER} was not found")
  endif()
  list(APPEND TALVEN_RUNTIME_DLLS ${found})
endforeach()

install(FILES ${TALVEN_RUNTIME_DLLS} $<TARGET_FILE:Qt6::Core> $<TARGET_FILE:Qt6::Gui>
              $<TARGET_FILE:Qt6::Widgets> DESTINATION .)
install(FILES $<TARGET_FILE:Qt6::QWindowsIntegrationPlugin> DESTINATION platforms)
install(FILES $<TARGET_FILE:Qt6::QWindowsVistaStylePlugin> DESTINATION styles)

# Qt is under the LGPL 3: its texts, and which Debian source it was built from.
get_target_property(qt_core_location Qt6::Core IMPORTED_LOCATION_RELEASE)
get_filename_component(qt_prefix "${qt_core_location}" DIRECTORY)
get_filename_component(qt_prefix "${qt_prefix}" DIRECTORY)
file(STRINGS ${qt_prefix}/talven-qt-build.txt TALVEN_QT_SOURCE LIMIT_COUNT 1)
configure_file(${PROJECT_SOURCE_DIR}/res/windows/QT-NOTICE.txt.in
               ${CMAKE_BINARY_DIR}/windows/QT-NOTICE.txt @ONLY)
install(FILES ${PROJECT_SOURCE_DIR}/LICENSE DESTINATION . RENAME LICENSE.txt)
install(FILES ${CMAKE_BINARY_DIR}/windows/QT-NOTICE.txt
              ${qt_prefix}/licenses/LGPL-3.0-only.txt ${qt_prefix}/licenses/GPL-3.0-only.txt
        DESTINATION licenses)
