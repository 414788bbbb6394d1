# gildmarch_test_suite(NAME SOURCES... [LIBS libs...] [SHARDS n])
# One GoogleTest program per suite. By default every test in it is its own ctest
# case (found by discovery), which is handy for running one case; with
# GILDMARCH_TEST_PER_SUITE the whole program is one ctest case run in shuffled
# order, which CI uses: a process and its set-up per case cost far more than
# the cases themselves under the sanitizers. A suite of a few long cases (the
# tutorial walks) names SHARDS: it then runs as that many processes, each a
# share of its cases, so it does not hold up the run's end alone.
include(GoogleTest)
option(GILDMARCH_TEST_PER_SUITE "Register each GoogleTest program as one shuffled ctest case" OFF)
function(gildmarch_test_suite name)
  cmake_parse_arguments(ARG "" "SHARDS" "SOURCES;LIBS" ${ARGN})
  find_package(GTest REQUIRED)
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} GTest::gtest GTest::gtest_main GTest::gmock)
  target_compile_definitions(${name} PRIVATE
    GILDMARCH_ASSETS_DIR="${GILDMARCH_ASSETS_DIR}"
    GILDMARCH_SOURCE_DIR="${GILDMARCH_ROOT}"
    GILDMARCH_BINARY_DIR="${CMAKE_BINARY_DIR}")
  if(GILDMARCH_TEST_PER_SUITE AND ARG_SHARDS)
    math(EXPR last "${ARG_SHARDS} - 1")
    foreach(shard RANGE ${last})
      add_test(NAME ${name}.${shard} COMMAND ${name} --gtest_shuffle)
      set_tests_properties(${name}.${shard} PROPERTIES TIMEOUT 900
        ENVIRONMENT "GTEST_TOTAL_SHARDS=${ARG_SHARDS};GTEST_SHARD_INDEX=${shard}")
    endforeach()
  elseif(GILDMARCH_TEST_PER_SUITE)
    add_test(NAME ${name} COMMAND ${name} --gtest_shuffle)
    set_tests_properties(${name} PROPERTIES TIMEOUT 900)
  else()
    gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES TIMEOUT 300)
  endif()
endfunction()

# gildmarch_bench(NAME SOURCES... [LIBS libs...])
function(gildmarch_bench name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  find_package(benchmark REQUIRED)
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} benchmark::benchmark)
  target_compile_definitions(${name} PRIVATE
    GILDMARCH_ASSETS_DIR="${GILDMARCH_ASSETS_DIR}"
    GILDMARCH_SOURCE_DIR="${GILDMARCH_ROOT}")
endfunction()

# Adds every direct subfolder of the current folder that has a CMakeLists.txt, in name order.
function(gildmarch_add_subfolders)
  file(GLOB children RELATIVE ${CMAKE_CURRENT_SOURCE_DIR} CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*)
  list(SORT children)
  foreach(child ${children})
    if(IS_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR}/${child} AND EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${child}/CMakeLists.txt)
      add_subdirectory(${child})
    endif()
  endforeach()
endfunction()
