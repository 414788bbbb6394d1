# gildmarch_test_suite(NAME SOURCES... [LIBS libs...])
# One GoogleTest program per suite; every test in it is registered with ctest by discovery.
include(GoogleTest)
function(gildmarch_test_suite name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  find_package(GTest REQUIRED)
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} GTest::gtest GTest::gtest_main GTest::gmock)
  target_compile_definitions(${name} PRIVATE
    GILDMARCH_ASSETS_DIR="${GILDMARCH_ASSETS_DIR}"
    GILDMARCH_SOURCE_DIR="${GILDMARCH_ROOT}"
    GILDMARCH_BINARY_DIR="${CMAKE_BINARY_DIR}")
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES TIMEOUT 300)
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
