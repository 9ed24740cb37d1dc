# Warnings are errors in the project's own code only; third-party headers come
# in as SYSTEM includes through their imported targets.
add_library(isles_warnings INTERFACE)
# Clang spells GCC's -Wshadow=local as -Wshadow-uncaptured-local.
target_compile_options(isles_warnings INTERFACE
  -Wall -Wextra -Wpedantic $<IF:$<CXX_COMPILER_ID:Clang>,-Wshadow-uncaptured-local,-Wshadow=local>
  -Wnon-virtual-dtor -Werror)
if(CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
  # libstdc++ 12's stable_sort calls its own deprecated get_temporary_buffer,
  # which clang reports against the caller; g++ still reports our own uses.
  target_compile_options(isles_warnings INTERFACE -Wno-deprecated-declarations)
  # Services keep the services they are built with before every call that
  # uses them has landed; g++, which builds the game, has no such warning.
  target_compile_options(isles_warnings INTERFACE -Wno-unused-private-field)
endif()

# isles_batches(<target> FILES <n> BYTES <bytes>)
# Compiles the target's sources a batch at a time: most of a file's compile is
# parsing headers its neighbours in the folder share, so a batch parses them
# once. A batch takes the next files in folder order until it holds <n> files
# or its source passes <bytes>, so large files go in small batches and no batch
# passes the budget of one unit; a type registration (`*Types.cpp`) counts four
# times its size. A source's ISLES_BATCH_BYTES property, where its target sets
# one, stands for its size: a generated file does not exist yet when CMake runs,
# and otherwise counts as ISLES_UNITY_GENERATED_BYTES. File-local names
# (anonymous namespaces, statics) share a unit with the batch's other files
# and must not clash.
function(isles_batches target)
  cmake_parse_arguments(ARG "" "FILES;BYTES" "" ${ARGN})
  get_target_property(sources ${target} SOURCES)
  set(group 0)
  set(count 0)
  set(bytes 0)
  foreach(source ${sources})
    if(NOT source MATCHES "\\.cpp$")
      continue()
    endif()
    get_source_file_property(alone ${source} SKIP_UNITY_BUILD_INCLUSION)
    if(alone)
      continue()
    endif()
    get_source_file_property(weight ${source} ISLES_BATCH_BYTES)
    if(weight)
      set(size ${weight})
    elseif(EXISTS ${source} AND NOT source MATCHES "^${PROJECT_BINARY_DIR}/")
      file(SIZE ${source} size)
      # A type registration instantiates a template for every type it names.
      if(source MATCHES "Types\\.cpp$")
        math(EXPR size "${size} * 4")
      endif()
    else()
      set(size ${ISLES_UNITY_GENERATED_BYTES})
    endif()
    math(EXPR after "${bytes} + ${size}")
    if(count GREATER 0 AND (count EQUAL ARG_FILES OR after GREATER ARG_BYTES))
      math(EXPR group "${group} + 1")
      set(count 0)
      set(bytes 0)
    endif()
    set_property(SOURCE ${source} PROPERTY UNITY_GROUP ${group})
    math(EXPR count "${count} + 1")
    math(EXPR bytes "${bytes} + ${size}")
  endforeach()
  set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_MODE GROUP)
  # A batch includes its files, which g++ then holds to the rule for headers.
  target_compile_options(${target} PRIVATE $<$<CXX_COMPILER_ID:GNU>:-Wno-subobject-linkage>)
endfunction()

# isles_unity(<target> [FILES <n>] [BYTES <bytes>]): a library's or the bench's
# batches; a target whose files cost more per byte takes smaller ones.
function(isles_unity target)
  cmake_parse_arguments(ARG "" "FILES;BYTES" "" ${ARGN})
  if(NOT ARG_FILES)
    set(ARG_FILES ${ISLES_UNITY_LIBRARY_BATCH})
  endif()
  if(NOT ARG_BYTES)
    set(ARG_BYTES ${ISLES_UNITY_LIBRARY_BYTES})
  endif()
  if(ISLES_UNITY_LIBRARIES)
    isles_batches(${target} FILES ${ARG_FILES} BYTES ${ARG_BYTES})
  endif()
endfunction()

# isles_library(<name> [DEPS <targets>...])
# A static library from every source under the calling folder (recursively).
function(isles_library name)
  cmake_parse_arguments(ARG "" "" "DEPS;DIRS" ${ARGN})
  if(NOT ARG_DIRS)
    set(ARG_DIRS ${CMAKE_CURRENT_SOURCE_DIR})
  endif()
  set(sources)
  foreach(dir ${ARG_DIRS})
    file(GLOB_RECURSE found CONFIGURE_DEPENDS ${dir}/*.cpp)
    list(APPEND sources ${found})
  endforeach()
  add_library(${name} STATIC ${sources})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC ${ARG_DEPS} PRIVATE isles_warnings)
  isles_unity(${name})
endfunction()

# Test files that cannot share a batch with others, each compiled alone.
set(ISLES_UNITY_ALONE
  # It replaces the global operator new and delete; in a batch g++ inlines
  # them into the other files' code and reports a false new/free mismatch.
  ${PROJECT_SOURCE_DIR}/tests/ecs/GameCleanupTest.cpp
  ${PROJECT_SOURCE_DIR}/tests/app/level/IdleIslandAllocationTest.cpp
  ${PROJECT_SOURCE_DIR}/tests/game/world/orders/OrderAllocationTest.cpp
  ${PROJECT_SOURCE_DIR}/tests/core/CountedAllocation.cpp
  ${PROJECT_SOURCE_DIR}/tests/ui/flying/FlightAllocationTest.cpp
  # Popping an empty list throws before the erase, but inlined in a batch
  # g++ 12 reports the erase as out of bounds.
  ${PROJECT_SOURCE_DIR}/tests/framework/utils/RndUtilTest.cpp)

# isles_tests(<name> LIBS <targets>...)
# One GoogleTest executable from every test source under the calling folder.
function(isles_tests name)
  cmake_parse_arguments(ARG "" "" "LIBS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  add_executable(${name} ${sources})
  if(ISLES_UNITY_TESTS)
    # Test files share most of their headers: compiled a batch at a time,
    # the headers are parsed once per batch instead of once per file.
    set_source_files_properties(${ISLES_UNITY_ALONE} PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
    # A test of a fixture in an anonymous namespace is fine in a batch.
    isles_batches(${name} FILES ${ISLES_UNITY_BATCH} BYTES ${ISLES_UNITY_BYTES})
  endif()
  # Test bodies are mostly assertion code that g++ spends most of a batch
  # optimising; the code under test keeps the build's flags in its libraries.
  target_compile_options(${name} PRIVATE $<$<CONFIG:RelWithDebInfo>:-Og>)
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR} ${PROJECT_SOURCE_DIR}/tests)
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} isles_test_support GTest::gtest_main GTest::gmock isles_warnings)
  # One variable per property: the discovery splits a list of them into
  # separate arguments, which dropped every variable after the first.
  gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST
    PROPERTIES ENVIRONMENT "ISLES_RESOURCE_DIR=${ISLES_RESOURCE_DIR}" ENVIRONMENT_MODIFICATION "ISLES_UI_CHECK=set:1")
  # Each case above runs in a process of its own; the binary run whole once
  # more fails on any state one test leaves to the next. The longest runs
  # start first, beside the short cases.
  add_test(NAME ${name}.whole COMMAND ${name} --gtest_brief=1)
  set_tests_properties(${name}.whole PROPERTIES COST 1000
    ENVIRONMENT "ISLES_RESOURCE_DIR=${ISLES_RESOURCE_DIR};ISLES_UI_CHECK=1")
endfunction()
