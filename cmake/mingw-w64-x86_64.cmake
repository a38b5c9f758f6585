# Cross-building the Windows programs with Debian's MinGW-w64 compilers (x86-64), linked
# statically so that nothing else needs installing on the PC. The POSIX-thread flavour of the
# compiler has the C++ threads library whole.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(OSV_MINGW_PREFIX x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${OSV_MINGW_PREFIX}-gcc-posix)
set(CMAKE_CXX_COMPILER ${OSV_MINGW_PREFIX}-g++-posix)
set(CMAKE_RC_COMPILER ${OSV_MINGW_PREFIX}-windres)

set(CMAKE_FIND_ROOT_PATH /usr/${OSV_MINGW_PREFIX})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

set(CMAKE_EXE_LINKER_FLAGS_INIT "-static")
set(CMAKE_EXE_LINKER_FLAGS_RELEASE_INIT "-s")

# Test programs run under Wine here.
find_program(OSV_WINE NAMES wine64 wine PATHS /usr/lib/wine NO_CMAKE_FIND_ROOT_PATH)
if(OSV_WINE)
  set(CMAKE_CROSSCOMPILING_EMULATOR ${OSV_WINE})
endif()
