# Cross-compiling for 64-bit Windows with Debian's g++-mingw-w64-x86-64-posix; the tests run
# under Wine. Use with -DKORLAVO_CORE_ONLY=ON: Qt for Windows is not packaged here.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(CMAKE_C_COMPILER x86_64-w64-mingw32-gcc-posix)
set(CMAKE_CXX_COMPILER x86_64-w64-mingw32-g++-posix)
set(CMAKE_RC_COMPILER x86_64-w64-mingw32-windres)
set(CMAKE_FIND_ROOT_PATH /usr/x86_64-w64-mingw32)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
# Static, so each test runs on its own without the compiler's DLLs beside it.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static")

# Debian's wine64 keeps its 64-bit loader in Wine's library folder, off the PATH.
find_program(KORLAVO_WINE64 NAMES wine64 wine
             PATHS /usr/lib/wine /usr/lib/x86_64-linux-gnu/wine NO_DEFAULT_PATH)
find_program(KORLAVO_WINE64 NAMES wine64 wine)
if(KORLAVO_WINE64)
    set(CMAKE_CROSSCOMPILING_EMULATOR ${KORLAVO_WINE64})
endif()
