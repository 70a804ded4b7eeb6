# The Debian package of the command-line tools, ninefold-tools: what the
# native tree installs (tools/CMakeLists.txt), under /usr, with the
# copyright and changelog that Debian asks of every package (installed by
# `cmake --install` too, in share/doc/ninefold-tools, beside the README).
# Making it needs `file` and dpkg-shlibdeps (dpkg-dev), or it fails and
# says so.
#
#   cmake --build build/tools --target package
#     -> build/tools/ninefold-tools_<version>_<architecture>.deb

include(GNUInstallDirs)
execute_process(COMMAND dpkg --print-architecture OUTPUT_VARIABLE ninefold_deb_architecture
                OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
if(NOT ninefold_deb_architecture)
  return()  # no dpkg here: install works, no Debian package
endif()

set(ninefold_deb_doc ${PROJECT_BINARY_DIR}/deb/doc)
file(MAKE_DIRECTORY ${ninefold_deb_doc})
configure_file(${PROJECT_SOURCE_DIR}/tools/package/copyright ${ninefold_deb_doc}/copyright COPYONLY)
configure_file(${PROJECT_SOURCE_DIR}/tools/package/changelog ${ninefold_deb_doc}/changelog @ONLY)
add_custom_command(OUTPUT ${ninefold_deb_doc}/changelog.gz
  COMMAND gzip -9nkf changelog
  WORKING_DIRECTORY ${ninefold_deb_doc}
  DEPENDS ${ninefold_deb_doc}/changelog)
add_custom_target(ninefold_deb_doc ALL DEPENDS ${ninefold_deb_doc}/changelog.gz)
install(FILES ${ninefold_deb_doc}/copyright ${ninefold_deb_doc}/changelog.gz
        DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/ninefold-tools)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME ninefold-tools)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "The Ninefold team")
set(CPACK_PACKAGE_CONTACT "The Ninefold team <ninefold@users.noreply.invalid>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "nine digits, four signs, one target: exact counts")
# The extended description, as CPack writes it into the control file (it
# indents each line and turns an empty one into " .").
set(CPACK_PACKAGE_DESCRIPTION
    "The command-line tools of Ninefold, a program that looks by random trial
for arithmetic expressions using each of the digits 1 to 9 once, joined by
+ - / *, whose value written as text equals a target.

ninefold-eval evaluates such expressions exactly as the program does, fold
by fold with --steps. ninefold-solve answers for all 23,781,703,680 of them,
exactly and mostly within a few seconds: how many give a target, the chance
and expected time of a hit, the tally of the whole numbers, or the values
nearest to a number.")
set(CPACK_DEBIAN_PACKAGE_SECTION math)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_ARCHITECTURE ${ninefold_deb_architecture})
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_FILE_NAME ${CPACK_PACKAGE_NAME}_${PROJECT_VERSION}_${ninefold_deb_architecture}.deb)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
# `file` and dpkg-shlibdeps, checked when the package is made (they may be
# installed after the configuration).
set(CPACK_PRE_BUILD_SCRIPTS ${PROJECT_SOURCE_DIR}/tools/package/prerequisites.cmake)
include(CPack)
