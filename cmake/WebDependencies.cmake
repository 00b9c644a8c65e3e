# The browser build (emcmake): the libraries come from DEFLECT_WEB_PREFIX, the wasm prefix
# scripts/web.sh builds from Debian's source packages, under the target names the desktop's
# packages give them, so that the modules link the same names on both.
set(DEFLECT_WEB_PREFIX "" CACHE PATH "The wasm libraries scripts/web.sh built")
if(NOT EXISTS "${DEFLECT_WEB_PREFIX}/complete")
  message(FATAL_ERROR "DEFLECT_WEB_PREFIX (${DEFLECT_WEB_PREFIX}) holds no wasm libraries: build with scripts/web.sh")
endif()
set(web_include ${DEFLECT_WEB_PREFIX}/include)
set(web_lib ${DEFLECT_WEB_PREFIX}/lib)

# deflect_web_library(NAME INCLUDES dir... LIBS file... [OPTIONS link-option...])
function(deflect_web_library name)
  cmake_parse_arguments(L "" "" "INCLUDES;LIBS;OPTIONS" ${ARGN})
  add_library(${name} INTERFACE IMPORTED GLOBAL)
  target_include_directories(${name} INTERFACE ${L_INCLUDES})
  target_link_libraries(${name} INTERFACE ${L_LIBS})
  target_link_options(${name} INTERFACE ${L_OPTIONS})
endfunction()

# SDL2's headers not as system headers: -I goes before the old SDL header emscripten ships.
add_library(deflect_web_sdl2 INTERFACE)
add_library(SDL2::SDL2 ALIAS deflect_web_sdl2)
target_include_directories(deflect_web_sdl2 INTERFACE ${web_include}/SDL2 ${web_include}/sdl)
target_link_libraries(deflect_web_sdl2 INTERFACE ${web_lib}/libSDL2.a)
# The JavaScript functions SDL2's own code calls (the audio context resumed at the first tap):
# emscripten links them in for its SDL port, and needs telling for SDL2 built on its own.
target_link_options(deflect_web_sdl2 INTERFACE
  -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${CMAKE_SOURCE_DIR}/web/sdl2_library_functions.json)
deflect_web_library(Threads::Threads)
deflect_web_library(nlohmann_json::nlohmann_json INCLUDES ${web_include})
deflect_web_library(glm::glm INCLUDES ${web_include})
deflect_web_library(PkgConfig::GLES OPTIONS -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2)
deflect_web_library(PkgConfig::BULLET INCLUDES ${web_include}/bullet
  LIBS ${web_lib}/libBulletDynamics.a ${web_lib}/libBulletCollision.a ${web_lib}/libLinearMath.a)
deflect_web_library(PkgConfig::IMGUI INCLUDES ${web_include}/imgui LIBS ${web_lib}/libimgui.a)
deflect_web_library(PkgConfig::FREETYPE INCLUDES ${web_include}/freetype2 LIBS ${web_lib}/libfreetype.a)
deflect_web_library(PkgConfig::HARFBUZZ INCLUDES ${web_include}/harfbuzz LIBS ${web_lib}/libharfbuzz.a)
deflect_web_library(PkgConfig::FRIBIDI INCLUDES ${web_include}/fribidi LIBS ${web_lib}/libfribidi.a)
# A page has no system fonts to look through, and line breaking comes from a small shim.
deflect_web_library(PkgConfig::FONTCONFIG)
deflect_web_library(PkgConfig::UNIBREAK INCLUDES ${CMAKE_SOURCE_DIR}/web/shims/unibreak)
add_library(deflect_stb INTERFACE)
target_include_directories(deflect_stb INTERFACE ${web_include}/stb)
target_link_libraries(deflect_stb INTERFACE ${web_lib}/libstb.a)

# Everything of ours: C++ exceptions caught as on the desktop (a broken save file is read as
# broken, not an abort), and the shims for what clang 14 and libc++ 13 lack (coroutines are
# still std::experimental's to clang 14, which warns of it).
add_compile_options(-fexceptions $<$<COMPILE_LANGUAGE:CXX>:-Wno-deprecated-experimental-coroutine>)
add_link_options(-fexceptions)
include_directories(BEFORE SYSTEM ${CMAKE_SOURCE_DIR}/web/shims/libcxx)
