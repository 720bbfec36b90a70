# SPDX-License-Identifier: MIT
# Installs the build into a scratch prefix and checks what a user gets: the programs,
# the manual pages, the user guide and the desktop entry, and a manual page of
# talven-cli that names every command and function its --help names.
#   cmake -DBUILD_DIR=... -DPREFIX=... -DPROJECT_SOURCE_DIR=... -P CheckInstall.cmake
file(REMOVE_RECURSE "${PREFIX}")
execute_process(COMMAND "${CMAKE_COMMAND}" --install "${BUILD_DIR}" --prefix "${PREFIX}"
                RESULT_VARIABLE installed OUTPUT_QUIET)
if(NOT installed EQUAL 0)
  message(FATAL_ERROR "cmake --install failed")
endif()

foreach(file bin/talven bin/talven-cli share/man/man1/talven.1.gz share/man/man1/talven-cli.1.gz
             share/talven/guide/index.html share/talven/guide/images/main-window.png
             share/applications/io.github.talven.Talven.desktop
             share/metainfo/io.github.talven.Talven.metainfo.xml
             share/icons/hicolor/256x256/apps/talven.png share/doc/talven/copyright
             share/doc/talven/guide/index.html share/bash-completion/completions/talven-cli
             share/zsh/vendor-completions/_talven-cli share/fish/vendor_completions.d/talven-cli.fish
             share/talven/translations/talven_de.qm)
  if(NOT EXISTS "${PREFIX}/${file}")
    message(FATAL_ERROR "the install tree has no ${file}")
  endif()
endforeach()

file(READ "${PROJECT_SOURCE_DIR}/doc/man/talven-cli.1" manual)
string(REPLACE "\\-" "-" manual "${manual}")
foreach(args "--help" "write --help")
  separate_arguments(argv UNIX_COMMAND "${args}")
  execute_process(COMMAND "${PREFIX}/bin/talven-cli" ${argv} OUTPUT_VARIABLE help RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "talven-cli ${args} failed")
  endif()
  # The commands, functions and options that the help lists, one at the start of a line.
  string(REGEX MATCHALL "\n  (-?-?[a-z0-9]+)" listed "${help}")
  foreach(entry IN LISTS listed)
    string(STRIP "${entry}" word)
    set(named FALSE)
    foreach(markup ".B " ".BR " ".BI " "\\fB")
      string(FIND "${manual}" "${markup}${word}" found)
      if(NOT found EQUAL -1)
        set(named TRUE)
      endif()
    endforeach()
    if(NOT named)
      message(FATAL_ERROR "talven-cli ${args} names '${word}', the manual page does not")
    endif()
  endforeach()
endforeach()
