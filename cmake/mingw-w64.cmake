# Cross-compiling for 64-bit Windows with Debian's g++-mingw-w64-x86-64-posix; programs run under
# Wine. The Qt-free core needs nothing more (-DKORLAVO_CORE_ONLY=ON); the whole program finds Qt
# and the other libraries in the prefixes of packaging/windows/build-libraries.sh, given as
# -DQT_WINDOWS_PREFIX=... -DKORLAVO_WINDOWS_LIBRARIES=..., and Qt's build tools through
# -DQT_HOST_PATH=/usr.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(CMAKE_C_COMPILER x86_64-w64-mingw32-gcc-posix)
set(CMAKE_CXX_COMPILER x86_64-w64-mingw32-g++-posix)
set(CMAKE_RC_COMPILER x86_64-w64-mingw32-windres)
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES QT_WINDOWS_PREFIX KORLAVO_WINDOWS_LIBRARIES)
set(CMAKE_FIND_ROOT_PATH /usr/x86_64-w64-mingw32 ${QT_WINDOWS_PREFIX} ${KORLAVO_WINDOWS_LIBRARIES})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
# Static, so each program runs on its own without the compiler's DLLs beside it; a release
# without its symbols.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static")
set(CMAKE_EXE_LINKER_FLAGS_RELEASE_INIT "-s")

# Debian's wine64 keeps its 64-bit loader in Wine's library folder, off the PATH.
find_program(KORLAVO_WINE64 NAMES wine64 wine
             PATHS /usr/lib/wine /usr/lib/x86_64-linux-gnu/wine NO_DEFAULT_PATH)
find_program(KORLAVO_WINE64 NAMES wine64 wine)
if(KORLAVO_WINE64)
    set(CMAKE_CROSSCOMPILING_EMULATOR ${KORLAVO_WINE64})
endif()
