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

add_library(wx_interface INTERFACE)
foreach(flag IN LISTS wx_cxxflags)
  if(flag MATCHES "^-I(.*)")
    # System headers: wx's own warnings are not ours.
    target_include_directories(wx_interface SYSTEM INTERFACE ${CMAKE_MATCH_1})
  elseif(flag MATCHES "^-D(.*)")
    target_compile_definitions(wx_interface INTERFACE ${CMAKE_MATCH_1})
  else()
    target_compile_options(wx_interface INTERFACE ${flag})
  endif()
endforeach()
# The subsystem is chosen per program: the application is a window program, the test
# suites are console programs whose output the runner reads.
list(FILTER wx_libs EXCLUDE REGEX "^(-mwindows|-Wl,--subsystem,windows)$")
target_link_libraries(wx_interface INTERFACE ${wx_libs})
add_library(wx::wx ALIAS wx_interface)
