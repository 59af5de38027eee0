# Helpers shared by every folder's CMakeLists.

# shopfloor_library(<name> [DEPS targets...])
# One shared library per layer folder, from every .cpp below it. Shared, so that the types
# and start-up hooks that register themselves at static initialisation are always present.
function(shopfloor_library name)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  add_library(${name} SHARED ${sources})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC ${ARG_DEPS})
  set_target_properties(${name} PROPERTIES OUTPUT_NAME shopfloor_${name})
endfunction()

# shopfloor_test_suite(<folder> [DEPS targets...])
# One GoogleTest executable per tests/<folder>, from every .cpp in it (callable from tests/
# or from the folder's own CMakeLists.txt).
function(shopfloor_test_suite folder)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/tests/${folder}/*.cpp)
  if(NOT sources)
    return()
  endif()
  set(target tests_${folder})
  string(REPLACE "/" "_" target ${target})
  add_executable(${target} ${sources})
  target_link_libraries(${target} PRIVATE ${ARG_DEPS} shopfloor_testing GTest::gtest GTest::gtest_main)
  gtest_discover_tests(${target} DISCOVERY_MODE PRE_TEST
    PROPERTIES ENVIRONMENT "SHOPFLOOR_CONTENT=${PROJECT_SOURCE_DIR}/content")
endfunction()
