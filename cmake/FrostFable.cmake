# Shared build settings for FrostFable targets.

if(FF_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
endif()

# Our own code builds with every warning on; third-party headers are included
# as system headers so their warnings stay out. The test command and CI make
# warnings errors (FF_WERROR); a user's build of a newer compiler does not fail.
add_library(ff_warnings INTERFACE)
target_compile_options(ff_warnings INTERFACE -Wall -Wextra $<$<BOOL:${FF_WERROR}>:-Werror>)

# Adds every immediate subfolder of the current folder that has a CMakeLists.txt.
function(ff_add_subdirectories)
  file(GLOB children LIST_DIRECTORIES true CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*)
  list(SORT children)
  foreach(child IN LISTS children)
    if(IS_DIRECTORY ${child} AND EXISTS ${child}/CMakeLists.txt)
      add_subdirectory(${child})
    endif()
  endforeach()
endfunction()

# ff_test(NAME sources... [GL] [LIBS libs...]): a GoogleTest executable run by
# CTest from the build folder, so tests find bin/ and assets/ beside them. GL
# marks tests that open a GL context (label "gl"): Mesa's drivers leave
# allocations behind at exit that the leak checker cannot attribute.
function(ff_test name)
  cmake_parse_arguments(T "GL" "" "LIBS" ${ARGN})
  add_executable(${name} ${T_UNPARSED_ARGUMENTS})
  target_link_libraries(${name} PRIVATE ff_test_support ${T_LIBS} GTest::gtest GTest::gmock ff_warnings)
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
  add_test(NAME ${name} COMMAND ${name} WORKING_DIRECTORY ${CMAKE_BINARY_DIR})
  set_tests_properties(${name} PROPERTIES ENVIRONMENT "FF_ASSETS=${FF_ASSETS_OUT};FF_BUILD=${CMAKE_BINARY_DIR}")
  if(T_GL)
    set_tests_properties(${name} PROPERTIES LABELS gl)
  endif()
endfunction()

# ff_bench(NAME sources... [LIBS libs...]): a Google Benchmark executable in bin/.
function(ff_bench name)
  cmake_parse_arguments(B "" "" "LIBS" ${ARGN})
  add_executable(${name} ${B_UNPARSED_ARGUMENTS})
  target_link_libraries(${name} PRIVATE ${B_LIBS} benchmark::benchmark ff_warnings)
endfunction()
