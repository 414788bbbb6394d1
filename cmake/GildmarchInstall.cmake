include(CMakePackageConfigHelpers)

set(GILDMARCH_EXPORTED_TARGETS engine)
if(TARGET gildmarch)
  list(APPEND GILDMARCH_EXPORTED_TARGETS gildmarch)
endif()

install(TARGETS ${GILDMARCH_EXPORTED_TARGETS} EXPORT GildmarchTargets
  ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR}
  LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR}
  RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR}
  INCLUDES DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/gildmarch)
install(DIRECTORY ${GILDMARCH_ROOT}/engine/ DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/gildmarch/engine
  FILES_MATCHING PATTERN "*.h")
if(TARGET gildmarch)
  install(DIRECTORY ${GILDMARCH_ROOT}/Classes/ DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/gildmarch/Classes
    FILES_MATCHING PATTERN "*.h")
endif()
install(EXPORT GildmarchTargets NAMESPACE Gildmarch:: DESTINATION ${CMAKE_INSTALL_LIBDIR}/cmake/Gildmarch)
configure_package_config_file(${GILDMARCH_ROOT}/cmake/GildmarchConfig.cmake.in
  ${CMAKE_BINARY_DIR}/GildmarchConfig.cmake INSTALL_DESTINATION ${CMAKE_INSTALL_LIBDIR}/cmake/Gildmarch)
write_basic_package_version_file(${CMAKE_BINARY_DIR}/GildmarchConfigVersion.cmake COMPATIBILITY SameMajorVersion)
install(FILES ${CMAKE_BINARY_DIR}/GildmarchConfig.cmake ${CMAKE_BINARY_DIR}/GildmarchConfigVersion.cmake
  DESTINATION ${CMAKE_INSTALL_LIBDIR}/cmake/Gildmarch)
