# Sanitizer builds, each in a build folder of its own:
#   ORV_SANITIZE=address,undefined or thread   (any compiler; scripts/sanitizers.sh runs the tests so)
#   ORV_FUZZ=ON                                (clang: libFuzzer targets in fuzz/ with address,undefined)
set(ORV_SANITIZE "" CACHE STRING "Sanitizers for every target, e.g. address,undefined or thread")
option(ORV_FUZZ "Build the libFuzzer targets (clang) instead of the programs and tests" OFF)

if(ORV_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    message(FATAL_ERROR "ORV_FUZZ needs clang: configure with CC=clang CXX=clang++")
  endif()
  if(ORV_SANITIZE STREQUAL "")
    set(ORV_SANITIZE "address,undefined")
  endif()
  add_compile_options(-fsanitize=fuzzer-no-link)
endif()

if(NOT ORV_SANITIZE STREQUAL "")
  # A finding stops the program, so that a test or a fuzz run fails on it.
  add_compile_options(-fsanitize=${ORV_SANITIZE} -fno-sanitize-recover=all -fno-omit-frame-pointer)
  add_link_options(-fsanitize=${ORV_SANITIZE})
endif()
