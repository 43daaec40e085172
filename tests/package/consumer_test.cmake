# Installs the static or the shared library (KIND) into a scratch prefix,
# moves the install to another folder, builds examples/consumer against the
# moved copy (WAY: "cmake" through find_package, "pkgconfig" through
# pkg-config and the compiler alone) and runs it.

# Runs a command; stops the test with its output when it fails.
function(run)
  execute_process(COMMAND ${ARGN} OUTPUT_VARIABLE out ERROR_VARIABLE out RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "failed (${rc}): ${ARGN}\n${out}")
  endif()
  set(run_output "${out}" PARENT_SCOPE)
endfunction()

file(REMOVE_RECURSE ${WORK_DIR})
run(${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${WORK_DIR}/installed --component vylchem_${KIND})
file(RENAME ${WORK_DIR}/installed ${WORK_DIR}/moved)
set(prefix ${WORK_DIR}/moved)

if(WAY STREQUAL "cmake")
  run(${CMAKE_COMMAND} -S ${CMAKE_CURRENT_LIST_DIR} -B ${WORK_DIR}/build -G ${GENERATOR}
    -DCMAKE_CXX_COMPILER=${CXX} -DCMAKE_PREFIX_PATH=${prefix}
    -DCONSUMER_DIR=${CONSUMER_DIR} -DVYL_EXPECTED_VERSION=${VERSION})
  run(${CMAKE_COMMAND} --build ${WORK_DIR}/build)
  set(program ${WORK_DIR}/build/consumer/consumer)
else()
  set(ENV{PKG_CONFIG_PATH} ${prefix}/${LIBDIR}/pkgconfig)
  run(${PKG_CONFIG} --cflags --libs vylchem)
  separate_arguments(flags UNIX_COMMAND "${run_output}")
  run(${CXX} -std=c++20 ${CONSUMER_DIR}/main.cpp -o ${WORK_DIR}/consumer ${flags})
  set(program ${WORK_DIR}/consumer)
  # pkg-config leaves finding a shared library at run time to the system.
  set(ENV{LD_LIBRARY_PATH} ${prefix}/${LIBDIR})
endif()

run(${program})
foreach(expected IN ITEMS "Fe iron 55.845" "numbers: line 1: bad number '2x6'"
                          "vylchem ${VERSION}, headers ${VERSION}")
  string(FIND "${run_output}" "${expected}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "the consumer printed\n${run_output}\nwithout \"${expected}\"")
  endif()
endforeach()
if(NOT run_output MATCHES "label [1-9][0-9]* px wide on yellow")
  message(FATAL_ERROR "the consumer drew no label:\n${run_output}")
endif()
