# SPDX-License-Identifier: MIT
# Cross-compiling for 64-bit Windows with Debian's mingw-w64, the tests run under Wine:
#   cmake -S . -B build-windows -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64.cmake \
#     [-DTALVEN_QT_WINDOWS=PREFIX]
# PREFIX is a Qt for Windows as tools/build-qt-windows builds it (also taken from the
# environment variable of that name); without one, only the core, talven-cli and their
# tests are built.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(CMAKE_C_COMPILER x86_64-w64-mingw32-gcc-posix)
set(CMAKE_CXX_COMPILER x86_64-w64-mingw32-g++-posix)
set(CMAKE_RC_COMPILER x86_64-w64-mingw32-windres)

if(NOT TALVEN_QT_WINDOWS AND DEFINED ENV{TALVEN_QT_WINDOWS})
  set(TALVEN_QT_WINDOWS "$ENV{TALVEN_QT_WINDOWS}")
endif()
set(CMAKE_FIND_ROOT_PATH /usr/x86_64-w64-mingw32 ${TALVEN_QT_WINDOWS})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
if(TALVEN_QT_WINDOWS)
  # The Qt for Windows runs Debian's own moc, rcc and uic of the same version.
  set(QT_HOST_PATH /usr)
  set(QT_HOST_PATH_CMAKE_DIR /usr/lib/x86_64-linux-gnu/cmake)
endif()
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES TALVEN_QT_WINDOWS)

# One C++ runtime in every process: Qt's DLLs link the shared libstdc++, libgcc and
# winpthread, so the programs do too (a static copy in each would give one process two
# heaps and two exception runtimes); the distribution carries the three DLLs.

find_program(TALVEN_WINE NAMES wine64 wine PATHS /usr/lib/wine)
if(TALVEN_WINE)
  set(CMAKE_CROSSCOMPILING_EMULATOR ${TALVEN_WINE})
endif()
