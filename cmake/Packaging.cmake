# SPDX-License-Identifier: MIT
# What an install and the Debian package hold, and how the package is made:
#   cmake --build build --target package   gives talven_<version>_<arch>.deb
include(GNUInstallDirs)

# Completion of both programs' commands and options, loaded by each program's name (zsh
# reads the one file for both).
foreach(program talven talven-cli)
  install(FILES ${PROJECT_SOURCE_DIR}/res/completion/talven-cli
          DESTINATION ${CMAKE_INSTALL_DATADIR}/bash-completion/completions RENAME ${program})
  install(FILES ${PROJECT_SOURCE_DIR}/res/completion/talven-cli.fish
          DESTINATION ${CMAKE_INSTALL_DATADIR}/fish/vendor_completions.d RENAME ${program}.fish)
endforeach()
install(FILES ${PROJECT_SOURCE_DIR}/res/completion/_talven-cli
        DESTINATION ${CMAKE_INSTALL_DATADIR}/zsh/vendor-completions)
install(FILES ${PROJECT_SOURCE_DIR}/res/io.github.talven.Talven.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${PROJECT_SOURCE_DIR}/res/io.github.talven.Talven.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
# The program's icon at the sizes of the icon theme (tools/make-icons.py draws them).
foreach(size 16 22 24 32 48 64 128 256)
  install(FILES ${PROJECT_SOURCE_DIR}/res/icons/talven-${size}.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps RENAME talven.png)
endforeach()

# Manual pages and the changelog compressed as Debian keeps them, with no time stamp.
find_program(GZIP gzip REQUIRED)
set(compressed)
foreach(file doc/man/talven.1 doc/man/talven-cli.1 res/debian/changelog)
  get_filename_component(name ${file} NAME)
  add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/packaging/${name}.gz
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/packaging
    COMMAND ${GZIP} -9n -c ${PROJECT_SOURCE_DIR}/${file} > ${CMAKE_BINARY_DIR}/packaging/${name}.gz
    DEPENDS ${PROJECT_SOURCE_DIR}/${file} VERBATIM)
  list(APPEND compressed ${CMAKE_BINARY_DIR}/packaging/${name}.gz)
endforeach()
add_custom_target(talven_compressed_docs ALL DEPENDS ${compressed})
install(FILES ${CMAKE_BINARY_DIR}/packaging/talven.1.gz ${CMAKE_BINARY_DIR}/packaging/talven-cli.1.gz
        DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES ${CMAKE_BINARY_DIR}/packaging/changelog.gz ${PROJECT_SOURCE_DIR}/res/debian/copyright
        DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/talven)
install(FILES ${PROJECT_SOURCE_DIR}/res/debian/lintian-overrides
        DESTINATION ${CMAKE_INSTALL_DATADIR}/lintian/overrides RENAME talven)
# The guide where documentation is looked for too: a link to it, which the program does
# not need.
install(CODE "file(MAKE_DIRECTORY \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_DATADIR}/doc/talven\")
  file(CREATE_LINK ../../talven/guide
       \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_DATADIR}/doc/talven/guide\" SYMBOLIC)")

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME talven)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "The TALVEN developers")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "write AutoCAD script files for batch work on drawings")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "TALVEN developers <developers@talven.invalid>")
set(CPACK_DEBIAN_PACKAGE_SECTION graphics)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# The long description; CPack puts the summary above it. One string: a CMake list
# would be joined with semicolons.
string(CONCAT CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "TALVEN writes AutoCAD script files (.SCR): each line opens one drawing in\n"
    "AutoCAD, runs a fixed sequence of commands on it (save as an older release,\n"
    "copy into a new drawing, purge, or your own commands) and saves it. The\n"
    "scripts are run from within AutoCAD. talven-cli writes the same scripts from\n"
    "the command line.")
# The dependencies are worked out from the shared libraries the programs use.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Help opens the guide with xdg-open.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "xdg-utils")
include(CPack)
