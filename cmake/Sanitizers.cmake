# TARNEL_SANITIZE: sanitizers every target of this build is compiled and linked with, as
# -fsanitize takes them (for example "address,undefined"). Nothing recovers: the first finding
# ends the process with a failure, so a test that meets one fails.
set(TARNEL_SANITIZE "" CACHE STRING "Sanitizers to build with, for example address,undefined")
if(TARNEL_SANITIZE)
  add_compile_options(-fsanitize=${TARNEL_SANITIZE} -fno-sanitize-recover=all -fno-omit-frame-pointer)
  add_link_options(-fsanitize=${TARNEL_SANITIZE})
endif()

# TARNEL_BUILD_FUZZERS: the libFuzzer targets of fuzz/ (clang only). Every other target is then
# built with the coverage instrumentation that guides them.
option(TARNEL_BUILD_FUZZERS "Build the libFuzzer targets (needs clang)" OFF)
if(TARNEL_BUILD_FUZZERS)
  if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    message(FATAL_ERROR "The fuzz targets need clang: configure with CXX=clang++.")
  endif()
  add_compile_options(-fsanitize=fuzzer-no-link)
endif()
