# Helpers shared by every folder's CMakeLists.

# shopfloor_unity(<target>): with SHOPFLOOR_UNITY, the target's files compile in batches, so the
# headers they share are parsed once per batch. Eight files per batch keeps an edit's rebuild short.
function(shopfloor_unity target)
  if(SHOPFLOOR_UNITY)
    set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE 8)
  endif()
endfunction()

# shopfloor_library(<name> [DEPS targets...])
# One shared library per layer folder, from every .cpp below it. Shared, so that the types
# and start-up hooks that register themselves at static initialisation are always present.
function(shopfloor_library name)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  add_library(${name} SHARED ${sources})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC ${ARG_DEPS})
  # No <name>_EXPORTS macro (the libraries export every symbol): the libraries' compile lines
  # then differ in nothing a precompiled header depends on.
  set_target_properties(${name} PROPERTIES OUTPUT_NAME shopfloor_${name} DEFINE_SYMBOL "")
  # The formatting library and the standard headers every layer uses, precompiled once: the
  # engine's, which the other libraries reuse (see SHOPFLOOR_SHARED_PCH below).
  if(name STREQUAL engine OR NOT SHOPFLOOR_SHARED_PCH)
    target_precompile_headers(${name} PRIVATE <fmt/format.h> <functional> <map> <memory> <string> <unordered_map> <vector>)
  else()
    target_precompile_headers(${name} REUSE_FROM engine)
  endif()
  shopfloor_unity(${name})
endfunction()

# Precompiled headers are shared between targets (one for the libraries, one for the test
# suites and benchmarks) with GCC, which checks that each reuse is valid (-Winvalid-pch is an
# error under -Werror); other compilers (the fuzz build's clang) keep one per target.
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  set(SHOPFLOOR_SHARED_PCH ON)
else()
  set(SHOPFLOOR_SHARED_PCH OFF)
endif()

# shopfloor_test_headers(<target>): the test framework, the JSON library and the common standard
# headers, precompiled once: shopfloor_testing (tests/CMakeLists.txt), which every suite and
# benchmark links, holds them, the others reuse its.
function(shopfloor_test_headers target)
  if(target STREQUAL shopfloor_testing OR NOT SHOPFLOOR_SHARED_PCH)
    target_precompile_headers(${target} PRIVATE <gtest/gtest.h> <nlohmann/json.hpp> <fmt/format.h>
      <functional> <map> <memory> <string> <unordered_map> <vector>)
  else()
    target_precompile_headers(${target} REUSE_FROM shopfloor_testing)
  endif()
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
  shopfloor_test_headers(${target})
  shopfloor_unity(${target})
  gtest_discover_tests(${target} DISCOVERY_MODE PRE_TEST
    PROPERTIES ENVIRONMENT "SHOPFLOOR_CONTENT=${PROJECT_SOURCE_DIR}/content")
endfunction()

include(${CMAKE_CURRENT_LIST_DIR}/game_order.cmake)

# shopfloor_game_library(<area> [DEPS game_<earlier>...]): the library game_<area> from
# game/<area>, linking the framework, the game library just before it in the order (and so
# every earlier one) and the listed earlier ones.
function(shopfloor_game_library area)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  shopfloor_check_game_deps(${area} ${ARG_DEPS})
  set(deps engine core tweening mvvm saving pooling scene_management components)
  if(TARGET debugging)
    list(APPEND deps debugging)
  endif()
  list(FIND SHOPFLOOR_GAME_ORDER ${area} own)
  math(EXPR i "${own} - 1")
  while(i GREATER_EQUAL 0)
    list(GET SHOPFLOOR_GAME_ORDER ${i} previous)
    if(TARGET game_${previous})
      list(APPEND deps game_${previous})
      break()
    endif()
    math(EXPR i "${i} - 1")
  endwhile()
  shopfloor_library(game_${area} DEPS ${deps} ${ARG_DEPS})
  target_link_options(game_${area} PRIVATE -Wl,--no-undefined)
endfunction()

# shopfloor_all_libraries(<out_var>): every layer library and game library that exists, for the
# targets that load the repo's content (whose files name types of every layer and area).
function(shopfloor_all_libraries out_var)
  set(libs "")
  foreach(lib IN LISTS SHOPFLOOR_LAYERS ITEMS debugging)
    if(TARGET ${lib})
      list(APPEND libs ${lib})
    endif()
  endforeach()
  foreach(area IN LISTS SHOPFLOOR_GAME_ORDER)
    if(TARGET game_${area})
      list(APPEND libs game_${area})
    endif()
  endforeach()
  set(${out_var} ${libs} PARENT_SCOPE)
endfunction()
