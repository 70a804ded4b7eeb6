# Test set-up for every tree that has tests.
#
# Natively, GoogleTest comes from the system and every test case becomes a
# CTest test. In the Windows trees GoogleTest is built from its sources, each
# test program is one CTest test run under Wine through the emulator wrapper,
# and all of them share one Wine prefix and one persistent wineserver (the
# "wine" fixture).

# Without tests (NINEFOLD_TESTS off: the tools alone) nothing of it is
# needed, and ninefold_add_test adds nothing.
if(NOT NINEFOLD_TESTS)
  function(ninefold_add_test)
  endfunction()
  return()
endif()

enable_testing()

if(CMAKE_CROSSCOMPILING)
  include(NinefoldWine)
  if(CMAKE_SYSTEM_PROCESSOR STREQUAL "x86_64")
    ninefold_wine_for(64 NINEFOLD_WINE_LOADER NINEFOLD_WINEARCH NINEFOLD_WINESERVER)
  else()
    ninefold_wine_for(32 NINEFOLD_WINE_LOADER NINEFOLD_WINEARCH NINEFOLD_WINESERVER)
  endif()
  set(NINEFOLD_WINEPREFIX ${CMAKE_BINARY_DIR}/wineprefix)
  foreach(script wine-env.sh wine-run.sh wine-prefix.sh)
    configure_file(${CMAKE_CURRENT_LIST_DIR}/${script}.in ${CMAKE_BINARY_DIR}/${script}
                   @ONLY FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE
                   GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
  endforeach()
  set(CMAKE_CROSSCOMPILING_EMULATOR ${CMAKE_BINARY_DIR}/wine-run.sh)

  set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
  set(BUILD_GMOCK OFF CACHE BOOL "" FORCE)
  add_subdirectory(/usr/src/googletest ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)
  set(NINEFOLD_GTEST_MAIN gtest_main)

  add_test(NAME wine_prefix_up COMMAND ${CMAKE_BINARY_DIR}/wine-prefix.sh up)
  add_test(NAME wine_prefix_down COMMAND ${CMAKE_BINARY_DIR}/wine-prefix.sh down)
  set_tests_properties(wine_prefix_up PROPERTIES FIXTURES_SETUP wine)
  set_tests_properties(wine_prefix_down PROPERTIES FIXTURES_CLEANUP wine)
else()
  find_package(GTest REQUIRED)
  include(GoogleTest)
  set(NINEFOLD_GTEST_MAIN GTest::gtest_main)
endif()

# ninefold_add_test(<name> SOURCES <files...> LIBS <libraries...>)
function(ninefold_add_test name)
  cmake_parse_arguments(T "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  target_link_libraries(${name} PRIVATE ${T_LIBS} ${NINEFOLD_GTEST_MAIN})
  if(CMAKE_CROSSCOMPILING)
    add_test(NAME ${name} COMMAND ${name})
    set_tests_properties(${name} PROPERTIES FIXTURES_REQUIRED wine TIMEOUT 300)
  else()
    gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST PROPERTIES TIMEOUT 300)
  endif()
endfunction()
