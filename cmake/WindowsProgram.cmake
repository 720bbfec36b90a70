# SPDX-License-Identifier: MIT
# The Windows resources of a program: the icon, the manifest and the version Explorer shows.
function(talven_windows_resources target description)
  set(TALVEN_PROGRAM ${target})
  set(TALVEN_DESCRIPTION "${description}")
  set(TALVEN_ICON ${PROJECT_SOURCE_DIR}/res/icons/talven.ico)
  set(TALVEN_MANIFEST ${CMAKE_CURRENT_BINARY_DIR}/${target}.manifest)
  configure_file(${PROJECT_SOURCE_DIR}/res/windows/program.manifest.in ${TALVEN_MANIFEST} @ONLY)
  configure_file(${PROJECT_SOURCE_DIR}/res/windows/program.rc.in
                 ${CMAKE_CURRENT_BINARY_DIR}/${target}.rc @ONLY)
  target_sources(${target} PRIVATE ${CMAKE_CURRENT_BINARY_DIR}/${target}.rc)
endfunction()
