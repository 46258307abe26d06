# wxWidgets for Windows: the static wxMSW build of scripts/build-wx-msw.sh, described by its
# wx-config, as the interface target wx::wx.
if(NOT TARNEL_WX_CONFIG)
  execute_process(COMMAND ${PROJECT_SOURCE_DIR}/scripts/build-wx-msw.sh --print-prefix
                  OUTPUT_VARIABLE wx_prefix OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
  set(TARNEL_WX_CONFIG ${wx_prefix}/bin/wx-config CACHE FILEPATH "wx-config of the static wxMSW build")
endif()
if(NOT EXISTS ${TARNEL_WX_CONFIG})
  message(FATAL_ERROR "No wxMSW build at ${TARNEL_WX_CONFIG}: run scripts/build-wx-msw.sh first")
endif()

execute_process(COMMAND ${TARNEL_WX_CONFIG} --cxxflags
                OUTPUT_VARIABLE wx_cxxflags OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
execute_process(COMMAND ${TARNEL_WX_CONFIG} --libs core,base
                OUTPUT_VARIABLE wx_libs OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
separate_arguments(wx_cxxflags UNIX_COMMAND "${wx_cxxflags}")
separate_arguments(wx_libs UNIX_COMMAND "${wx_libs}")

# An interface target named <name> with the toolkit's compile flags, linking <libs>.
function(tarnel_wx_interface name)
  add_library(${name} INTERFACE)
  foreach(flag IN LISTS wx_cxxflags)
    if(flag MATCHES "^-I(.*)")
      # System headers: wx's own warnings are not ours.
      target_include_directories(${name} SYSTEM INTERFACE ${CMAKE_MATCH_1})
    elseif(flag MATCHES "^-D(.*)")
      target_compile_definitions(${name} INTERFACE ${CMAKE_MATCH_1})
    else()
      target_compile_options(${name} INTERFACE ${flag})
    endif()
  endforeach()
  target_link_libraries(${name} INTERFACE ${ARGN})
endfunction()

# The subsystem is chosen per program: the application is a window program, the test
# suites are console programs whose output the runner reads.
list(FILTER wx_libs EXCLUDE REGEX "^(-mwindows|-Wl,--subsystem,windows)$")

# The toolkit linked as its wx-config says, as any wxMSW program is: the start-up bench's
# yardstick.
tarnel_wx_interface(wx_as_configured ${wx_libs})
add_library(wx::as_configured ALIAS wx_as_configured)

# Ours: the libraries for the common dialogs, printing and screen readers are loaded when first
# used, not as the program starts (they cost Wine a twentieth of the start-up). They take the
# place of the plain ones on the link line, right after the toolkit's libraries that call them.
include(${CMAKE_CURRENT_LIST_DIR}/DelayLoad.cmake)
set(wx_libs_delayed)
foreach(item IN LISTS wx_libs)
  if(item MATCHES "^-l(comdlg32|winspool|oleacc)$")
    set(library ${CMAKE_MATCH_1})
    if(NOT delay_${library})
      set(dll ${library}.dll)
      if(library STREQUAL "winspool")
        set(dll winspool.drv)
      endif()
      tarnel_delay_load_library(delay_${library} ${library} ${dll})
    endif()
    set(item ${delay_${library}})
  endif()
  list(APPEND wx_libs_delayed ${item})
endforeach()
tarnel_wx_interface(wx_interface ${wx_libs_delayed})
add_library(wx::wx ALIAS wx_interface)
