# cmake --install: the libraries, both headers and the SwipeList CMake package.
include(CMakePackageConfigHelpers)
install(TARGETS platform platform_main swipelist win32 EXPORT SwipeListTargets
  ARCHIVE DESTINATION lib LIBRARY DESTINATION lib)
install(FILES ${PROJECT_SOURCE_DIR}/platform/winapi.h DESTINATION include/platform)
# winapi.h includes its parts, one an area, from platform/win32/.
file(GLOB WINAPI_PARTS CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/platform/win32/*.h)
if(WINAPI_PARTS)
  install(FILES ${WINAPI_PARTS} DESTINATION include/platform/win32)
endif()
install(FILES ${PROJECT_SOURCE_DIR}/control/swipelist.h DESTINATION include/control)
# The SDK's header names (<windows.h>, <tchar.h>, ...; the win32 target's include path) and
# the C runtime's wide calls they bring.
file(GLOB SDK_HEADERS CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/platform/sdk/*.h)
install(FILES ${SDK_HEADERS} DESTINATION include/platform/sdk)
install(FILES ${PROJECT_SOURCE_DIR}/platform/crt/wide.h ${PROJECT_SOURCE_DIR}/platform/crt/process.h
  DESTINATION include/platform/crt)
# Resource scripts: the header of their names (which the SDK's names include under
# RC_INVOKED), and swipelist_add_resources with its embedding step.
install(FILES ${SWIPELIST_RC_HEADERS} DESTINATION include/platform)
install(FILES ${PROJECT_SOURCE_DIR}/cmake/SwipeListResources.cmake
              ${PROJECT_SOURCE_DIR}/cmake/EmbedResources.cmake
              ${PROJECT_SOURCE_DIR}/cmake/RunResourceCompiler.cmake
  DESTINATION lib/cmake/SwipeList)
install(EXPORT SwipeListTargets NAMESPACE SwipeList:: DESTINATION lib/cmake/SwipeList)
configure_package_config_file(${PROJECT_SOURCE_DIR}/cmake/SwipeListConfig.cmake.in
  ${CMAKE_BINARY_DIR}/SwipeListConfig.cmake INSTALL_DESTINATION lib/cmake/SwipeList)
write_basic_package_version_file(${CMAKE_BINARY_DIR}/SwipeListConfigVersion.cmake
  COMPATIBILITY SameMajorVersion)
install(FILES ${CMAKE_BINARY_DIR}/SwipeListConfig.cmake ${CMAKE_BINARY_DIR}/SwipeListConfigVersion.cmake
  DESTINATION lib/cmake/SwipeList)
