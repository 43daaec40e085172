include(CMakePackageConfigHelpers)

set(VYL_CMAKE_DIR ${CMAKE_INSTALL_LIBDIR}/cmake/vylchem)

write_basic_package_version_file(${PROJECT_BINARY_DIR}/vylchemConfigVersion.cmake
  VERSION ${PROJECT_VERSION} COMPATIBILITY ${VYL_VERSION_COMPATIBILITY})

# vylchem.pc finds the install from its own place (${pcfiledir}), so the
# install can be moved; only directories given as absolute paths stay fixed.
file(RELATIVE_PATH VYL_PC_PREFIX "/${CMAKE_INSTALL_LIBDIR}/pkgconfig" "/")
string(REGEX REPLACE "/$" "" VYL_PC_PREFIX "${VYL_PC_PREFIX}")
foreach(dir IN ITEMS LIBDIR INCLUDEDIR)
  if(IS_ABSOLUTE "${CMAKE_INSTALL_${dir}}")
    set(VYL_PC_${dir} "${CMAKE_INSTALL_${dir}}")
  else()
    set(VYL_PC_${dir} "\${prefix}/${CMAKE_INSTALL_${dir}}")
  endif()
endforeach()

# vyl_install_package(<kind> <target> [EXCLUDE_FROM_ALL]): installs the library
# of that kind (static or shared) with the headers, the CMake package and
# vylchem.pc as the install component vylchem_<kind>.
function(vyl_install_package kind target)
  set(component COMPONENT vylchem_${kind} ${ARGN})
  # A program links a static library's dependencies itself.
  set(VYL_PC_REQUIRES "")
  set(VYL_PC_THREAD_LIBS "")
  if(kind STREQUAL "static")
    list(JOIN VYL_PKG_MODULES ", " modules)
    set(VYL_PC_REQUIRES "Requires: ${modules}")
    set(VYL_PC_THREAD_LIBS "${CMAKE_THREAD_LIBS_INIT}")
  endif()
  set(dir ${PROJECT_BINARY_DIR}/package-${kind})
  configure_file(${CMAKE_CURRENT_FUNCTION_LIST_DIR}/vylchem.pc.in ${dir}/vylchem.pc @ONLY)
  # The targets files of the two kinds need names of their own: CMake
  # generates both into one folder of the build tree.
  set(VYL_TARGETS_FILE vylchemTargets-${kind}.cmake)
  configure_package_config_file(${CMAKE_CURRENT_FUNCTION_LIST_DIR}/vylchemConfig.cmake.in
    ${dir}/vylchemConfig.cmake INSTALL_DESTINATION ${VYL_CMAKE_DIR})

  install(TARGETS ${target} EXPORT vylchemTargets-${kind} ${component}
    ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR}
    LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR}
    RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
  install(FILES ${VYL_PUBLIC_HEADERS} DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/vylchem ${component})
  install(EXPORT vylchemTargets-${kind} FILE ${VYL_TARGETS_FILE} NAMESPACE vylchem::
    DESTINATION ${VYL_CMAKE_DIR} ${component})
  install(FILES ${dir}/vylchemConfig.cmake ${PROJECT_BINARY_DIR}/vylchemConfigVersion.cmake
    DESTINATION ${VYL_CMAKE_DIR} ${component})
  install(FILES ${dir}/vylchem.pc DESTINATION ${CMAKE_INSTALL_LIBDIR}/pkgconfig ${component})
endfunction()

vyl_install_package(${VYL_KIND} vylchem)
# The build tree is a package folder too (vylchem_DIR=<build>).
set(VYL_TARGETS_FILE vylchemTargets.cmake)
export(EXPORT vylchemTargets-${VYL_KIND} NAMESPACE vylchem:: FILE ${PROJECT_BINARY_DIR}/${VYL_TARGETS_FILE})
configure_package_config_file(${CMAKE_CURRENT_LIST_DIR}/vylchemConfig.cmake.in
  ${PROJECT_BINARY_DIR}/vylchemConfig.cmake INSTALL_DESTINATION ${PROJECT_BINARY_DIR})
# The other kind is installed only on request (cmake --install --component),
# which the package tests do.
if(TARGET vylchem_${VYL_OTHER_KIND})
  vyl_install_package(${VYL_OTHER_KIND} vylchem_${VYL_OTHER_KIND} EXCLUDE_FROM_ALL)
endif()
