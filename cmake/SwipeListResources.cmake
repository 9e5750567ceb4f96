# swipelist_add_resources(target file.rc [DEPENDS file...]): compiles a program's resource
# script with windres into .res data and links it into the target, where it registers itself
# before WinMain runs, so that the resource calls find what the script declares. The script
# sees the device's own headers for resource scripts (<windows.h> and its kin) and nothing of
# any other platform. DEPENDS names files the script pulls in (icons, data files), which are
# found in the script's folder and the target's build folder whatever their letter case and
# slashes, as the system's resource compiler finds them.
# Used in the project's build and, installed with the SwipeList package, by other programs.
include_guard(GLOBAL)

find_program(SWIPELIST_WINDRES NAMES x86_64-w64-mingw32-windres windres
  DOC "The resource compiler (Debian: binutils-mingw-w64-x86-64)")
find_program(SWIPELIST_RC_PREPROCESSOR NAMES cpp DOC "The C preprocessor windres runs")
set(SWIPELIST_EMBED_SCRIPT ${CMAKE_CURRENT_LIST_DIR}/EmbedResources.cmake)
set(SWIPELIST_RC_RUNNER ${CMAKE_CURRENT_LIST_DIR}/RunResourceCompiler.cmake)

function(swipelist_add_resources target rc_file)
  cmake_parse_arguments(PARSE_ARGV 2 arg "" "" "DEPENDS")
  if(NOT SWIPELIST_WINDRES OR NOT SWIPELIST_RC_PREPROCESSOR)
    message(FATAL_ERROR "swipelist_add_resources: windres and cpp are needed "
      "(Debian: apt-get install binutils-mingw-w64-x86-64 cpp)")
  endif()
  get_filename_component(rc_path ${rc_file} ABSOLUTE)
  get_filename_component(rc_dir ${rc_path} DIRECTORY)
  get_filename_component(rc_name ${rc_path} NAME_WE)
  set(out_dir ${CMAKE_CURRENT_BINARY_DIR}/${target}_resources)
  set(res ${out_dir}/${rc_name}.res)
  set(source ${out_dir}/${rc_name}_res.cpp)
  set(depends ${rc_path} ${SWIPELIST_RC_HEADERS})
  foreach(file IN LISTS arg_DEPENDS)
    get_filename_component(file ${file} ABSOLUTE)
    list(APPEND depends ${file})
  endforeach()
  # The device's headers for scripts, and -nostdinc: the script's <windows.h> is the device's,
  # no system header is reachable. The files it names are found in its folder and the
  # target's build folder, whatever their case (RunResourceCompiler.cmake).
  file(WRITE ${out_dir}/compiled.ok "ok\n")
  add_custom_command(OUTPUT ${res}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${out_dir}
    COMMAND ${CMAKE_COMMAND} -DWINDRES=${SWIPELIST_WINDRES} -DCPP=${SWIPELIST_RC_PREPROCESSOR}
            -DRC=${rc_path} -DRES=${res} -DSTAGE=${out_dir}/files -DWORKDIR=${CMAKE_CURRENT_BINARY_DIR}
            "-DINCLUDES=${SWIPELIST_RC_INCLUDE_DIRS}" "-DSEARCH=${rc_dir};${CMAKE_CURRENT_BINARY_DIR}"
            -DSTATUS=${out_dir}/compiled.status -P ${SWIPELIST_RC_RUNNER}
    COMMAND ${CMAKE_COMMAND} -E compare_files ${out_dir}/compiled.status ${out_dir}/compiled.ok
    WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}
    DEPENDS ${depends} ${SWIPELIST_RC_HEADER_TARGET} ${SWIPELIST_RC_RUNNER}
    COMMENT "Compiling the resource script ${rc_file}"
    VERBATIM)
  add_custom_command(OUTPUT ${source}
    COMMAND ${CMAKE_COMMAND} -DRES=${res} -DOUT=${source} -P ${SWIPELIST_EMBED_SCRIPT}
    DEPENDS ${res} ${SWIPELIST_EMBED_SCRIPT}
    COMMENT "Embedding ${rc_name}.res"
    VERBATIM)
  target_sources(${target} PRIVATE ${source})
endfunction()
