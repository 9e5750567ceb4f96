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
# Resource scripts: the header of their names, the <windows.h> and kin that include it, and
# swipelist_add_resources with its embedding step.
install(FILES ${SWIPELIST_RC_HEADERS} DESTINATION include/platform)
file(GLOB RC_WRAPPERS CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/platform/rc/*.h)
install(FILES ${RC_WRAPPERS} DESTINATION include/platform/rc)
install(FILES ${PROJECT_SOURCE_DIR}/cmake/SwipeListResources.cmake
              ${PROJECT_SOURCE_DIR}/cmake/EmbedResources.cmake
  DESTINATION lib/cmake/SwipeList)
install(EXPORT SwipeListTargets NAMESPACE SwipeList:: DESTINATION lib/cmake/SwipeList)
configure_package_config_file(${PROJECT_SOURCE_DIR}/cmake/SwipeListConfig.cmake.in
  ${CMAKE_BINARY_DIR}/SwipeListConfig.cmake INSTALL_DESTINATION lib/cmake/SwipeList)
write_basic_package_version_file(${CMAKE_BINARY_DIR}/SwipeListConfigVersion.cmake
  COMPATIBILITY SameMajorVersion)
install(FILES ${CMAKE_BINARY_DIR}/SwipeListConfig.cmake ${CMAKE_BINARY_DIR}/SwipeListConfigVersion.cmake
  DESTINATION lib/cmake/SwipeList)
