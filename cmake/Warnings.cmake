# Compiler warnings for the project's own targets.
function(swipelist_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wno-unused-parameter -Wno-missing-field-initializers)
  if(SWIPELIST_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
endfunction()
