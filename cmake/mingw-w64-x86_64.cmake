# Cross build for 64-bit Windows with Debian's mingw-w64 toolchain (the posix thread flavour,
# which has the C++11 thread support).
#   cmake -S . -B build/windows -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(TARNEL_MINGW_HOST x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${TARNEL_MINGW_HOST}-gcc-posix)
set(CMAKE_CXX_COMPILER ${TARNEL_MINGW_HOST}-g++-posix)
set(CMAKE_RC_COMPILER ${TARNEL_MINGW_HOST}-windres)

# Headers and libraries come only from the target's root; programs from the build machine.
set(CMAKE_FIND_ROOT_PATH /usr/${TARNEL_MINGW_HOST})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# Every program is one self-contained file: no C or C++ runtime DLL beside it.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static -static-libgcc -static-libstdc++")

# Test programs run under Wine; the wrapper gives them a scratch prefix and a quiet log.
set(CMAKE_CROSSCOMPILING_EMULATOR ${CMAKE_CURRENT_LIST_DIR}/../scripts/wine-run.sh)
