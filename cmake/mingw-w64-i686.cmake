# The same cross-build for 32-bit Windows (x86), where window longs and pointers are both 32
# bits: the compile check that the list's code is right for either width.
set(CMAKE_SYSTEM_PROCESSOR i686)
set(SWIPELIST_MINGW_TRIPLE i686-w64-mingw32)
include(${CMAKE_CURRENT_LIST_DIR}/MinGW.cmake)
