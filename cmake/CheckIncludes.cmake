# Fails when a file of control/, app/ or examples/ includes anything but the system interface,
# the list's header, its own folder's headers or the standard library; or when a file of one
# of platform/'s rooms includes a room above its own (docs/rooms.md).
cmake_policy(SET CMP0057 NEW)  # if(IN_LIST)
file(GLOB_RECURSE files ${ROOT}/control/*.h ${ROOT}/control/*.cpp ${ROOT}/app/*.h ${ROOT}/app/*.cpp
     ${ROOT}/examples/*.h ${ROOT}/examples/*.cpp)
set(bad "")
foreach(f ${files})
  file(STRINGS ${f} lines REGEX "^[ \t]*#[ \t]*include")
  get_filename_component(dir ${f} DIRECTORY)
  get_filename_component(folder ${dir} NAME)
  foreach(line ${lines})
    if(line MATCHES "#[ \t]*include[ \t]*\"([^\"]+)\"")
      set(inc ${CMAKE_MATCH_1})
      if(NOT inc STREQUAL "platform/winapi.h" AND NOT inc MATCHES "^${folder}/[^/]+$" AND NOT inc MATCHES "^control/swipelist.h$"
         AND NOT (inc MATCHES "^[^/]+$" AND EXISTS ${dir}/${inc}))
        list(APPEND bad "${f}: ${line}")
      endif()
    elseif(line MATCHES "#[ \t]*include[ \t]*<([^>]+)>")
      if(CMAKE_MATCH_1 MATCHES "[/.]")
        list(APPEND bad "${f}: ${line}")
      endif()
    endif()
  endforeach()
endforeach()
# The rooms of platform/, lowest first, one rank a line. A file of a room may include its own
# room, the rooms of lower ranks and the fixed interface (platform/winapi.h, platform/win32/,
# platform/device.h); rooms of one rank do not include each other. An upper room reaches a
# lower one's callers through a hook it installs at the device's start, never an include.
set(ROOM_RANKS
  "kernel engine"   # threads, waits, clock, memory; surfaces, regions, fonts, the rasteriser
  "user"            # the window manager
  "gdi crt"         # drawing (on the window manager's visible regions); the C runtime's wide
                    # calls (over the public interface only)
  "resources"       # resource data and the Load* calls
  "dialogs"         # the dialog manager, message boxes and the look the device's surfaces share
  "menus controls"  # menus and accelerators; the standard controls
  "shell"           # the handheld shell
  "backend"         # the back ends and the device's start-up, which assembles every room
  "main")           # the device's main
# Folders of platform/ that are not rooms: the system interface and the SDK-named headers.
set(NOT_ROOMS win32 sdk)
# Includes a room may make against the order, each "file|included header|why"; aim for none.
set(ROOM_EXCEPTIONS)
set(exception_keys "")
foreach(e ${ROOM_EXCEPTIONS})
  string(REGEX REPLACE "^([^|]+\\|[^|]+)\\|.*" "\\1" key "${e}")
  list(APPEND exception_keys "${key}")
endforeach()

set(rank 0)
foreach(line ${ROOM_RANKS})
  string(REPLACE " " ";" names "${line}")
  foreach(room ${names})
    set(RANK_${room} ${rank})
  endforeach()
  math(EXPR rank "${rank} + 1")
endforeach()
file(GLOB platform_dirs LIST_DIRECTORIES true ${ROOT}/platform/*)
foreach(d ${platform_dirs})
  get_filename_component(room ${d} NAME)
  if(IS_DIRECTORY ${d} AND NOT DEFINED RANK_${room} AND NOT room IN_LIST NOT_ROOMS)
    list(APPEND bad "platform/${room}/: a room missing from ROOM_RANKS in cmake/CheckIncludes.cmake")
  endif()
endforeach()
file(GLOB_RECURSE platform_files RELATIVE ${ROOT} ${ROOT}/platform/*.h ${ROOT}/platform/*.cpp)
foreach(f ${platform_files})
  string(REGEX REPLACE "^platform/([^/]+)/.*" "\\1" room "${f}")
  if(room STREQUAL f OR NOT DEFINED RANK_${room})
    continue()  # platform/winapi.h, platform/device.h, the interface's parts, the SDK headers
  endif()
  file(STRINGS ${ROOT}/${f} lines REGEX "^[ \t]*#[ \t]*include[ \t]*\"platform/")
  foreach(line ${lines})
    string(REGEX REPLACE ".*\"(platform/[^\"]+)\".*" "\\1" inc "${line}")
    if(inc MATCHES "^platform/(winapi|device)\\.h$" OR inc MATCHES "^platform/win32/")
      continue()
    endif()
    string(REGEX REPLACE "^platform/([^/]+)/.*" "\\1" target "${inc}")
    if(target STREQUAL room)
      continue()
    endif()
    if(DEFINED RANK_${target} AND RANK_${target} LESS RANK_${room} OR "${f}|${inc}" IN_LIST exception_keys)
      continue()
    endif()
    list(APPEND bad "${f}: ${line} (${room} may not include ${target})")
  endforeach()
endforeach()

if(bad)
  string(REPLACE ";" "\n" bad "${bad}")
  message(FATAL_ERROR "includes outside the layering rule:\n${bad}")
endif()
message(STATUS "include rules hold for ${ROOT}")
