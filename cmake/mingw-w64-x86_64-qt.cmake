# Cross build for 64-bit Windows with Debian's MinGW-w64 compilers (posix
# thread model), linking against shared libraries: the Qt that
# scripts/build-qt-windows makes is built with it, and so is the editor that
# runs against that Qt, so that both share one C++ runtime (the MinGW DLLs
# shipped beside the executable).
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(TAMSORIL_MINGW_TRIPLE x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${TAMSORIL_MINGW_TRIPLE}-gcc-posix)
set(CMAKE_CXX_COMPILER ${TAMSORIL_MINGW_TRIPLE}-g++-posix)
set(CMAKE_RC_COMPILER ${TAMSORIL_MINGW_TRIPLE}-windres)

list(APPEND CMAKE_FIND_ROOT_PATH /usr/${TAMSORIL_MINGW_TRIPLE})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# Debian's wine64 package keeps its loader off the PATH.
if(NOT CMAKE_CROSSCOMPILING_EMULATOR)
  find_program(TAMSORIL_WINE NAMES wine64 wine PATHS /usr/lib/wine NO_DEFAULT_PATH)
  if(NOT TAMSORIL_WINE)
    find_program(TAMSORIL_WINE NAMES wine64 wine)
  endif()
  if(TAMSORIL_WINE)
    set(CMAKE_CROSSCOMPILING_EMULATOR ${TAMSORIL_WINE})
  endif()
endif()
