include(CMakePackageConfigHelpers)

set(VYL_CMAKE_DIR ${CMAKE_INSTALL_LIBDIR}/cmake/vylchem)

install(TARGETS vylchem EXPORT vylchemTargets
  ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR}
  LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR}
  RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${VYL_PUBLIC_HEADERS} DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/vylchem)
install(EXPORT vylchemTargets NAMESPACE vylchem:: DESTINATION ${VYL_CMAKE_DIR})
export(EXPORT vylchemTargets NAMESPACE vylchem:: FILE ${CMAKE_CURRENT_BINARY_DIR}/vylchemTargets.cmake)

configure_package_config_file(${CMAKE_CURRENT_LIST_DIR}/vylchemConfig.cmake.in
  ${CMAKE_CURRENT_BINARY_DIR}/vylchemConfig.cmake INSTALL_DESTINATION ${VYL_CMAKE_DIR})
write_basic_package_version_file(${CMAKE_CURRENT_BINARY_DIR}/vylchemConfigVersion.cmake
  COMPATIBILITY SameMajorVersion)
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/vylchemConfig.cmake
  ${CMAKE_CURRENT_BINARY_DIR}/vylchemConfigVersion.cmake DESTINATION ${VYL_CMAKE_DIR})

configure_file(${CMAKE_CURRENT_LIST_DIR}/vylchem.pc.in ${CMAKE_CURRENT_BINARY_DIR}/vylchem.pc @ONLY)
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/vylchem.pc DESTINATION ${CMAKE_INSTALL_LIBDIR}/pkgconfig)
