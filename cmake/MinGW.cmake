# The part the two Windows toolchain files share: Debian's mingw-w64 compilers of the posix
# thread model (std::thread and std::mutex need it) for SWIPELIST_MINGW_TRIPLE, its windres,
# and programs linked statically, so that they run under Wine or on Windows with no DLL of the
# toolchain beside them.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_C_COMPILER ${SWIPELIST_MINGW_TRIPLE}-gcc-posix)
set(CMAKE_CXX_COMPILER ${SWIPELIST_MINGW_TRIPLE}-g++-posix)
set(CMAKE_RC_COMPILER ${SWIPELIST_MINGW_TRIPLE}-windres)
set(CMAKE_FIND_ROOT_PATH /usr/${SWIPELIST_MINGW_TRIPLE})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
# Packages such as an installed SwipeList live anywhere (CMAKE_PREFIX_PATH).
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE BOTH)
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static")
