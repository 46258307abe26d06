# Windows libraries loaded when the program first calls one of their functions rather than as
# it starts: an import library of the delay-loading kind, made from the toolchain's own import
# library with the same functions. The toolchain's C runtime brings the loader
# (__delayLoadHelper2), which loads the DLL by name on the first call through it.
#   tarnel_delay_load_library(<out-var> <library> <dll>)
# sets <out-var> to the made library's path, e.g. tarnel_delay_load_library(lib comdlg32 comdlg32.dll).
function(tarnel_delay_load_library out library dll)
  find_library(import_${library} NAMES ${library} NO_CACHE REQUIRED)
  if(NOT CMAKE_NM OR NOT CMAKE_DLLTOOL)
    message(FATAL_ERROR "Delay-loaded ${dll} needs the toolchain's nm and dlltool")
  endif()
  execute_process(COMMAND ${CMAKE_NM} ${import_${library}}
                  OUTPUT_VARIABLE symbols COMMAND_ERROR_IS_FATAL ANY)
  # A function has both its import pointer (I __imp_Name) and its jump (T Name); data and
  # interface identifiers have no jump and are not delay-loaded.
  string(REGEX MATCHALL "[\n ]I __imp_[A-Za-z0-9_@]+" pointers "${symbols}")
  set(functions)
  foreach(pointer IN LISTS pointers)
    string(REGEX REPLACE "^[\n ]I __imp_" "" name "${pointer}")
    string(FIND "${symbols}" " T ${name}\n" jump)
    if(NOT jump EQUAL -1)
      list(APPEND functions ${name})
    endif()
  endforeach()
  list(REMOVE_DUPLICATES functions)
  if(NOT functions)
    message(FATAL_ERROR "No functions found in ${import_${library}} for delay-loaded ${dll}")
  endif()
  list(SORT functions)
  list(JOIN functions "\n" exports)
  set(dir ${CMAKE_BINARY_DIR}/delay-load)
  file(WRITE ${dir}/${library}.def "LIBRARY ${dll}\nEXPORTS\n${exports}\n")
  set(made ${dir}/lib${library}_delay.a)
  execute_process(COMMAND ${CMAKE_DLLTOOL} --input-def ${dir}/${library}.def --dllname ${dll}
                          --output-delaylib ${made}
                  COMMAND_ERROR_IS_FATAL ANY)
  set(${out} ${made} PARENT_SCOPE)
endfunction()
