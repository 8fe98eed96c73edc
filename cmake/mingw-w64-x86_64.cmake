# Cross build for 64-bit Windows with Debian's MinGW-w64 compilers (the posix
# thread model, which std::thread and std::mutex need). Executables are linked
# statically, so that they run without MinGW's DLLs beside them, and CTest
# runs them under Wine.
#
#   cmake -S . -B build-windows -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(TAMSORIL_MINGW_TRIPLE x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${TAMSORIL_MINGW_TRIPLE}-gcc-posix)
set(CMAKE_CXX_COMPILER ${TAMSORIL_MINGW_TRIPLE}-g++-posix)
set(CMAKE_RC_COMPILER ${TAMSORIL_MINGW_TRIPLE}-windres)

set(CMAKE_FIND_ROOT_PATH /usr/${TAMSORIL_MINGW_TRIPLE})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# Static libraries first: zlib, libstdc++ and winpthread go into the .exe.
set(CMAKE_FIND_LIBRARY_SUFFIXES .a .dll.a .lib)
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static")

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
