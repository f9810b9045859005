# Cross-builds for 64-bit Windows with Debian's MinGW-w64 (g++, the POSIX-threads
# variant). Every program and DLL links the GCC, C++ and threads runtimes
# statically, so nothing from MinGW has to travel with them.
#
# HARBRIX_WINDOWS_KIT names the prefix of the Windows Qt kit that
# scripts/build-windows-kit makes; packages are looked up there and in
# MinGW's own sysroot only, never among the build machine's Linux packages.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(CMAKE_C_COMPILER x86_64-w64-mingw32-gcc-posix)
set(CMAKE_CXX_COMPILER x86_64-w64-mingw32-g++-posix)
set(CMAKE_RC_COMPILER x86_64-w64-mingw32-windres)

set(CMAKE_EXE_LINKER_FLAGS_INIT "-static")
set(CMAKE_SHARED_LINKER_FLAGS_INIT "-static")
set(CMAKE_MODULE_LINKER_FLAGS_INIT "-static")

list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES HARBRIX_WINDOWS_KIT)
set(CMAKE_FIND_ROOT_PATH /usr/x86_64-w64-mingw32)
if(HARBRIX_WINDOWS_KIT)
  list(APPEND CMAKE_FIND_ROOT_PATH "${HARBRIX_WINDOWS_KIT}")
  list(APPEND CMAKE_PREFIX_PATH "${HARBRIX_WINDOWS_KIT}")
endif()
# Qt's build tools (moc, rcc, uic) are the build machine's own, from Debian.
set(QT_HOST_PATH /usr CACHE PATH "Qt for the build machine")
if(NOT QT_HOST_PATH_CMAKE_DIR)
  set(QT_HOST_PATH_CMAKE_DIR /usr/lib/${CMAKE_HOST_SYSTEM_PROCESSOR}-linux-gnu/cmake CACHE PATH "its CMake packages")
endif()
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# zlib is Debian's MinGW build (libz-mingw-w64-dev), linked statically.
set(ZLIB_LIBRARY /usr/x86_64-w64-mingw32/lib/libz.a CACHE FILEPATH "zlib for Windows")
set(ZLIB_INCLUDE_DIR /usr/x86_64-w64-mingw32/include CACHE PATH "zlib headers for Windows")
