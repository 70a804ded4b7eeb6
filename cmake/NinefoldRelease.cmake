# The Windows release. `cmake --install` puts the programs (their install
# rules are beside their targets) and README.txt, a short text on their use,
# into one folder; CPack packs that folder as Ninefold-<version>-win32.zip
# (-win64 in the 64-bit tree). The version is the one of project() in
# CMakeLists.txt, like the program's version resource.
#
#   scripts/release.sh    configures, builds and packs build/win32

if(CMAKE_SIZEOF_VOID_P EQUAL 4)
  set(ninefold_release_platform win32)
else()
  set(ninefold_release_platform win64)
endif()

# Windows line ends, for Notepad and its like.
configure_file(${PROJECT_SOURCE_DIR}/docs/README-windows.txt.in
               ${PROJECT_BINARY_DIR}/release/README.txt @ONLY NEWLINE_STYLE WIN32)
install(FILES ${PROJECT_BINARY_DIR}/release/README.txt DESTINATION .)

set(CPACK_GENERATOR ZIP)
set(CPACK_PACKAGE_NAME Ninefold)
set(CPACK_PACKAGE_VENDOR "The Ninefold team")
set(CPACK_PACKAGE_FILE_NAME Ninefold-${PROJECT_VERSION}-${ninefold_release_platform})
include(CPack)
