# Cross build of Windows programs with MinGW-w64 (posix thread model).
# MINGW_ARCH: x86 (the 32-bit programs that ship) or x64 (the same sources
# for testing where the machine cannot run 32-bit code).
if(NOT DEFINED MINGW_ARCH)
    set(MINGW_ARCH "$ENV{MINGW_ARCH}")
endif()
if(MINGW_ARCH STREQUAL "x64")
    set(MINGW_PREFIX x86_64-w64-mingw32)
    set(CMAKE_SYSTEM_PROCESSOR AMD64)
else()
    set(MINGW_PREFIX i686-w64-mingw32)
    set(CMAKE_SYSTEM_PROCESSOR x86)
endif()
# Tried-out compilers and nested builds see the same choice.
set(ENV{MINGW_ARCH} "${MINGW_ARCH}")
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES MINGW_ARCH)

set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_C_COMPILER ${MINGW_PREFIX}-gcc-posix)
set(CMAKE_CXX_COMPILER ${MINGW_PREFIX}-g++-posix)
set(CMAKE_RC_COMPILER ${MINGW_PREFIX}-windres)
set(CMAKE_AR ${MINGW_PREFIX}-ar CACHE FILEPATH "")
set(CMAKE_RANLIB ${MINGW_PREFIX}-ranlib CACHE FILEPATH "")

list(APPEND CMAKE_FIND_ROOT_PATH /usr/${MINGW_PREFIX})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
