# Shared part of the mingw-w64 toolchain files.
set(CMAKE_C_COMPILER ${NINEFOLD_MINGW_PREFIX}-gcc-posix)
set(CMAKE_CXX_COMPILER ${NINEFOLD_MINGW_PREFIX}-g++-posix)
set(CMAKE_RC_COMPILER ${NINEFOLD_MINGW_PREFIX}-windres)
set(CMAKE_FIND_ROOT_PATH /usr/${NINEFOLD_MINGW_PREFIX})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)

# Static runtime: the programs need nothing but system DLLs.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static -static-libgcc -static-libstdc++")
set(CMAKE_EXE_LINKER_FLAGS_RELEASE_INIT "-s")


# Include paths on the command line rather than in response files, so that
# compile_commands.json is complete for the static analysis (scripts/tidy.sh).
set(CMAKE_C_USE_RESPONSE_FILE_FOR_INCLUDES OFF)
set(CMAKE_CXX_USE_RESPONSE_FILE_FOR_INCLUDES OFF)
