# SPDX-FileCopyrightText: 2026 The Kveldor Puzzle developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# Cross-compiles for 64-bit Windows with Debian's MinGW-w64 compilers. The POSIX threading
# variant is the one whose C++ library has std::thread and std::mutex, which Qt 6 needs.
# Libraries and headers come from the MinGW sysroot and the prefixes named in
# CMAKE_PREFIX_PATH (static Qt and libjpeg-turbo); programs run during the build are the
# build machine's own.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(KVELDOR_MINGW_TRIPLET x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${KVELDOR_MINGW_TRIPLET}-gcc-posix)
set(CMAKE_CXX_COMPILER ${KVELDOR_MINGW_TRIPLET}-g++-posix)
set(CMAKE_RC_COMPILER ${KVELDOR_MINGW_TRIPLET}-windres)
set(CMAKE_AR ${KVELDOR_MINGW_TRIPLET}-gcc-ar-posix CACHE FILEPATH "")
set(CMAKE_RANLIB ${KVELDOR_MINGW_TRIPLET}-gcc-ranlib-posix CACHE FILEPATH "")

set(CMAKE_FIND_ROOT_PATH /usr/${KVELDOR_MINGW_TRIPLET})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# The prefixes given to the build (static Qt, libjpeg-turbo) are searched as they are, beside
# the sysroot, rather than looked for inside it.
list(APPEND CMAKE_FIND_ROOT_PATH ${CMAKE_PREFIX_PATH})
