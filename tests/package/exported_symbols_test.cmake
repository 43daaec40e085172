# The shared library exports the public API and none of the internals: every
# class and free function of the public headers it installs (HEADERS; the
# GTK host's header belongs to a library of its own) is declared with
# VYL_API, and every symbol of namespace vyl that the library exports is one
# of those.
# Besides those it may export instantiations of standard library templates,
# which keep the standard library's own visibility.
execute_process(COMMAND ${NM} -D --defined-only ${LIBRARY} OUTPUT_VARIABLE symbols
  COMMAND_ERROR_IS_FATAL ANY)
set(api "")
set(unmarked "")
foreach(header IN LISTS HEADERS)
  file(READ ${header} text)
  string(APPEND api "${text}")
  # Class definitions and function declarations at namespace scope start at
  # the beginning of a line; templates, inline functions and constants are
  # compiled into the program and need no mark.
  string(REGEX MATCHALL "\n(template[^\n]*\n)?class [A-Za-z_0-9]+[^;\n]*{" classes "${text}")
  string(REGEX MATCHALL "\n(template[^\n]*\n)?[[A-Za-z_][^\n;{}=]*[A-Za-z_0-9]\\(" functions "${text}")
  foreach(declaration IN LISTS classes functions)
    string(STRIP "${declaration}" declaration)
    if(NOT declaration MATCHES "VYL_API|^(template|constexpr|inline|using|static|friend|enum|struct|namespace|typedef)[ <]")
      list(APPEND unmarked "${header}: ${declaration}")
    endif()
  endforeach()
endforeach()
if(unmarked)
  list(JOIN unmarked "\n" unmarked)
  message(FATAL_ERROR "declared without VYL_API, so a shared library would not export it:\n${unmarked}")
endif()

string(REPLACE "\n" ";" symbols "${symbols}")
set(count 0)
set(wrong "")
foreach(line IN LISTS symbols)
  # "<address> <type> <mangled name>"
  string(REGEX REPLACE "^[0-9a-f]* *[A-Za-z] " "" name "${line}")
  if(name STREQUAL "")
    continue()
  endif()
  math(EXPR count "${count} + 1")
  # vyl::<entity>..., also behind the prefixes of typeinfo, vtables, thunks,
  # guard variables and local statics.
  if(name MATCHES "^_Z(T[ISV]|Th[n0-9]+_|Tv[n0-9]+_[n0-9]+_|GV|Z)*N[KVr]*3vyl([0-9]+)(.*)$")
    string(SUBSTRING "${CMAKE_MATCH_3}" 0 ${CMAKE_MATCH_2} entity)
    if(NOT api MATCHES "VYL_API[^;{]*[^A-Za-z0-9_]${entity}[ (:{]")
      list(APPEND wrong "${name}")
    endif()
  elseif(NOT name MATCHES "^_Z(GV|Z)*(N[KVr]*)?(St|9__gnu_cxx)")
    list(APPEND wrong "${name}")
  endif()
endforeach()

message(STATUS "${LIBRARY} exports ${count} symbols")
if(count EQUAL 0 OR wrong)
  list(JOIN wrong "\n" wrong)
  message(FATAL_ERROR "exported besides the public API:\n${wrong}")
endif()
