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
# Every notice the shipped DLLs' licences ask for, with Windows line ends, and one list of
# them: Qt's, those of the libraries built into Qt's DLLs (from the same source), and those
# of the compiler's runtime DLLs (from the Debian packages they come from).
set(notices ${CMAKE_BINARY_DIR}/windows/licenses)
file(REMOVE_RECURSE ${notices})
set(listing "The licences of what TALVEN for Windows is built from, beside its own (LICENSE.txt):\n\n")
function(talven_notice source name what)
  if(NOT EXISTS "${source}")
    message(FATAL_ERROR "The notice ${source} for ${what} is missing")
  endif()
  file(READ "${source}" text)
  string(REPLACE "\r\n" "\n" text "${text}")
  string(REPLACE "\n" "\r\n" text "${text}")
  file(WRITE ${notices}/${name} "${text}")
  set(listing "${listing}${name}: ${what}\n" PARENT_SCOPE)
endfunction()
talven_notice(${CMAKE_BINARY_DIR}/windows/QT-NOTICE.txt QT-NOTICE.txt
              "Qt ${Qt6_VERSION}, how it is licensed and where its source is")
talven_notice(${qt_prefix}/licenses/LGPL-3.0-only.txt LGPL-3.0-only.txt
              "GNU Lesser General Public License 3, Qt's licence")
talven_notice(${qt_prefix}/licenses/GPL-3.0-only.txt GPL-3.0-only.txt
              "GNU General Public License 3, which the LGPL refers to")
file(STRINGS ${qt_prefix}/licenses/third-party/README.txt built_into_qt)
foreach(line IN LISTS built_into_qt)
  string(REGEX REPLACE ":.*" "" name "${line}")
  string(REGEX REPLACE "^[^:]*: " "" what "${line}")
  talven_notice(${qt_prefix}/licenses/third-party/${name} ${name} "${what}, in Qt's DLLs")
endforeach()
talven_notice(/usr/share/doc/mingw-w64-x86-64-dev/copyright mingw-w64-winpthreads.txt
              "mingw-w64, whose winpthreads is libwinpthread-1.dll")
talven_notice(/usr/share/doc/gcc-mingw-w64-x86-64-posix-runtime/copyright gcc-runtime.txt
              "GCC's runtime libraries, libstdc++-6.dll and libgcc_s_seh-1.dll, under the GPL 3 with the GCC Runtime Library Exception")
string(REPLACE "\n" "\r\n" listing "${listing}")
file(WRITE ${notices}/README.txt "${listing}")
install(DIRECTORY ${notices}/ DESTINATION licenses)
# TALVEN's own, beside the programs, with the same line ends.
talven_notice(${PROJECT_SOURCE_DIR}/LICENSE LICENSE.txt "TALVEN")
file(RENAME ${notices}/LICENSE.txt ${CMAKE_BINARY_DIR}/windows/LICENSE.txt)
install(FILES ${CMAKE_BINARY_DIR}/windows/LICENSE.txt DESTINATION .)
