# Warnings, sanitizers and glm's configuration (clip space, the experimental helpers) for our
# own targets only. The configuration is the same for every target, so that glm's types agree
# across them and they can share precompiled headers.
function(deflect_target_options target)
  target_compile_definitions(${target} PRIVATE GLM_FORCE_DEPTH_ZERO_TO_ONE=0 GLM_ENABLE_EXPERIMENTAL)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wshadow -Wnon-virtual-dtor -Woverloaded-virtual -Wpedantic -Werror -Wno-missing-field-initializers)
  if(DEFLECT_SANITIZE)
    target_compile_options(${target} PRIVATE -fsanitize=address,undefined -fno-omit-frame-pointer
                                             -fno-sanitize-recover=all)
    target_link_options(${target} PRIVATE -fsanitize=address,undefined)
  endif()
endfunction()

# A folder's headers are reachable only from targets that link the folder's library: the folder
# is linked into an include root of that library's own in the build tree, e.g.
# build/include/engine_core/engine/core -> engine/core, so "engine/core/scene.h" resolves for
# engine_core and whatever links it, and fails to build anywhere else.
function(deflect_headers target scope dir)
  get_filename_component(folder ${dir} ABSOLUTE BASE_DIR ${CMAKE_CURRENT_SOURCE_DIR})
  file(RELATIVE_PATH relative ${CMAKE_SOURCE_DIR} ${folder})
  set(root ${CMAKE_BINARY_DIR}/include/${target})
  get_filename_component(parent ${root}/${relative} DIRECTORY)
  file(MAKE_DIRECTORY ${parent})
  file(CREATE_LINK ${folder} ${root}/${relative} SYMBOLIC)
  target_include_directories(${target} ${scope} ${root})
endfunction()

# Standard and third-party headers that nearly every source includes, parsed once: the first
# target of a group precompiles them and the later ones reuse its copy, which needs the same
# compile flags and definitions in the whole group (a mismatch stops the build with "not used
# because ..."). Only headers from outside the repository go here, so each header of ours still
# includes what it uses (tools/check_includes.sh compiles every one without these).
# -DDEFLECT_PRECOMPILED_HEADERS=OFF builds without them.
set(DEFLECT_COMMON_HEADERS <algorithm> <array> <cstdint> <deque> <filesystem> <functional> <map>
    <memory> <optional> <span> <string> <string_view> <vector> <glm/glm.hpp>
    <glm/gtc/quaternion.hpp>)

# deflect_precompiled(target GROUP libraries [HEADERS ...]): the common headers (plus HEADERS)
# precompiled once for every target of the group.
option(DEFLECT_PRECOMPILED_HEADERS "Precompile the common standard and third-party headers" ON)
function(deflect_precompiled target)
  if(NOT DEFLECT_PRECOMPILED_HEADERS)
    return()
  endif()
  cmake_parse_arguments(P "" "GROUP" "HEADERS" ${ARGN})
  get_property(owner GLOBAL PROPERTY DEFLECT_PCH_${P_GROUP})
  if(owner)
    target_precompile_headers(${target} REUSE_FROM ${owner})
  else()
    target_precompile_headers(${target} PRIVATE ${DEFLECT_COMMON_HEADERS} ${P_HEADERS})
    set_property(GLOBAL PROPERTY DEFLECT_PCH_${P_GROUP} ${target})
  endif()
endfunction()

# A module is one folder of sources: deflect_module(engine_core DIR core DEPS ...)
# builds every .cpp below DIR into a static library named after the module, whose headers are
# public to the modules and targets that link it (DEPS are the folders it may include).
function(deflect_module name)
  cmake_parse_arguments(M "" "DIR" "DEPS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${M_DIR}/*.cpp)
  if(NOT sources)
    set(sources ${CMAKE_SOURCE_DIR}/cmake/empty.cpp)
  endif()
  add_library(${name} STATIC ${sources})
  deflect_headers(${name} PUBLIC ${M_DIR})
  target_link_libraries(${name} PUBLIC ${M_DEPS})
  if(DEFLECT_SANITIZE)
    target_compile_options(${name} PUBLIC -fsanitize=address,undefined -fno-omit-frame-pointer)
    target_link_options(${name} PUBLIC -fsanitize=address,undefined)
  endif()
  deflect_target_options(${name})
  deflect_precompiled(${name} GROUP libraries)
  set_property(DIRECTORY APPEND PROPERTY DEFLECT_MODULES ${name})
endfunction()

# deflect_umbrella(engine): one INTERFACE target linking every module declared so far in the
# current CMakeLists.txt, for targets that use the whole layer.
function(deflect_umbrella name)
  get_property(modules DIRECTORY PROPERTY DEFLECT_MODULES)
  add_library(${name} INTERFACE)
  target_link_libraries(${name} INTERFACE ${modules})
endfunction()

# One test executable for each folder under tests/: deflect_tests(engine_core_tests DIR engine/core DEPS engine_core)
function(deflect_tests name)
  cmake_parse_arguments(T "" "DIR" "DEPS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${T_DIR}/*.cpp)
  if(NOT sources)
    return()
  endif()
  add_executable(${name} ${sources})
  deflect_headers(${name} PRIVATE ${T_DIR})
  target_link_libraries(${name} PRIVATE ${T_DEPS} deflect_test_support GTest::gtest GTest::gmock)
  deflect_precompiled(${name} GROUP tests)
  deflect_target_options(${name})
  add_test(NAME ${name} COMMAND ${name} --gtest_brief=1)
  # Each build tree gets its own temporary folder, so two builds testing at once (a normal and a
  # sanitizer build, or two checkouts) never share a test's files.
  set(tmp ${CMAKE_BINARY_DIR}/test-tmp/${name})
  file(MAKE_DIRECTORY ${tmp})
  set_tests_properties(${name} PROPERTIES ENVIRONMENT
                       "DEFLECT_CONTENT_DIR=${CMAKE_SOURCE_DIR}/content;SDL_AUDIODRIVER=dummy;TMPDIR=${tmp};TEST_TMPDIR=${tmp}/;LSAN_OPTIONS=suppressions=${CMAKE_SOURCE_DIR}/tests/lsan_suppressions.txt")
endfunction()
