# The library. Its sources compile once, position-independent and with every
# symbol hidden but the public API (VYL_API, Vyl_export.h); the static and the
# shared library are both linked from these objects, so a second kind costs one
# link and no second compile. BUILD_SHARED_LIBS chooses the kind that becomes
# vylchem::vylchem and is installed. The other kind is linked only for the
# tests: a static library for the tests that reach the internals in a shared
# build, a shared one for the package tests in a static build.

find_package(PkgConfig REQUIRED)
pkg_check_modules(vylchem_deps REQUIRED IMPORTED_TARGET ${VYL_PKG_MODULES})
find_package(Threads REQUIRED)
set(VYL_LINK_DEPS PkgConfig::vylchem_deps Threads::Threads)

configure_file(${CMAKE_CURRENT_LIST_DIR}/Vyl_version.h.in ${PROJECT_BINARY_DIR}/include/Vyl_version.h @ONLY)
list(APPEND VYL_PUBLIC_HEADERS ${PROJECT_BINARY_DIR}/include/Vyl_version.h)

set(VYL_INCLUDE_DIRS ${PROJECT_BINARY_DIR}/include)
foreach(dir IN LISTS VYL_SUBSYSTEMS)
  list(APPEND VYL_INCLUDE_DIRS ${PROJECT_SOURCE_DIR}/${dir})
endforeach()

add_library(vylchem_objects OBJECT ${VYL_SOURCES})
vyl_set_warnings(vylchem_objects)
set_target_properties(vylchem_objects PROPERTIES
  POSITION_INDEPENDENT_CODE ON
  CXX_VISIBILITY_PRESET hidden
  VISIBILITY_INLINES_HIDDEN ON)
target_compile_features(vylchem_objects PUBLIC cxx_std_20)
target_include_directories(vylchem_objects PUBLIC ${VYL_INCLUDE_DIRS})
target_link_libraries(vylchem_objects PRIVATE ${VYL_LINK_DEPS})

# The ABI of a 0.x version changes with the minor version, later ones with the
# major version; the SONAME and the package version file follow that.
if(PROJECT_VERSION_MAJOR EQUAL 0)
  set(VYL_SOVERSION ${PROJECT_VERSION_MAJOR}.${PROJECT_VERSION_MINOR})
  set(VYL_VERSION_COMPATIBILITY SameMinorVersion)
else()
  set(VYL_SOVERSION ${PROJECT_VERSION_MAJOR})
  set(VYL_VERSION_COMPATIBILITY SameMajorVersion)
endif()

# vyl_link_library(<target> STATIC|SHARED): libvylchem of that kind.
function(vyl_link_library target kind)
  add_library(${target} ${kind} $<TARGET_OBJECTS:vylchem_objects>)
  set_target_properties(${target} PROPERTIES
    OUTPUT_NAME vylchem
    EXPORT_NAME vylchem
    VERSION ${PROJECT_VERSION}
    SOVERSION ${VYL_SOVERSION})
  target_compile_features(${target} PUBLIC cxx_std_20)
  target_include_directories(${target} PUBLIC
    "$<BUILD_INTERFACE:${VYL_INCLUDE_DIRS}>"
    $<INSTALL_INTERFACE:${CMAKE_INSTALL_INCLUDEDIR}/vylchem>)
  target_link_libraries(${target} PRIVATE ${VYL_LINK_DEPS})
  # A dependency missing from the link fails here rather than in a program
  # (the sanitizer runtimes are linked into programs only).
  if(kind STREQUAL "SHARED" AND NOT VYL_SANITIZE AND NOT VYL_LIBFUZZER)
    target_link_options(${target} PRIVATE LINKER:--no-undefined)
  endif()
endfunction()

if(BUILD_SHARED_LIBS)
  set(VYL_KIND shared)
  set(VYL_OTHER_KIND static)
else()
  set(VYL_KIND static)
  set(VYL_OTHER_KIND shared)
endif()
string(TOUPPER ${VYL_KIND} _kind)
vyl_link_library(vylchem ${_kind})
add_library(vylchem::vylchem ALIAS vylchem)
add_library(vylchem_${VYL_KIND} ALIAS vylchem)
# The package tests do not run under the sanitizers.
if(VYL_BUILD_TESTS AND (BUILD_SHARED_LIBS OR NOT VYL_SANITIZE))
  string(TOUPPER ${VYL_OTHER_KIND} _kind)
  vyl_link_library(vylchem_${VYL_OTHER_KIND} ${_kind})
endif()
