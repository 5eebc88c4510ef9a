# Cross-compiling for 64-bit Windows with Debian's mingw-w64 toolchain
# (g++-mingw-w64-x86-64-posix: the POSIX thread model, which std::thread needs).
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(TORVELUND_MINGW_TRIPLET x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${TORVELUND_MINGW_TRIPLET}-gcc-posix)
set(CMAKE_CXX_COMPILER ${TORVELUND_MINGW_TRIPLET}-g++-posix)
set(CMAKE_RC_COMPILER ${TORVELUND_MINGW_TRIPLET}-windres)
set(CMAKE_AR ${TORVELUND_MINGW_TRIPLET}-ar CACHE FILEPATH "")
set(CMAKE_RANLIB ${TORVELUND_MINGW_TRIPLET}-ranlib CACHE FILEPATH "")

# Look for libraries and headers only in the target's sysroot (and in the
# prefixes handed over in CMAKE_PREFIX_PATH, such as the cross-built Qt),
# for programs only on the build machine.
set(CMAKE_FIND_ROOT_PATH /usr/${TORVELUND_MINGW_TRIPLET})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
