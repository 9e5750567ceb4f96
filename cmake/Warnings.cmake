# Compiler warnings for the project's own targets.
function(swipelist_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wno-unused-parameter -Wno-missing-field-initializers)
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
    # GCC 12 reports impossible overlaps inside std::string's own copies at -O3 (a known
    # false positive of that release), which would fail every Release build.
    target_compile_options(${target} PRIVATE -Wno-restrict)
  endif()
  if(SWIPELIST_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
endfunction()
